#pragma once
// The equipment page's arithmetic, free of widgets: the effect and price of a level, the gates on
// an upgrade, and whether a balance pays the price in the record's currency.
#include "game/content/EquipmentData.h"
#include "game/core/Money.h"

namespace EquipmentRules {

// UpgradeCoefficient ^ level percent, normalised (level 0: 1 %).
Money Effect(const EquipmentData& record, int level);
// The price of the level after `level`: Price x PriceCoefficient ^ level, unit PriceUnit, normalised.
Money NextPrice(const EquipmentData& record, int level);
// At the record's highest level (never, when it has none).
bool IsMaxed(const EquipmentData& record, int level);
// The two gates before the price: the player level that opens it, and not at the maximum.
bool IsOpen(const EquipmentData& record, int level, int playerLevel);

struct Balances {
  int diamonds = 0;
  Money coins;
  Money coca;
};
// The balance of the record's currency covers `price`; a video always can (whether one is there
// is asked when the button is pressed), a locked record never.
bool CanPay(CurrencyEnums::CurrencyId currency, Money price, const Balances& balances);

}  // namespace EquipmentRules
