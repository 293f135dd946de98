#pragma once
// The content tables managers compute with, and the equipment bonuses derived from them.
#include "game/core/Money.h"
#include "game/core/Singleton.h"
#include "game/content/EquipmentData.h"

class GameData : public Singleton<GameData> {
 public:
  using AbilityId = EquipmentEnums::AbilityId;

  EquipmentGroupData EquipmentData;
  ::EquipmentImage EquipmentImage;
  ::EquipmentData MultiRewardData;  // sets the multiplied-coins reward's strength

  // UpgradeCoefficient ^ (the player's upgrade level of `id`) at unit 0, raised. An ability
  // without a record counts with coefficient 1 (1 % at any level).
  Money GetProfit(AbilityId id) const;
  // The same power, without unit.
  double GetEquipmentPercents(AbilityId id) const;
};
