/*
 * Computes equipment bonuses as a power of the record's coefficient, reading the upgrade level
 * from PlayerData at each call.
 */
#include "game/content/GameData.h"

#include <cmath>

#include "game/core/PlayerData.h"

double GameData::GetEquipmentPercents(AbilityId id) const {
  const ::EquipmentData* record = EquipmentData.GetData(id);
  const double c = record ? record->UpgradeCoefficient : 1.0;
  const int level = PlayerData::GetEquipmentUpgrade(id);
  // A negative level counts as 0, which gives 1. Coefficient 1.5 at level 2 gives 2.25.
  return std::pow(c, level < 0 ? 0 : level);
}

Money GameData::GetProfit(AbilityId id) const { return Money{GetEquipmentPercents(id), 0}.Raise(); }
