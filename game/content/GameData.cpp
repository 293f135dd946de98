#include "game/content/GameData.h"

#include <cmath>

#include "game/core/Helper.h"
#include "game/core/PlayerData.h"

double GameData::GetEquipmentPercents(AbilityId id) const {
  const ::EquipmentData* record = EquipmentData.GetData(id);
  const double c = record ? record->UpgradeCoefficient : 1.0;
  const int level = PlayerData::GetEquipmentUpgrade(id);
  return std::pow(c, level < 0 ? 0 : level);
}

void GameData::GetProfit(AbilityId id, double& profit_data, int& profit_unit) const {
  profit_data = GetEquipmentPercents(id);
  profit_unit = 0;
  Helper::FixUnit(profit_data, profit_unit);
}
