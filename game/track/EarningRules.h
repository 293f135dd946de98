#pragma once
// The three payments of the board and track, as plain functions of a level record, its shop
// upgrades and the running bonuses, so that the managers and the tests share one definition.
#include "game/content/ItemNodeData.h"
#include "game/core/Money.h"

// What multiplies the earnings right now.
struct EarningBonus {
  double profit_data = 0;           // equipment earning bonus, in percent
  int profit_unit = 0;
  float multiRewardFromCoins = 0;   // more-cash boost (2 while it runs)
  float multiRewardFromSpeed = 0;   // multiplied-coins reward
};

namespace EarningRules {

// ProfitPerUpgradeCoefficient ^ upgrades, in single precision like the authored coefficient.
float UpgradeFactor(const ItemNodeData& d, int upgrades);

// Equipment bonus, then both boost multipliers, then raised.
Money RealEarning(Money amount, const EarningBonus& bonus);

// A completed lap; there is no minimum.
Money LapReward(const ItemNodeData& d, int upgrades, const EarningBonus& bonus);
// A tap on a resting cat: 5 % of a lap, at least 1 coin, no bonuses.
Money TapReward(const ItemNodeData& d, int upgrades);
// One idle tick of a resting cat: 10 % of a lap with the more-cash boost only, at least 1 coin.
Money IdleReward(const ItemNodeData& d, int upgrades, float multiRewardFromCoins);
// A runner's share of the raw earning per second: ProfitPerSec * upgrade factor, raised.
Money PerSecond(const ItemNodeData& d, int upgrades);

// Seconds between idle ticks of a resting cat: half a lap.
inline float IdleInterval(const ItemNodeData& d) { return d.PerCircleTime * 0.5f; }

}  // namespace EarningRules
