#include "engine/platform/StartFailure.h"

#include <SDL.h>

namespace engine {

namespace {

// SDL's own message boxes do not wrap: break the sentence at spaces so that it fits a phone-wide
// screen (a word longer than a line, a long path, stays whole).
std::string Wrapped(const std::string& text, std::size_t width) {
  std::string out;
  std::size_t lineStart = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find(' ', pos);
    if (end == std::string::npos) end = text.size();
    if (end - lineStart > width && pos > lineStart) {
      out.back() = '\n';
      lineStart = out.size();
    }
    out.append(text, pos, end - pos);
    if (end < text.size()) out.push_back(' ');
    pos = end + 1;
  }
  return out;
}

}  // namespace

void ShowStartFailure(const std::string& message) {
  // SDL allows a message box before SDL_Init; with no display it fails at once and that is fine.
  const std::string text = Wrapped(message, 48);
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Tidepool cannot start", text.c_str(), nullptr);
}

}  // namespace engine
