/*
 * Computes upgrade effects and prices as powers of the record's coefficients, and decides whether
 * an upgrade is open and payable. The functions keep no state, so callers pass in the level and
 * balances each time.
 */
#include "game/economy/EquipmentRules.h"

#include <cmath>

#include "game/economy/ShopRules.h"

namespace EquipmentRules {

Money Effect(const EquipmentData& record, int level) {
  return Money{std::pow(static_cast<double>(record.UpgradeCoefficient), level < 0 ? 0 : level), 0}.Normalise();
}

Money NextPrice(const EquipmentData& record, int level) {
  // With Price 100, PriceCoefficient 1.5 and level 2 this is 100 x 2.25 = 225 before normalising;
  // a negative level counts as 0.
  return Money{static_cast<double>(record.Price) * std::pow(static_cast<double>(record.PriceCoefficient), level < 0 ? 0 : level),
               record.PriceUnit}
      .Normalise();
}

bool IsMaxed(const EquipmentData& record, int level) { return record.MaxLevel >= 1 && level >= record.MaxLevel; }

bool IsOpen(const EquipmentData& record, int level, int playerLevel) {
  return record.UpgradeFromLevel <= playerLevel && !IsMaxed(record, level);
}

bool CanPay(CurrencyEnums::CurrencyId currency, Money price, const Balances& balances) {
  using CurrencyId = CurrencyEnums::CurrencyId;
  switch (currency) {
    case CurrencyId::Diamonds: return ShopRules::Covers(Money{static_cast<double>(balances.diamonds), 0}, price);
    case CurrencyId::Coca: return ShopRules::Covers(balances.coca, price);
    case CurrencyId::Cash: return ShopRules::Covers(balances.coins, price);
    case CurrencyId::Ads: return true;
    case CurrencyId::Lock: return false;
  }
  // Reached only by a currency value outside the cases above, which is refused.
  return false;
}

}  // namespace EquipmentRules
