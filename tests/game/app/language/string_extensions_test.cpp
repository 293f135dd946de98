// Filling the numbered placeholders of a localised text, and reading which ones a text asks for.
#include <gtest/gtest.h>

#include "game/app/language/StringExtensions.h"

namespace {

struct FormatCase {
  const char* pattern;
  std::vector<std::string> args;
  const char* expected;
};

class FormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatTest, FillsEachPlaceholderWithItsArgument) {
  const FormatCase& c = GetParam();
  // The views point into the parameter's own strings, which outlive the test body.
  std::vector<std::string_view> views(c.args.begin(), c.args.end());
  // The old content must be gone afterwards, which shows that FormatInto replaces the text and
  // does not append to it.
  std::string out = "stale";
  // A braced list has its length fixed in the source, so the number of arguments picks the call.
  // Two is the most a case can use; a third would be ignored.
  switch (views.size()) {
    case 0: StringExtensions::FormatInto(out, c.pattern, {}); break;
    case 1: StringExtensions::FormatInto(out, c.pattern, {views[0]}); break;
    default: StringExtensions::FormatInto(out, c.pattern, {views[0], views[1]}); break;
  }
  EXPECT_EQ(out, c.expected);
}

// A placeholder without an argument stays as written, such as {1} when only one is given, and so
// does "{0 }" with its space.
INSTANTIATE_TEST_SUITE_P(
    Table, FormatTest,
    ::testing::Values(FormatCase{"{0}/sec", {"$12.5K"}, "$12.5K/sec"},
                      FormatCase{"Niv.\u00a0{0}", {"7"}, "Niv.\u00a07"},
                      FormatCase{"{0}级解锁", {"3"}, "3级解锁"},
                      FormatCase{"{1} then {0}, {0}", {"a", "b"}, "b then a, a"},
                      FormatCase{"no placeholder", {"x"}, "no placeholder"},
                      FormatCase{"missing {1}", {"x"}, "missing {1}"},
                      FormatCase{"braces {x} {0 } {", {"y"}, "braces {x} {0 } {"},
                      FormatCase{"{0}{0}", {"{0}"}, "{0}{0}"},  // an argument is not formatted again
                      FormatCase{"", {}, ""}));

TEST(Format, NumberArgument) {
  EXPECT_EQ(StringExtensions::Format("Add another {0} seconds", 150), "Add another 150 seconds");
  EXPECT_EQ(StringExtensions::Format("Lv.{0}", -1), "Lv.-1");
}

struct ScanCase {
  const char* text;
  unsigned mask;
  bool wellFormed;
};

class ScanTest : public ::testing::TestWithParam<ScanCase> {};

TEST_P(ScanTest, FindsPlaceholdersAndStrayBraces) {
  const auto found = StringExtensions::ScanPlaceholders(GetParam().text);
  EXPECT_EQ(found.problem.empty(), GetParam().wellFormed) << found.problem;
  // The mask is compared only for well-formed texts, so the 0 in the other rows is a filler.
  if (GetParam().wellFormed) {
    EXPECT_EQ(found.mask, GetParam().mask);
  }
}

// Repeats set the same bit once: {1}, {0}, {1} give 2 | 1 = 3. The highest number accepted is 15,
// so {16} is malformed. Doubled braces are no escape, and "{{0}}" is refused.
INSTANTIATE_TEST_SUITE_P(Table, ScanTest,
                         ::testing::Values(ScanCase{"plain", 0, true}, ScanCase{"{0}/s", 1, true},
                                           ScanCase{"{1} and {0} and {1}", 3, true}, ScanCase{"{15}", 1u << 15, true},
                                           ScanCase{"{16}", 0, false}, ScanCase{"{O}", 0, false},
                                           ScanCase{"{0", 0, false}, ScanCase{"0}", 0, false}, ScanCase{"{}", 0, false},
                                           ScanCase{"{{0}}", 0, false}, ScanCase{"{-1}", 0, false}));

}  // namespace
