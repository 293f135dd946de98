#pragma once
// Line breaking and best-fit sizing, independent of how text is measured. Lines break at spaces;
// Chinese, Japanese and Korean characters break between any two of them (never before closing
// punctuation); a word wider than the line breaks between characters.
#include <functional>
#include <string>
#include <string_view>

namespace engine::ui {

// Width in pixels of a piece of text on one line.
using MeasureText = std::function<int(std::string_view)>;

struct WrapResult {
  int lines = 0;
  int widest = 0;  // pixels
};

// Breaks `text` into lines no wider than `maxWidth` (0: at its own newlines only), written to
// `out` joined by '\n'. `out`'s storage is reused.
WrapResult WrapText(std::string_view text, int maxWidth, const MeasureText& measure, std::string& out);

// The largest size in [smallest, largest] for which `fits` holds (it must hold for every size
// below one that fits); `smallest` when none does.
int BestFitSize(int largest, int smallest, const std::function<bool(int)>& fits);

// Code points of UTF-8 text, one at a time; malformed bytes come out one by one as U+FFFD.
struct Utf8Step {
  char32_t codepoint;
  int length;
};
Utf8Step DecodeUtf8(std::string_view text, std::size_t at);

}  // namespace engine::ui
