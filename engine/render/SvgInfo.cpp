/*
 * Finds the root element's start tag in an SVG's text and works out a pixel size and a pivot from
 * its attributes, by plain text scanning rather than XML parsing. ReadSvgInfo runs the steps in
 * order: RootTag cuts out the tag, Attribute picks quoted values from it, and Length or Numbers
 * turns those into floats. Tag and values are views into the caller's text, while the resulting
 * SvgInfo holds only numbers.
 */
#include "engine/render/SvgInfo.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ','; }

// The attribute's value inside one start tag, or nullopt.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
  std::size_t pos = 0;
  while ((pos = tag.find(name, pos)) != std::string_view::npos) {
    // Whitespace must come before the name, so that looking for width passes over the one inside
    // stroke-width.
    const bool starts = pos > 0 && std::isspace(static_cast<unsigned char>(tag[pos - 1]));
    std::size_t p = pos + name.size();
    // Moved past this match before any check, so each continue below makes progress.
    pos = p;
    if (!starts) continue;
    while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
    if (p >= tag.size() || tag[p] != '=') continue;
    ++p;
    while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
    if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) continue;
    const char quote = tag[p++];
    const std::size_t end = tag.find(quote, p);
    if (end == std::string_view::npos) return std::nullopt;
    return tag.substr(p, end - p);
  }
  return std::nullopt;
}

// Parses numbers separated by spaces or commas; returns how many were read.
int Numbers(std::string_view text, float* out, int max) {
  // strtof needs a terminating zero, which a view into a larger text doesn't have.
  std::string copy(text);
  const char* p = copy.c_str();
  int n = 0;
  while (n < max) {
    while (*p && IsSpace(*p)) ++p;
    if (!*p) break;
    char* end = nullptr;
    const float v = std::strtof(p, &end);
    // Junk ends the list: "0 0 24 x" gives 3, which callers reject by comparing the count.
    if (end == p) break;
    out[n++] = v;
    p = end;
  }
  return n;
}

// A length in pixels at 96 dpi, as the rasteriser reads it; nullopt for percentages and junk.
std::optional<float> Length(std::string_view text) {
  std::string copy(text);
  const char* p = copy.c_str();
  char* end = nullptr;
  const float v = std::strtof(p, &end);
  if (end == p) return std::nullopt;
  // Only trailing space is trimmed: "24px " is read, "24 px" gives nullopt.
  std::string_view unit(end);
  while (!unit.empty() && std::isspace(static_cast<unsigned char>(unit.back()))) unit.remove_suffix(1);
  if (unit.empty() || unit == "px") return v;
  // For example, 12pt is 12 * 96 / 72 = 16 pixels.
  if (unit == "pt") return v * 96.0f / 72.0f;
  if (unit == "pc") return v * 16.0f;
  if (unit == "mm") return v * 96.0f / 25.4f;
  if (unit == "cm") return v * 96.0f / 2.54f;
  if (unit == "in") return v * 96.0f;
  return std::nullopt;
}

// The text of the first start tag named svg, without comments or the XML declaration.
std::optional<std::string_view> RootTag(std::string_view text) {
  std::size_t pos = 0;
  while ((pos = text.find('<', pos)) != std::string_view::npos) {
    // Skipped whole, so an <svg> inside a comment isn't taken for the root.
    if (text.compare(pos, 4, "<!--") == 0) {
      const std::size_t end = text.find("-->", pos);
      if (end == std::string_view::npos) return std::nullopt;
      pos = end + 3;
      continue;
    }
    const std::size_t end = text.find('>', pos);
    if (end == std::string_view::npos) return std::nullopt;
    std::string_view tag = text.substr(pos, end - pos);
    if (tag.size() > 4 && tag.compare(0, 4, "<svg") == 0 && std::isspace(static_cast<unsigned char>(tag[4]))) return tag;
    pos = end;
  }
  return std::nullopt;
}

}  // namespace

std::optional<SvgInfo> ReadSvgInfo(std::string_view text, std::string& error) {
  const auto tag = RootTag(text);
  if (!tag) {
    error = "no <svg> element";
    return std::nullopt;
  }
  SvgInfo info;
  float box[4] = {0, 0, 0, 0};
  const auto view_box = Attribute(*tag, "viewBox");
  // Both sides must be positive because they are divisors below.
  const bool has_box = view_box && Numbers(*view_box, box, 4) == 4 && box[2] > 0 && box[3] > 0;
  std::optional<float> w, h;
  if (auto a = Attribute(*tag, "width")) w = Length(*a);
  if (auto a = Attribute(*tag, "height")) h = Length(*a);
  // With viewBox "0 0 24 12", height 48 alone gives width 48 * 24 / 12 = 96; with neither, the
  // size is 24 x 12. A percentage counts as missing.
  if (!w && has_box) w = h && box[3] > 0 ? *h * box[2] / box[3] : box[2];
  if (!h && has_box) h = *w * box[3] / box[2];
  // Written as !(x > 0) so that NaN, which strtof can return, fails too.
  if (!w || !h || !(*w > 0) || !(*h > 0)) {
    error = "the <svg> element gives no usable width and height (nor a viewBox)";
    return std::nullopt;
  }
  // A typo such as width="1e9" must not ask the rasteriser for gigabytes.
  constexpr float kLargest = 16384;
  if (!std::isfinite(*w) || !std::isfinite(*h) || *w > kLargest || *h > kLargest) {
    error = "the <svg> element's size is out of range (at most 16384 reference pixels a side)";
    return std::nullopt;
  }
  info.size = {*w, *h};
  // Without the attribute the pivot stays at its default; a malformed one fails the whole read.
  if (auto a = Attribute(*tag, "data-pivot")) {
    float p[2];
    if (Numbers(*a, p, 2) != 2) {
      error = "data-pivot needs two numbers";
      return std::nullopt;
    }
    info.pivot = {p[0], p[1]};
  }
  return info;
}

}  // namespace engine
