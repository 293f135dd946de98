/*
 * Works out which cat levels can be sold, in which currency and for how much, keeping no state, so
 * that results depend on the arguments and the catalogue size alone.
 */
#include "game/economy/ShopRules.h"

#include <algorithm>
#include <cmath>

#include "game/core/CatalogueEnums.h"
#include "game/core/Helper.h"

namespace ShopRules {

Conditions ConditionsFor(int level, int lastLevelUnlocked) {
  // With L = 5, level 3 costs coins while 4 and 5 cost diamonds. Level 6 also gets the diamond
  // flag, so test is_unlock first.
  return {level <= lastLevelUnlocked, level <= lastLevelUnlocked, level > lastLevelUnlocked - 2};
}

int NextCatToBuy(int lastLevelUnlocked) {
  const int forCoins = lastLevelUnlocked - 2;
  // L = 5 gives 3; L = 2 gives 0, too low, so 2 itself is used.
  return std::clamp(forCoins >= 1 ? forCoins : lastLevelUnlocked, 1, std::max(1, CatsEnums::GetSize()));
}

double DiscountFraction(double upgradeCoefficient, int level) {
  if (level <= 0) return 0;
  const double d = std::pow(upgradeCoefficient, level) / 100;
  // A power that overflows is not finite and takes the cap.
  return std::isfinite(d) ? std::clamp(d, 0.0, kMaxDiscount) : kMaxDiscount;
}

bool Covers(Money balance, Money price) { return price.Normalised() <= balance.Normalised(); }

namespace {
Money Discounted(double base, int unit, double discount, double coefficient, int count) {
  return Money{(base - base * discount) * std::pow(coefficient, count), unit}.Normalise();
}
}  // namespace

Prices PricesFor(const ItemNodeData& d, int numberBuyTimes, int numberUpgradeTimes, double discountPrices,
                 double discountUpgradePrices) {
  Prices p;
  p.price = Discounted(d.Prices, d.PricesUnit, discountPrices, d.PricesCoefficient, numberBuyTimes);
  p.price_upgrade = Discounted(d.PricesUpgrade, d.PricesUnitUpgrade, discountUpgradePrices, d.PriceUpgradeCoefficient,
                               numberUpgradeTimes);
  p.price_earning =
      Discounted(d.ProfitPerSec, d.ProfitPerSecUnit, 0, d.ProfitPerUpgradeCoefficient, numberUpgradeTimes);
  return p;
}

Money Grown(Money price, double coefficient) {
  price.value *= coefficient;
  return price.Normalise();
}

}  // namespace ShopRules
