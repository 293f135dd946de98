#include "game/track/EarningRules.h"

#include <cmath>

#include "game/content/GameConfig.h"

namespace EarningRules {
namespace {

// The smallest tap or idle payment: nothing on the board pays less than one coin.
void AtLeastOneCoin(Money& c) {
  if (c.value < GameConfig::DefaultCoinEarn && c.unit == 0) c.value = GameConfig::DefaultCoinEarn;
}

// The shares of a lap that taps and idle ticks pay, in the precision the records are authored in.
constexpr float kHitShare = static_cast<float>(GameConfig::PercentCoinEarnFromHitItem);
constexpr float kIdleShare = static_cast<float>(GameConfig::PercentCoinEarnFromIdle);

}  // namespace

float UpgradeFactor(const ItemNodeData& d, int upgrades) {
  return std::pow(d.ProfitPerUpgradeCoefficient, static_cast<float>(upgrades < 0 ? 0 : upgrades));
}

Money RealEarning(Money amount, const EarningBonus& bonus) {
  // The bonus is a ratio (percent * 1000^profit_unit), so the part it adds is in the amount's
  // own unit shifted by the percent's unit. Taking the addend in profit_unit alone would make
  // the bonus vanish for every amount above the first unit.
  const double added = amount.value * bonus.profit_data / 100;
  amount.Add({added, amount.unit + bonus.profit_unit});
  const double base = amount.value;
  amount.value = base + base * bonus.multiRewardFromCoins + base * bonus.multiRewardFromSpeed;
  return amount.Raise();
}

Money LapReward(const ItemNodeData& d, int upgrades, const EarningBonus& bonus) {
  const float lap = d.ProfitPerSec * d.PerCircleTime;
  Money c{lap, d.ProfitPerSecUnit};
  c.value *= UpgradeFactor(d, upgrades);
  return RealEarning(c, bonus);
}

Money TapReward(const ItemNodeData& d, int upgrades) {
  const float share = d.ProfitPerSec * d.PerCircleTime * kHitShare;
  Money c{share, d.ProfitPerSecUnit};
  c.Lower();
  c *= UpgradeFactor(d, upgrades);
  AtLeastOneCoin(c);
  return c;
}

Money IdleReward(const ItemNodeData& d, int upgrades, float multiRewardFromCoins) {
  const float share = d.ProfitPerSec * d.PerCircleTime * kIdleShare;
  Money c{share, d.ProfitPerSecUnit};
  c.Lower();
  c.value *= UpgradeFactor(d, upgrades);
  c.value = c.value + c.value * multiRewardFromCoins;
  c.Raise();
  AtLeastOneCoin(c);
  return c;
}

Money PerSecond(const ItemNodeData& d, int upgrades) {
  return Money{static_cast<double>(d.ProfitPerSec) * UpgradeFactor(d, upgrades), d.ProfitPerSecUnit}.Raise();
}

}  // namespace EarningRules
