// The cat page's arithmetic: which levels sell for what, prices from counts and discounts, and the
// comparison of a price with a balance whatever form the two amounts come in.
#include <gtest/gtest.h>

#include <cmath>

#include "game/core/Helper.h"
#include "game/economy/ShopRules.h"

namespace {

using ShopRules::Conditions;

// One level judged against the highest level unlocked. The diamonds flag is compared only for
// unlocked levels, so on locked rows it has no effect.
struct ConditionCase {
  int last_unlocked, level;
  bool unlock, diamonds;
};

// A level is unlocked up to the highest one made, and sells for diamonds when it is greater than
// that highest level minus 2. For 5 the limit is 3: level 3 still sells for coins, 4 and 5 for
// diamonds, and 6 is locked.
TEST(ShopConditionsTest, TheTwoHighestLevelsMadeSellForDiamondsAndHigherOnesAreLocked) {
  const ConditionCase cases[] = {
      {1, 1, true, true},   // the only buyable level is sold for diamonds (1 > 1 - 2)
      {1, 2, false, true},  // locked
      {5, 1, true, false}, {5, 3, true, false}, {5, 4, true, true}, {5, 5, true, true}, {5, 6, false, true},
      {32, 30, true, false}, {32, 31, true, true}, {32, 32, true, true},
  };
  for (const ConditionCase& c : cases) {
    const Conditions got = ShopRules::ConditionsFor(c.level, c.last_unlocked);
    EXPECT_EQ(got.is_unlock, c.unlock) << "L=" << c.last_unlocked << " level " << c.level;
    // Being allowed to buy follows the lock alone. Balance and free cells are not part of this
    // rule.
    EXPECT_EQ(got.is_can_buy, c.unlock) << "L=" << c.last_unlocked << " level " << c.level;
    if (c.unlock) {
      EXPECT_EQ(got.is_use_diamond, c.diamonds) << "L=" << c.last_unlocked << " level " << c.level;
    }
  }
}

// The discount is the coefficient to the power of the level, in percent: 2 and 3 give 8 percent,
// 1.5 and 2 give 2.25 percent. Level 0 is a special case, since 5 to the power of 0 would still
// give 1 percent.
TEST(ShopDiscountTest, NoUpgradeLevelMeansNoDiscountWhateverTheCoefficient) {
  EXPECT_EQ(ShopRules::DiscountFraction(5, 0), 0);
  EXPECT_EQ(ShopRules::DiscountFraction(1.5, 0), 0);
  EXPECT_EQ(ShopRules::DiscountFraction(2, -1), 0) << "a broken saved level gives nothing";
  EXPECT_DOUBLE_EQ(ShopRules::DiscountFraction(2, 3), 0.08);
  EXPECT_DOUBLE_EQ(ShopRules::DiscountFraction(1.5, 2), 0.0225);
}

// The worth of an amount in plain coins, for comparing results of different forms.
double Worth(double value, int unit) { return value * std::pow(1000.0, unit); }

// One price calculation with its inputs. The coefficient is a float as in the item data, and the
// expected values widen that same float: 1.3f differs from 1.3 by more than the relative tolerance
// of 1e-9 used below.
struct PriceCase {
  const char* name;
  float base;
  int unit;
  float coefficient;
  int count;
  double discount;
  double expected;  // worth in plain coins
  int expected_unit;
};

// The unit changes only when the value leaves its range. 900000 * 1.3 passes a million and becomes
// 1170 at unit 1, and 900 at unit 2 becomes 900000 at unit 1, while 800 * 1.6 * 1.6 = 2048 stays
// at unit 1.
TEST(ShopPricesTest, BuyPriceIsTheDiscountedBaseGrownOncePerPurchaseAndNormalised) {
  const PriceCase cases[] = {
      {"fresh", 2000, 0, 1.3f, 0, 0, 2000, 0},
      {"three purchases", 2000, 0, 1.3f, 3, 0, 2000 * std::pow(double(1.3f), 3), 0},
      {"eight percent off", 2000, 0, 1.3f, 0, 0.08, 1840, 0},
      {"off and grown", 7300, 0, 1.3f, 2, 0.05, 7300 * 0.95 * std::pow(double(1.3f), 2), 0},
      {"grown past a million", 900000, 0, 1.3f, 1, 0, 900000 * double(1.3f), 1},
      {"discount drops a unit", 1000, 2, 1.3f, 0, 0.1, 900e6, 1},
      {"grown into the next unit", 800, 1, 1.6f, 2, 0, 800e3 * std::pow(double(1.6f), 2), 1},
  };
  for (const PriceCase& c : cases) {
    ItemNodeData d;
    d.Prices = c.base;
    d.PricesUnit = c.unit;
    d.PricesCoefficient = c.coefficient;
    // The upgrade fields get the same numbers as the buying fields, so that both results can be
    // compared directly at the end of the loop.
    d.PricesUpgrade = c.base;
    d.PricesUnitUpgrade = c.unit;
    d.PriceUpgradeCoefficient = c.coefficient;
    const ShopRules::Prices p = ShopRules::PricesFor(d, c.count, c.count, c.discount, c.discount);
    EXPECT_NEAR(Worth(p.price.value, p.price.unit), c.expected, c.expected * 1e-9) << c.name;
    EXPECT_EQ(p.price.unit, c.expected_unit) << c.name;
    EXPECT_LE(p.price.value, Helper::kRaiseAbove) << c.name;
    // Plain coins have no lower unit to move to, so a small value is allowed there.
    if (p.price.unit > 0) {
      EXPECT_GE(p.price.value, Helper::kLowerBelow) << c.name << ": left unnormalised";
    }
    // Exact equality holds because the same inputs go through the same steps. Any difference means
    // that the two rules have drifted apart.
    EXPECT_EQ(p.price_upgrade.value, p.price.value) << c.name << ": the upgrade price follows the same rule";
  }
}

TEST(ShopPricesTest, EarningShownGrowsWithUpgradesOnly) {
  ItemNodeData d;
  d.ProfitPerSec = 2;
  d.ProfitPerUpgradeCoefficient = 1.1f;
  // Five purchases and two discounts of one half, but no upgrade: the earning must remain 2.
  const ShopRules::Prices none = ShopRules::PricesFor(d, 5, 0, 0.5, 0.5);
  EXPECT_DOUBLE_EQ(none.price_earning.value, 2) << "purchases and discounts leave the earning alone";
  // Two upgrades multiply the earning twice: 2 * 1.1 * 1.1 = 2.42.
  const ShopRules::Prices two = ShopRules::PricesFor(d, 0, 2, 0, 0);
  EXPECT_DOUBLE_EQ(two.price_earning.value, 2 * std::pow(double(1.1f), 2));
}

TEST(ShopPricesTest, ADiscountedPriceIsJudgedByItsWorthNotByTheUnitItWasWrittenIn) {
  // 1000 at unit 2 with 10 % off: 900 at unit 2 before normalising. The unit-first comparison
  // ranks that above a balance of 950 000 at unit 1, which is worth more.
  ItemNodeData d;
  d.Prices = 1000;
  d.PricesUnit = 2;
  const ShopRules::Prices p = ShopRules::PricesFor(d, 0, 0, 0.1, 0);
  EXPECT_EQ(p.price.unit, 1);
  EXPECT_NEAR(p.price.value, 900000, 1e-6);
  // Looks at the units first, so 1 against 2 settles it, although 950000 thousands are 950 million
  // and 900 millions are less.
  EXPECT_TRUE(Helper::IsSmaller(950000, 1, 900, 2)) << "the fault being guarded against";
  EXPECT_FALSE(Helper::IsSmaller(950000, 1, p.price.value, p.price.unit));
  EXPECT_TRUE(ShopRules::Covers({950000, 1}, p.price));
  // The other side of the limit: 850 million does not cover a price of 900 million.
  EXPECT_FALSE(ShopRules::Covers({850000, 1}, p.price));
}

// A balance and a price, each with its own unit, and whether the first is enough to pay the
// second.
struct CoverCase {
  double balance;
  int balance_unit;
  double price;
  int price_unit;
  bool covers;
};

TEST(ShopPricesTest, CoversComparesWorthWhateverTheFormsOfBothAmounts) {
  // The rows mix units on purpose: 3.5 at unit 1 is 3500, enough for 3000 but not for 4000, and 5
  // at unit 3 just covers 4999999 at unit 1. Equal amounts cover each other, and a price of zero
  // is covered.
  const CoverCase cases[] = {
      {950000, 1, 900, 2, true},   {899, 2, 900000, 1, false}, {3.5, 1, 3000, 0, true},
      {3.5, 1, 4000, 0, false},    {2000, 0, 2000, 0, true},   {1999.9, 0, 2000, 0, false},
      {5, 3, 4999999, 1, true},    {0, 0, 30, 0, false},       {30, 0, 0, 0, true},
  };
  for (const CoverCase& c : cases)
    EXPECT_EQ(ShopRules::Covers({c.balance, c.balance_unit}, {c.price, c.price_unit}), c.covers)
        << c.balance << "@" << c.balance_unit << " vs " << c.price << "@" << c.price_unit;
}

}  // namespace
