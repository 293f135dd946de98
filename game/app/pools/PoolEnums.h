/*
 * Each pool's number serves twice: as the index into PoolManager's array of idle lists, and in
 * decimal as the text GetPoolKey returns, so FxRaiseGold gives "4".
 */
#pragma once
// Identifiers of the object pools.
#include <string>

struct PoolEnums {
  enum class PoolId {
    None = 0,
    BaseItemMoving = 1,
    BaseItemGrid = 2,
    BaseItemBox = 3,
    FxRaiseGold = 4,
    FxExplode_Firework = 5,
    FxSunshine = 6,
    FxItem_Diamond = 7,
    FxStarExp = 8,
    FxItem_Coins = 9,
    FxUIDisplaySpeedUp = 10,
    Mission_Layout = 11,
    Reward_Layout = 12,
    FxTapUpgrade = 13,
    InteractEquipmentView = 14,
    FxUIRaiseGold = 15,
    FxTapBox = 16,
    FxTapDiamonds = 17,
    InteractBoostView = 18,
    FxTapCoins = 19,
    FxTapFlower = 20,
    FxLevelUp = 21,
    FxTapButton = 22,
    FxLevelUpItem = 23,
  };
  // One more than the highest id (23 + 1); it sizes that array and bounds the range checks.
  static constexpr int kCount = 24;
  static std::string GetPoolKey(PoolId id) { return std::to_string(static_cast<int>(id)); }
};
