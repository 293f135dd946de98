#include "game/economy/ShopRules.h"

#include <algorithm>
#include <cmath>

#include "game/core/CatalogueEnums.h"
#include "game/core/Helper.h"

namespace ShopRules {

Conditions ConditionsFor(int level, int lastLevelUnlocked) {
  return {level <= lastLevelUnlocked, level <= lastLevelUnlocked, level > lastLevelUnlocked - 2};
}

int NextCatToBuy(int lastLevelUnlocked) {
  const int forCoins = lastLevelUnlocked - 2;
  return std::clamp(forCoins >= 1 ? forCoins : lastLevelUnlocked, 1, std::max(1, CatsEnums::GetSize()));
}

double DiscountFraction(double upgradeCoefficient, int level) {
  if (level <= 0) return 0;
  return std::pow(upgradeCoefficient, level) / 100;
}

bool Covers(double balance, int balanceUnit, double price, int priceUnit) {
  Helper::Normalise(balance, balanceUnit);
  Helper::Normalise(price, priceUnit);
  return Helper::IsEqualOrSmaller(balance, balanceUnit, price, priceUnit);
}

namespace {
void Discounted(double base, int unit, double discount, double coefficient, int count, double& value, int& unitOut) {
  value = (base - base * discount) * std::pow(coefficient, count);
  unitOut = unit;
  Helper::Normalise(value, unitOut);
}
}  // namespace

Prices PricesFor(const ItemNodeData& d, int numberBuyTimes, int numberUpgradeTimes, double discountPrices,
                 double discountUpgradePrices) {
  Prices p;
  Discounted(d.Prices, d.PricesUnit, discountPrices, d.PricesCoefficient, numberBuyTimes, p.price, p.price_unit);
  Discounted(d.PricesUpgrade, d.PricesUnitUpgrade, discountUpgradePrices, d.PriceUpgradeCoefficient,
             numberUpgradeTimes, p.price_upgrade, p.price_upgrade_unit);
  Discounted(d.ProfitPerSec, d.ProfitPerSecUnit, 0, d.ProfitPerUpgradeCoefficient, numberUpgradeTimes,
             p.price_earning, p.price_earning_unit);
  return p;
}

void Grow(double& value, int& unit, double coefficient) {
  value *= coefficient;
  Helper::Normalise(value, unit);
}

}  // namespace ShopRules
