#pragma once
// How long a toast stays: two seconds to notice it, plus reading time for a long text. Counted
// in code points; an ideographic character carries about a word, so it counts as several.
#include <algorithm>
#include <string_view>

namespace ToastTiming {

constexpr float kBaseSeconds = 2.0f;
constexpr float kMaxSeconds = 6.0f;
constexpr float kFreeCharacters = 24;      // what the two seconds already cover
constexpr float kCharactersPerSecond = 15;  // a relaxed reading pace
constexpr float kIdeographWeight = 2.5f;

constexpr float Seconds(std::string_view utf8) {
  float weight = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    unsigned code = lead;
    if (length == 3 && i + 2 < utf8.size())
      code = ((lead & 0x0Fu) << 12) | ((static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu) << 6) |
             (static_cast<unsigned char>(utf8[i + 2]) & 0x3Fu);
    weight += length == 3 && code >= 0x2E80 ? kIdeographWeight : 1.0f;
    i += length;
  }
  return std::clamp(kBaseSeconds + std::max(0.0f, weight - kFreeCharacters) / kCharactersPerSecond, kBaseSeconds, kMaxSeconds);
}

}  // namespace ToastTiming
