// The amount type's rules: the same arithmetic Helper's statics forward to, on the value.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/core/Money.h"

namespace {

// Each test walks a table of operands and expected results, runs the operation on every row, and
// reports a failing row by its text. ExpectMoney asks for the same unit and a nearly equal
// mantissa, so the right worth written at another unit still fails. A unit step is a factor of a
// thousand: 1500 at unit 0 is 1.5 at unit 1. The tests share no state and can run in any order.
void ExpectMoney(Money got, Money want, const char* what) {
  EXPECT_EQ(got.unit, want.unit) << what;
  // The relative part grows with the mantissa, and the absolute part leaves some room when the
  // wanted value is 0. At 1500.000003 the tolerance is about 1.5e-9, so losing the 0.000003 that
  // the small addend brings would be caught.
  EXPECT_NEAR(got.value, want.value, std::abs(want.value) * 1e-12 + 1e-12) << what;
}

// The sum is formed at the higher of the two units and raised only once it exceeds a million: 1500
// at unit 0 plus 2 at unit 1 is 1.5 + 2 = 3.5 at unit 1, and it stays there although 3500 at unit
// 0 is the normal form.
TEST(MoneyAdd, AlignsTheUnitsThenRaisesButNeverLowers) {
  const struct {
    const char* what;
    Money held, add;
    double times;
    Money want;
  } cases[] = {
      {"addend three units lower is scaled down", {1500, 2}, {3, 0}, 1, {1500.000003, 2}},
      {"held amount is scaled to the higher addend", {1500, 0}, {2, 1}, 1, {3.5, 1}},
      {"times, then raised past a million", {999'999, 0}, {2, 0}, 1.5, {1000.002, 1}},
      {"exactly a million stays", {999'000, 0}, {1000, 0}, 1, {1'000'000, 0}},
      {"an addend far below vanishes", {5, 400}, {7, 0}, 1, {5, 400}},
      {"a negative addend leaves a small mantissa at its unit", {2, 1}, {-1.5, 1}, 1, {0.5, 1}},
      {"a non-finite addend changes nothing", {7, 1}, {std::numeric_limits<double>::infinity(), 0}, 1, {7, 1}},
      {"a non-finite held amount counts as nothing", {std::numeric_limits<double>::quiet_NaN(), 3}, {4, 0}, 1, {4, 0}},
  };
  for (const auto& c : cases) {
    Money m = c.held;
    m.Add(c.add, c.times);
    ExpectMoney(m, c.want, c.what);
    // operator+ takes no multiplier, so only rows with times 1 can be put through it.
    if (c.times == 1) ExpectMoney(c.held + c.add, c.want, c.what);
  }
}

// Unlike a sum, a difference is brought down to a lower unit: 1 at unit 3 less 500 at unit 2 is
// 0.5 at unit 3, then 500 at unit 2, then 500'000 at unit 1. A non-finite subtrahend gives zero
// here, whereas Add ignores a non-finite addend.
TEST(MoneySubtract, FloorsAtZeroAndLowers) {
  const struct {
    const char* what;
    Money a, b, want;
  } cases[] = {
      {"same unit, lowered", {2000, 1}, {1500, 1}, {500'000, 0}},
      {"a subtrahend six or more units below is ignored", {5, 9}, {7, 2}, {5000, 8}},
      {"five units below still counts", {5, 6}, {1'000'000, 1}, {4999.999999, 5}},
      {"more than held", {3, 1}, {4, 1}, {0, 0}},
      {"a subtrahend at a higher unit", {3, 1}, {1, 2}, {0, 0}},
      {"exactly all of it", {10, 0}, {10, 0}, {0, 0}},
      {"a lower-unit subtrahend", {1, 3}, {500, 2}, {500'000, 1}},
      {"a non-finite subtrahend", {1, 3}, {std::numeric_limits<double>::infinity(), 0}, {0, 0}},
  };
  for (const auto& c : cases) ExpectMoney(c.a - c.b, c.want, c.what);
}

TEST(MoneyCompare, UnitsDecideForNormalisedAmounts) {
  const struct {
    const char* what;
    Money a, b;
    bool less, lessOrEqual;
  } cases[] = {
      {"a higher unit wins whatever the mantissas", {999, 2}, {1, 3}, true, true},
      {"and the other way round", {1, 3}, {999, 2}, false, false},
      {"equal units compare mantissas", {1500, 1}, {2000, 1}, true, true},
      {"equal amounts", {2000, 1}, {2000, 1}, false, true},
      {"plain amounts below a thousand", {12, 0}, {999.5, 0}, true, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.a < c.b, c.less) << c.what;
    EXPECT_EQ(c.a <= c.b, c.lessOrEqual) << c.what;
    // The operands are swapped, so the same expected column serves the mirrored operator.
    EXPECT_EQ(c.b > c.a, c.less) << c.what;
    EXPECT_EQ(c.b >= c.a, c.lessOrEqual) << c.what;
  }
}

TEST(MoneyCompare, NormalisingFirstComparesByWorth) {
  // 3.5 at unit 1 ($3500) after an addition, 900 at unit 2 after a discount: unit-first ranks
  // them above larger amounts at a lower unit until they are normalised.
  const struct {
    const char* what;
    Money smaller, larger;
  } cases[] = {
      {"an unlowered sum", {3.5, 1}, {4000, 0}},
      {"a discounted price", {900, 2}, {2'000'000, 1}},
      {"a mantissa above a million", {2'000'000, 0}, {2500, 1}},
  };
  for (const auto& c : cases) {
    EXPECT_LT(c.smaller.Normalised(), c.larger.Normalised()) << c.what;
    EXPECT_FALSE(c.larger.Normalised() <= c.smaller.Normalised()) << c.what;
  }
  ExpectMoney(Money{3.5, 1}.Normalised(), {3500, 0}, "lowered");
  // Three steps of a thousand: 2.5e9 at unit 1, 2.5e6 at unit 2, 2500 at unit 3.
  ExpectMoney(Money{2.5e12, 0}.Normalised(), {2500, 3}, "raised");
  // Left at unit 7, a zero would outrank any amount at a lower unit, since units are compared
  // first.
  ExpectMoney(Money{0, 7}.Normalised(), {0, 0}, "zero has no unit");
}

// Mantissas multiply and units add before raising: 2000 times 1000 is 2'000'000 at unit 2, which
// becomes 2000 at unit 3. Products are not lowered, so they need Normalised() before a comparison
// by worth.
TEST(MoneyMultiply, RaisesTheProduct) {
  const struct {
    const char* what;
    Money got, want;
  } cases[] = {
      {"by a plain factor", Money{999'999, 0} * 2, {1999.998, 1}},
      {"by a factor below one, not lowered", Money{2000, 2} * 0.25, {500, 2}},
      {"two amounts: units add", Money{2000, 1} * Money{1000, 1}, {2000, 3}},
      {"an infinite product reads as nothing", Money{1, 1} * std::numeric_limits<double>::infinity(), {0, 0}},
  };
  for (const auto& c : cases) ExpectMoney(c.got, c.want, c.what);
}

// 5 / 2 is 2.5 at unit 0 - 1 = -1, lowered to 2500 at unit -2, so lowering a quotient does not
// stop at unit 0.
TEST(MoneyDivide, LowersTheQuotientAndRefusesZero) {
  const struct {
    const char* what;
    Money got, want;
  } cases[] = {
      {"a higher divisor unit goes below unit 0", Money{5, 0} / Money{2, 1}, {2500, -2}},
      {"nothing divided", Money{0, 4} / Money{2, 1}, {0, 0}},
      {"a zero divisor", Money{7, 2} / Money{0, 0}, {0, 0}},
  };
  for (const auto& c : cases) ExpectMoney(c.got, c.want, c.what);
}

// The share takes percentUnit as its own unit and does not add the held one: 25 percent of 4 at
// unit 2 with percentUnit 1 is 1 at unit 1, or 0.001 at unit 2.
TEST(MoneyPercent, AddsAShareOfItself) {
  const struct {
    const char* what;
    Money held;
    double percents;
    int percentUnit;
    Money want;
  } cases[] = {
      {"half again", {200, 0}, 50, 0, {300, 0}},
      {"a share at a higher unit than the amount", {200, 0}, 50, 1, {100.2, 1}},
      {"raised past a million", {800'000, 0}, 50, 0, {1200, 1}},
      {"a share at a lower unit than the amount", {4, 2}, 25, 1, {4.001, 2}},
  };
  for (const auto& c : cases) {
    Money m = c.held;
    ExpectMoney(m.AddPercents(c.percents, c.percentUnit), c.want, c.what);
  }
}

}  // namespace
