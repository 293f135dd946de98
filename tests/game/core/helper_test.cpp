// Big-number arithmetic and money texts, with the cases that break a naive implementation.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/core/Helper.h"
#include "game/core/MoneyText.h"

namespace {

// Checks Helper's arithmetic on amounts held as a mantissa and a unit, each unit being a factor of
// 1000, and the texts MoneyText makes of them. Helper changes or fills both parts through its
// arguments, so the tests pass two variables and hand them to ExpectBig. The text tests reuse one
// StringFast buffer from call to call.
struct Big {
  double v;
  int u;
};

void ExpectBig(double v, int u, Big expected, const char* what) {
  EXPECT_EQ(u, expected.u) << what;
  // The margin grows with the expected value, and the added 1e-12 leaves some room when that value
  // is 0.
  EXPECT_NEAR(v, expected.v, std::abs(expected.v) * 1e-12 + 1e-12) << what;
}

TEST(HelperRaise, OnlyAboveAMillionAndNeverLowers) {
  // The limit itself stays as it is. 2.5e12 goes through 2.5e9 and 2.5e6 to 2500 at unit 3,
  // because 2.5e6 is still above a million.
  const struct {
    Big in, out;
  } cases[] = {
      {{1'000'000, 0}, {1'000'000, 0}},
      {{1'000'001, 0}, {1000.001, 1}},
      {{2.5e12, 0}, {2500, 3}},
      {{3, 5}, {3, 5}},
      {{0, 0}, {0, 0}},
  };
  for (const auto& c : cases) {
    double v = c.in.v;
    int u = c.in.u;
    EXPECT_EQ(Helper::FixUnit(v, u), c.out.u);
    ExpectBig(v, u, c.out, "raise");
  }
}

TEST(HelperRaise, NonFiniteAmountsBecomeZeroInsteadOfLooping) {
  // Infinity divided by 1000 is still infinity, so a loop waiting for the amount to shrink would
  // not end.
  for (double bad : {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
    double v = bad;
    int u = 3;
    Helper::FixUnit(v, u);
    EXPECT_EQ(v, 0);
    EXPECT_EQ(u, 0);
  }
}

TEST(HelperAdd, AlignsUnitsBeforeAdding) {
  double v = 1500;
  int u = 2;
  // 3 at unit 0 is 3 / 1000^2 = 0.000003 at unit 2.
  Helper::AddValue(v, u, 3, 0);
  ExpectBig(v, u, {1500.000003, 2}, "small addend scaled down");
  v = 1500, u = 0;
  Helper::AddValue(v, u, 2, 1);
  ExpectBig(v, u, {3.5, 1}, "held value scaled to the addend's unit");
  v = 999'999, u = 0;
  // 2 * 1.5 = 3 brings the sum to 1'000'002, which is past the limit and becomes 1000.002 at unit
  // 1.
  Helper::AddValue(v, u, 2, 0, 1.5);
  ExpectBig(v, u, {1000.002, 1}, "times, then raise");
  v = 200, u = 0;
  Helper::AddPercents(v, u, 50, 0);
  ExpectBig(v, u, {300, 0}, "percent");
  v = 5, u = 400;
  // 1000^400 is beyond the range of a double, so the scaling must not turn the sum into infinity
  // or NaN.
  Helper::AddValue(v, u, 7, 0);
  ExpectBig(v, u, {5, 400}, "a vanishing addend leaves the value");
}

TEST(HelperMinus, FloorsAtZeroAndLowers) {
  // A difference below 1000 moves down a unit until it reaches 1000 or unit 0: 1 at unit 3 less
  // 500 at unit 2 is 0.5 at unit 3, then 500 at unit 2, then 500'000 at unit 1.
  const struct {
    Big a, b, out;
  } cases[] = {
      {{2000, 1}, {1500, 1}, {500'000, 0}},
      {{5, 9}, {7, 2}, {5000, 8}},
      {{3, 1}, {4, 1}, {0, 0}},
      {{3, 1}, {1, 2}, {0, 0}},
      {{10, 0}, {10, 0}, {0, 0}},
      {{1, 3}, {500, 2}, {500'000, 1}},
  };
  for (const auto& c : cases) {
    // Pure outputs, so MinusValue has to set both, also when the result is zero.
    double v;
    int u;
    Helper::MinusValue(c.a.v, c.a.u, c.b.v, c.b.u, v, u);
    ExpectBig(v, u, c.out, "minus");
  }
}

TEST(HelperQuotientAndProducts, FollowTheUnitRules) {
  double v;
  int u;
  // This divides: 5 / 2 is 2.5 at unit -1, then lowered to 2500 at unit -2.
  Helper::GetTimesValue(5, 0, 2, 1, v, u);
  ExpectBig(v, u, {2500, -2}, "a higher divisor unit goes negative");
  Helper::GetTimesValue(0, 4, 2, 1, v, u);
  ExpectBig(v, u, {0, 0}, "zero quotient");
  Helper::GetTimesValue(7, 2, 0, 0, v, u);
  ExpectBig(v, u, {0, 0}, "zero divisor gives nothing, not infinity");
  Helper::GetCashWithTime(v, u, 3, 1, 1'000'000);
  ExpectBig(v, u, {3000, 2}, "rate times time");
  // 2000 * 1000 at units 1 + 1 is 2'000'000 at unit 2, raised to 2000 at unit 3.
  Helper::GetRealExchangeCoins(v, u, 2000, 1, 1000, 1);
  ExpectBig(v, u, {2000, 3}, "exchange");
}

TEST(HelperCompare, UnitsDecideBeforeMantissas) {
  EXPECT_TRUE(Helper::IsSmaller(999, 2, 1, 3));
  EXPECT_FALSE(Helper::IsSmaller(1, 3, 999, 2));
  EXPECT_FALSE(Helper::IsSmaller(5, 1, 5, 1));
  EXPECT_TRUE(Helper::IsEqualOrSmaller(5, 1, 5, 1));
  EXPECT_TRUE(Helper::IsEqualOrSmaller(1, 3, 999, 2));
  EXPECT_FALSE(Helper::IsEqualOrSmaller(999, 2, 1, 3));
}

Unit Suffixes() {
  Unit u;
  // The table is offset by one: unit 1 reads entry 0, "K", and unit 0 has no suffix. Units past
  // the end take the last entry, as 12 at unit 9 gives "12B".
  u._UnitProperties = {{0, "K"}, {1, "M"}, {2, "B"}};
  return u;
}

TEST(MoneyTextForms, MatchTheWrittenExamples) {
  StringFast buffer;
  const Unit units = Suffixes();
  // Ties round to even, so 2.5 gives 2 and 3.5 gives 4. Large amounts get fewer decimals than
  // asked for: 123456.789 keeps one of two.
  const struct {
    double value;
    int unit;
    int decimals;  // -1: rounded form
    bool cash;
    const char* text;
  } cases[] = {
      {0, 0, -1, true, "$0"},
      {1234.5, 1, -1, true, "$1234K"},
      {1234.5, 1, 2, true, "$1234.5K"},
      {2.5, 0, -1, false, "2"},
      {3.5, 0, -1, false, "4"},
      {-7.2, 0, -1, false, "-7"},
      {5, 0, 2, false, "5"},
      {0.5, 0, 2, false, "0.5"},
      {0.05, 0, 2, false, "0.05"},
      {100, 0, 2, false, "100"},
      {0.001, 0, 2, false, "0"},
      {12.345, 0, 2, false, "12.34"},
      {123456.789, 0, 2, false, "123456.8"},
      {1234567, 0, 2, false, "1234567"},
      {12, 9, -1, false, "12B"},
      {3e20, 0, -1, false, "300000000000000000000"},
  };
  for (const auto& c : cases) {
    const std::string& text =
        c.decimals < 0 ? (c.cash ? MoneyText::AppendFromCashUnit(buffer, units, {c.value, c.unit})
                                 : MoneyText::AppendFromUnit(buffer, units, {c.value, c.unit}))
                       : (c.cash ? MoneyText::AppendFromCashUnit(buffer, units, {c.value, c.unit}, c.decimals)
                                 : MoneyText::AppendFromUnit(buffer, units, {c.value, c.unit}, c.decimals));
    EXPECT_EQ(text, c.text) << c.value << " unit " << c.unit;
  }
  EXPECT_EQ(MoneyText::AppendFromUnit(buffer, units, -42, 0), "-42");
}

TEST(MoneyTextForms, BalanceTextIsRebuiltOnlyWhenTheIntegerPartOrUnitMoves) {
  StringFast buffer;
  Unit units = Suffixes();
  MoneyText::CachedBalanceText coins(true);
  EXPECT_EQ(coins.Get(buffer, units, {12.25, 0}), "$12");
  units._UnitProperties[0].Extension = "changed";  // a rebuild would show it
  EXPECT_EQ(coins.Get(buffer, units, {12.75, 0}), "$12") << "cached: same integer part";
  // 12.75 rounds to 13, yet the call before returned "$12": the cache compares integer parts, not
  // finished texts.
  EXPECT_EQ(coins.Get(buffer, units, {12.75, 1}), "$13changed");
}

TEST(MoneyTextForms, SteadyRefreshesDoNotGrowTheBuffer) {
  StringFast buffer;
  const Unit units = Suffixes();
  // This text is longer than those of the loop, so the buffer has done its growing before the
  // capacity is read.
  MoneyText::AppendFromCashUnit(buffer, units, {999999.99, 3}, 2);
  const auto capacity = buffer.m_charsCapacity();
  for (int i = 0; i < 1000; ++i) MoneyText::AppendFromCashUnit(buffer, units, {i * 1.5, i % 4}, 2);
  EXPECT_EQ(buffer.m_charsCapacity(), capacity);
}

}  // namespace
