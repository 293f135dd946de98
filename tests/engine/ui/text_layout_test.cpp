/*
 * Pins down how text is broken into lines, how UTF-8 is decoded and how a font size is chosen, all
 * without a font. Widths come from Measure, which counts code points through DecodeUtf8, so the
 * expected breaks can be worked out by hand and the wrapping tests lean on the decoder too.
 */
#include "engine/ui/TextLayout.h"

#include <gtest/gtest.h>

#include <string>

namespace engine::ui {
namespace {

// Ten pixels per code point.
int Measure(std::string_view s) {
  int n = 0;
  for (std::size_t i = 0; i < s.size(); i += static_cast<std::size_t>(DecodeUtf8(s, i).length)) ++n;
  return n * 10;
}

struct WrapCase {
  const char* what;
  const char* text;
  int width;
  const char* expected;
  int lines;
};

class Wrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(Wrap, BreaksWhereAReaderExpects) {
  const WrapCase& c = GetParam();
  // WrapText must replace what the string holds, not append to it.
  std::string out = "left over from before";
  const WrapResult r = WrapText(c.text, c.width, Measure, out);
  EXPECT_EQ(out, c.expected);
  EXPECT_EQ(r.lines, c.lines);
  if (c.width > 0) {
    EXPECT_LE(r.widest, c.width);
  }
}

// A line may be exactly as wide as the limit: "hello world" is 11 x 10 = 110. In 你好世，界 at 30 the
// first three characters would fit, but the comma may not start a line, so 世 moves down with it.
// Empty text still counts as one line.
INSTANTIATE_TEST_SUITE_P(
    Cases, Wrap,
    ::testing::Values(WrapCase{"fits", "tap to open", 200, "tap to open", 1},
                      WrapCase{"at spaces", "hello world foo", 110, "hello world\nfoo", 2},
                      WrapCase{"spaces vanish at a break", "aa   bb", 30, "aa\nbb", 2},
                      WrapCase{"own newlines kept", "one\ntwo three", 70, "one\ntwo\nthree", 3},
                      WrapCase{"no width: newlines only", "a long line\nb", 0, "a long line\nb", 2},
                      WrapCase{"long word split", "abcdefghij", 40, "abcd\nefgh\nij", 3},
                      WrapCase{"between ideographs", "你好世界你好", 40, "你好世界\n你好", 2},
                      WrapCase{"closing mark stays with its character", "你好世，界", 30, "你好\n世，界", 2},
                      WrapCase{"latin inside chinese", "等级 12 达成", 50, "等级 12\n达成", 2},
                      WrapCase{"vietnamese letters are one each", "Tiếng Việt rất hay", 100, "Tiếng Việt\nrất hay", 2},
                      WrapCase{"empty", "", 100, "", 1}),
    [](const auto& info) {
      std::string name = info.param.what;
      // gtest takes only letters, digits and underscores here, so the descriptions must still
      // differ after this.
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

TEST(Utf8, MalformedBytesAreSingleReplacementCharacters) {
  // The literal is split because a and b are hex digits and would be read into the escape before
  // them.
  const std::string s = "\xff" "a\xe4\xbd" "b\xe4\xbd\xa0";  // a stray byte, a cut sequence, then 你
  EXPECT_EQ(DecodeUtf8(s, 0).codepoint, 0xFFFDu);
  EXPECT_EQ(DecodeUtf8(s, 1).codepoint, U'a');
  EXPECT_EQ(DecodeUtf8(s, 2).length, 1);
  EXPECT_EQ(DecodeUtf8(s, 2).codepoint, 0xFFFDu);
  EXPECT_EQ(DecodeUtf8(s, 5).codepoint, U'你');
  std::string out;
  // Six code points, three of them replacements, at two to a line.
  EXPECT_EQ(WrapText(s, 20, Measure, out).lines, 3);
}

TEST(BestFit, PicksTheLargestSizeThatFits) {
  int asked = 0;
  const auto upTo = [&asked](int limit) {
    return [&asked, limit](int size) {
      ++asked;
      return size <= limit;
    };
  };
  EXPECT_EQ(BestFitSize(96, 20, upTo(37)), 37);
  // Halving 20..96 takes about 7 calls; walking down from 96 to 37 would take 60.
  EXPECT_LE(asked, 9) << "a search, not a walk down";
  EXPECT_EQ(BestFitSize(96, 20, upTo(200)), 96);
  EXPECT_EQ(BestFitSize(96, 20, upTo(5)), 20) << "never below the smallest";
  EXPECT_EQ(BestFitSize(30, 30, upTo(5)), 30);
}

}  // namespace
}  // namespace engine::ui
