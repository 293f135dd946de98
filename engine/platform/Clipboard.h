#pragma once
// The system clipboard. With a display the text goes to SDL's clipboard; headless (and in tests)
// it stays in memory. Either way the last text set is kept, so the state dump can show it.
#include <string>
#include <string_view>

namespace engine::platform {

class Clipboard {
 public:
  explicit Clipboard(bool useSystem) : system_(useSystem) {}
  // False when the system refused the text; the memory copy is kept only on success.
  bool SetText(std::string_view text);
  const std::string& text() const { return text_; }
  // What the clipboard holds now: with a display the system's text (another program's copy
  // included), else the last text set here. Empty when it holds no text.
  std::string Read() const;

 private:
  bool system_;
  std::string text_;
};

}  // namespace engine::platform
