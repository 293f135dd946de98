/*
 * Breaks text into lines of limited width and searches for the largest size that fits, leaving
 * measurement to callbacks. WrapText splits the text at newlines, takes each paragraph unit by
 * unit from UnitEnd, and adds units to the output while the line still measures within the limit.
 * DecodeUtf8 supplies the code points, and its step of at least one byte keeps the loops moving
 * over malformed text.
 */
#include "engine/ui/TextLayout.h"

namespace engine::ui {

// Needs i < s.size(). The lead byte gives the length and top bits, and each continuation byte adds
// six more: E2 82 AC goes 0x02, 0x82, 0x20AC with length 3. A cut-off or broken sequence consumes
// only its first byte, so decoding resumes at the next one.
Utf8Step DecodeUtf8(std::string_view s, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char b0 = byte(i);
  if (b0 < 0x80) return {b0, 1};
  int length = 0;
  char32_t cp = 0;
  if ((b0 & 0xE0) == 0xC0) {
    length = 2;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    length = 3;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    length = 4;
    cp = b0 & 0x07;
  } else {
    return {0xFFFD, 1};
  }
  if (i + static_cast<std::size_t>(length) > s.size()) return {0xFFFD, 1};
  for (int k = 1; k < length; ++k) {
    const unsigned char b = byte(i + static_cast<std::size_t>(k));
    if ((b & 0xC0) != 0x80) return {0xFFFD, 1};
    cp = (cp << 6) | (b & 0x3F);
  }
  return {cp, length};
}

namespace {

// The first range also contains the space U+3000, so UnitEnd has to test IsSpace before this.
bool IsIdeographic(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Marks that must not begin a line.
bool IsClosing(char32_t c) {
  switch (c) {
    case U'，': case U'。': case U'、': case U'！': case U'？': case U'：': case U'；': case U'）': case U'」':
    case U'』': case U'》': case U'〉': case U'】': case U'”': case U'’': case U'…': case U'!': case U'?':
    case U',': case U'.': case U':': case U';': case U')':
      return true;
    default:
      return false;
  }
}

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// The next unit that stays on one line: a run of spaces, one ideograph (with the closing marks
// after it), or a word.
std::size_t UnitEnd(std::string_view s, std::size_t i) {
  const Utf8Step first = DecodeUtf8(s, i);
  std::size_t j = i + static_cast<std::size_t>(first.length);
  if (IsSpace(first.codepoint)) {
    while (j < s.size() && IsSpace(DecodeUtf8(s, j).codepoint)) j += static_cast<std::size_t>(DecodeUtf8(s, j).length);
    return j;
  }
  const bool ideograph = IsIdeographic(first.codepoint);
  while (j < s.size()) {
    const Utf8Step next = DecodeUtf8(s, j);
    if (IsSpace(next.codepoint)) break;
    if (ideograph || IsIdeographic(next.codepoint)) {
      // Closing marks stay with what precedes them, whether ideograph or word: "中。文" splits into
      // "中。" and "文", and "ab，" is one unit.
      if (!IsClosing(next.codepoint)) break;
    }
    j += static_cast<std::size_t>(next.length);
  }
  return j;
}

class LineWriter {
 public:
  LineWriter(std::string& out, const MeasureText& measure) : out_(out), measure_(measure) {}
  // Records the line from lineStart to the end of the output, so it must be called before the '\n'
  // is appended.
  void Break(std::size_t lineStart) {
    result_.widest = std::max(result_.widest, measure_(std::string_view(out_).substr(lineStart)));
    ++result_.lines;
  }
  WrapResult result() const { return result_; }

 private:
  std::string& out_;
  const MeasureText& measure_;
  WrapResult result_;
};

}  // namespace

WrapResult WrapText(std::string_view text, int maxWidth, const MeasureText& measure, std::string& out) {
  out.clear();
  LineWriter writer(out, measure);
  std::size_t paragraph = 0;
  // With <=, a text ending in '\n' still gets its last, empty line, and an empty text counts as
  // one line.
  while (paragraph <= text.size()) {
    std::size_t end = text.find('\n', paragraph);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view para = text.substr(paragraph, end - paragraph);
    // The paragraph test covers leading newlines, when the output is still empty after the first
    // paragraph.
    if (!out.empty() || paragraph > 0) out += '\n';
    std::size_t lineStart = out.size();

    if (maxWidth <= 0) {
      out.append(para);
    } else {
      // With one pixel per character and a width of 5, "ab cd ef" fills "ab cd", finds " ef" would
      // make 8, and becomes "ab cd\nef". The space at the break is dropped.
      std::size_t pendingSpace = 0, pendingLength = 0;  // spaces kept only if a word follows
      for (std::size_t i = 0; i < para.size();) {
        const std::size_t j = UnitEnd(para, i);
        const std::string_view unit = para.substr(i, j - i);
        if (IsSpace(DecodeUtf8(para, i).codepoint)) {
          pendingSpace = i;
          pendingLength = unit.size();
          i = j;
          continue;
        }
        // The unit is appended before it is measured, since its width is taken as part of the
        // line; this is the size to go back to if it does not fit.
        const std::size_t before = out.size();
        if (out.size() > lineStart && pendingLength) out.append(para.substr(pendingSpace, pendingLength));
        out.append(unit);
        pendingLength = 0;
        if (measure(std::string_view(out).substr(lineStart)) <= maxWidth) {
          i = j;
          continue;
        }
        out.resize(before);
        if (out.size() > lineStart) {  // start a new line with this unit
          writer.Break(lineStart);
          out += '\n';
          lineStart = out.size();
          continue;  // the same unit again, on the empty line
        }
        // A unit alone wider than the line: as many characters as fit, at least one.
        std::size_t k = i;
        while (k < j) {
          const std::size_t step = static_cast<std::size_t>(DecodeUtf8(para, k).length);
          out.append(para.substr(k, step));
          // The first character stays even when it is too wide; otherwise i would not advance and
          // the loop would not end. At width 4, "abcdef" gives "abcd", and "ef" is taken up again
          // as a new unit.
          if (out.size() - lineStart > step && measure(std::string_view(out).substr(lineStart)) > maxWidth) {
            out.resize(out.size() - step);
            break;
          }
          k += step;
        }
        i = k;
        // At the paragraph's end the Break after the loop closes the line instead.
        if (i < para.size()) {
          writer.Break(lineStart);
          out += '\n';
          lineStart = out.size();
        }
      }
    }
    writer.Break(lineStart);
    paragraph = end + 1;
    if (end == text.size()) break;
  }
  return writer.result();
}

int BestFitSize(int largest, int smallest, const std::function<bool(int)>& fits) {
  if (largest <= smallest) return smallest;
  if (fits(largest)) return largest;
  int lo = smallest, hi = largest - 1;  // answer in [lo, hi]; lo is the floor even when it fails
  while (lo < hi) {
    // Rounds up: with lo 4 and hi 5, rounding down would try 4 again and again. For sizes 10 to 20
    // with 13 the largest that fits, it tries 20, 15, 12, 13, 14 and returns 13. The last size
    // tried need not be the answer, so TextRun::Resolve wraps once more afterwards.
    const int mid = lo + (hi - lo + 1) / 2;
    if (fits(mid))
      lo = mid;
    else
      hi = mid - 1;
  }
  return lo;
}

}  // namespace engine::ui
