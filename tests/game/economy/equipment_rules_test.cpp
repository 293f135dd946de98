// The equipment page's arithmetic: effect and price per level, the gates, the currencies, and the
// shop discount that never reaches the whole price.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <filesystem>
#include "game/content/EquipmentData.h"
#include "game/economy/EquipmentRules.h"
#include "game/economy/ShopRules.h"

namespace {

using CurrencyId = CurrencyEnums::CurrencyId;

// Turns a value and its unit into one plain number, 3.5 with unit 1 into 3500, so that the tests
// do not depend on which unit a result is expressed in.
double Worth(Money m) { return m.value * std::pow(1000.0, m.unit); }

// The currency is left at its default, because CanPay takes the currency as an argument of its
// own.
EquipmentData Record(float c, float price, int unit, float growth, int from, int max) {
  EquipmentData e;
  e.AbilityId = EquipmentEnums::AbilityId::IncreaseEarnCoins;
  e.UpgradeCoefficient = c;
  e.Price = price;
  e.PriceUnit = unit;
  e.PriceCoefficient = growth;
  e.UpgradeFromLevel = from;
  e.MaxLevel = max;
  return e;
}

// The effect is in percent, and price_worth is the full price with its unit multiplied out.
struct LevelCase {
  const char* name;
  float c, price;
  int unit;
  float growth;
  int level;
  double effect, price_worth;
};

// The effect is the coefficient to the power of the level, and the price is the base times the
// growth to the same power. At level 3 that gives 1.5^3 = 3.375 and 5000 times 3^3 = 135000.
TEST(EquipmentLevelTest, EffectAndNextPriceFollowTheirPowersOfTheLevel) {
  const LevelCase cases[] = {
      {"level 0: 1 % and the base price", 1.25f, 5, 1, 3, 0, 1.0, 5000},
      {"1.5 at level 3 reads 3.38", 1.5f, 5, 1, 3, 3, 3.375, 135000},
      {"a price growing past its unit", 1.25f, 5, 1, 3, 10, std::pow(1.25, 10), 5000 * std::pow(3.0, 10)},
      {"a diamond price", 1.5f, 5, 0, 1.6f, 4, 5.0625, 5 * std::pow(1.6, 4)},
      {"a broken negative level counts as 0", 2, 7, 0, 2, -3, 1.0, 7},
  };
  for (const LevelCase& c : cases) {
    // Opening level 1 and no maximum keep the gates out of this test. For the level of -3, an
    // unclamped power would give an effect of 2^-3 = 0.125 instead of 1.
    const EquipmentData e = Record(c.c, c.price, c.unit, c.growth, 1, 0);
    EXPECT_NEAR(Worth(EquipmentRules::Effect(e, c.level)), c.effect, 1e-6 * c.effect) << c.name;
    // The tolerance is relative and wider than for the effect, because a growth such as 1.6f is
    // not exactly 1.6 and the power enlarges the difference.
    EXPECT_NEAR(Worth(EquipmentRules::NextPrice(e, c.level)), c.price_worth, 1e-4 * c.price_worth) << c.name;
  }
}

// Reaching the maximum also closes the record, so IsOpen covers both gates. Both limits are
// inclusive: level 8 of 8 is maxed, and player level 5 opens a record that asks for 5.
TEST(EquipmentLevelTest, TheMaximumAndThePlayerLevelGateAnUpgrade) {
  struct Gate {
    const char* name;
    int from, max, level, player;
    bool maxed, open;
  } const cases[] = {
      {"no limit goes on for ever", 1, 0, 500, 1, false, true},
      {"below the maximum", 1, 8, 7, 10, false, true},
      {"at the maximum", 1, 8, 8, 10, true, false},
      {"above the player's level, whatever the coins", 5, 0, 0, 4, false, false},
      {"at the level that opens it", 5, 0, 0, 5, false, true},
  };
  for (const Gate& g : cases) {
    const EquipmentData e = Record(1.5f, 1, 0, 2, g.from, g.max);
    EXPECT_EQ(EquipmentRules::IsMaxed(e, g.level), g.maxed) << g.name;
    EXPECT_EQ(EquipmentRules::IsOpen(e, g.level, g.player), g.open) << g.name;
  }
}

TEST(EquipmentLevelTest, EachCurrencyIsComparedWithItsOwnBalance) {
  // The balances are 12 diamonds, 3500 coins and no coca. A price of 3400 with unit 0 is payable
  // from 3.5 with unit 1, so units have to be brought together before comparing.
  const EquipmentRules::Balances b{12, {3.5, 1}, {0, 0}};
  struct Pay {
    const char* name;
    CurrencyId currency;
    Money price;
    bool can;
  } const cases[] = {
      {"diamonds that cover the grown price", CurrencyId::Diamonds, {12, 0}, true},
      {"one diamond short", CurrencyId::Diamonds, {12.8, 0}, false},
      {"coins in another unit's form", CurrencyId::Cash, {3400, 0}, true},
      {"coins short", CurrencyId::Cash, {3.6, 1}, false},
      {"no coca", CurrencyId::Coca, {1, 0}, false},
      {"a video needs no balance", CurrencyId::Ads, {1, 0}, true},
      {"a locked record never", CurrencyId::Lock, {0, 0}, false},
  };
  // A diamond price of 12.8 is refused with 12 in hand, so the fraction must not be cut off first.
  // Lock is refused even at a price of 0.
  for (const Pay& p : cases) EXPECT_EQ(EquipmentRules::CanPay(p.currency, p.price, b), p.can) << p.name;
}

TEST(EquipmentDiscountTest, ADiscountStopsShortOfTheWholePrice) {
  struct Case {
    const char* name;
    double c;
    int level;
    double fraction;
  } const cases[] = {
      {"below the cap as computed", 1.5, 8, std::pow(1.5, 8) / 100},
      {"exactly 100 %", 10, 2, ShopRules::kMaxDiscount},
      {"far past it", 1.5, 40, ShopRules::kMaxDiscount},
      {"an overflowing power", 100, 1000, ShopRules::kMaxDiscount},
  };
  for (const Case& c : cases) {
    // The fraction is c to the power of the level, divided by 100: 1.5^8 gives about 0.256, while
    // 10^2 gives exactly 1 and is capped. 100^1000 is beyond the range of a double, and the cap
    // has to hold there too.
    const double d = ShopRules::DiscountFraction(c.c, c.level);
    EXPECT_NEAR(d, c.fraction, 1e-9) << c.name;
    ItemNodeData cat;
    cat.Prices = 100;
    cat.PricesCoefficient = 1.1f;
    // The same fraction goes into both discount arguments, so the capped cases check that
    // something is left of the price at the largest discount.
    const ShopRules::Prices p = ShopRules::PricesFor(cat, 3, 0, d, d);
    EXPECT_GT(Worth(p.price), 0) << c.name << ": a cat must never be free";
  }
}

TEST(EquipmentContentTest, TheAuthoredRecordsLoadWithPicturesAndTheMultiRewardRecord) {
  const EquipmentContent content = LoadEquipmentContent(std::filesystem::path(TIDEPOOL_ASSET_DIR) / "content");
  // An assertion rather than an expectation, since with an empty group the loop below would pass
  // without checking a single record.
  ASSERT_GE(content.group.GetSize(), 3);
  for (int i = 0; i < content.group.GetSize(); ++i) {
    const EquipmentData* e = content.group.GetData(i);
    ASSERT_NE(e, nullptr);
    // The icon is a bare name, so the check adds the svg folder and the extension itself.
    const std::string* icon = content.images.GetIcon(e->AbilityId);
    ASSERT_NE(icon, nullptr) << e->Name;
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(TIDEPOOL_ASSET_DIR) / "svg" / (*icon + ".svg"))) << *icon;
  }
  // An index equal to the size is one past the last record and has to give null, not an access
  // beyond the list.
  EXPECT_EQ(content.group.GetData(content.group.GetSize()), nullptr);
  // This lookup goes by ability instead of by position, so the records may be reordered in the
  // content.
  for (auto id : {EquipmentEnums::AbilityId::IncreaseEarnCoins, EquipmentEnums::AbilityId::DiscountBuy,
                  EquipmentEnums::AbilityId::DiscountUpgradeItems})
    EXPECT_NE(content.group.GetData(id), nullptr) << EquipmentEnums::GetKey(id);
  // The X5 reward multiplies earnings by 1 + coefficient + 1.
  EXPECT_FLOAT_EQ(content.multiReward.UpgradeCoefficient, 3.0f);
}

}  // namespace
