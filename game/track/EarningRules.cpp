#include "game/track/EarningRules.h"

#include <cmath>

#include "game/content/GameConfig.h"
#include "game/core/Helper.h"

namespace EarningRules {
namespace {

// The smallest tap or idle payment: nothing on the board pays less than one coin.
void AtLeastOneCoin(Cash& c) {
  if (c.value < GameConfig::DefaultCoinEarn && c.unit == 0) c.value = GameConfig::DefaultCoinEarn;
}

// The shares of a lap that taps and idle ticks pay, in the precision the records are authored in.
constexpr float kHitShare = static_cast<float>(GameConfig::PercentCoinEarnFromHitItem);
constexpr float kIdleShare = static_cast<float>(GameConfig::PercentCoinEarnFromIdle);

}  // namespace

float UpgradeFactor(const ItemNodeData& d, int upgrades) {
  return std::pow(d.ProfitPerUpgradeCoefficient, static_cast<float>(upgrades < 0 ? 0 : upgrades));
}

Cash RealEarning(Cash amount, const EarningBonus& bonus) {
  // The bonus is a ratio (percent * 1000^profit_unit), so the part it adds is in the amount's
  // own unit shifted by the percent's unit. Taking the addend in profit_unit alone would make
  // the bonus vanish for every amount above the first unit.
  const double added = amount.value * bonus.profit_data / 100;
  Helper::AddValue(amount.value, amount.unit, added, amount.unit + bonus.profit_unit);
  const double base = amount.value;
  amount.value = base + base * bonus.multiRewardFromCoins + base * bonus.multiRewardFromSpeed;
  Helper::FixUnit(amount.value, amount.unit);
  return amount;
}

Cash LapReward(const ItemNodeData& d, int upgrades, const EarningBonus& bonus) {
  const float lap = d.ProfitPerSec * d.PerCircleTime;
  Cash c{lap, d.ProfitPerSecUnit};
  c.value *= UpgradeFactor(d, upgrades);
  return RealEarning(c, bonus);
}

Cash TapReward(const ItemNodeData& d, int upgrades) {
  const float share = d.ProfitPerSec * d.PerCircleTime * kHitShare;
  Cash c{share, d.ProfitPerSecUnit};
  Helper::FixNumber(c.value, c.unit);
  c.value *= UpgradeFactor(d, upgrades);
  Helper::FixUnit(c.value, c.unit);
  AtLeastOneCoin(c);
  return c;
}

Cash IdleReward(const ItemNodeData& d, int upgrades, float multiRewardFromCoins) {
  const float share = d.ProfitPerSec * d.PerCircleTime * kIdleShare;
  Cash c{share, d.ProfitPerSecUnit};
  Helper::FixNumber(c.value, c.unit);
  c.value *= UpgradeFactor(d, upgrades);
  c.value = c.value + c.value * multiRewardFromCoins;
  Helper::FixUnit(c.value, c.unit);
  AtLeastOneCoin(c);
  return c;
}

Cash PerSecond(const ItemNodeData& d, int upgrades) {
  Cash c{static_cast<double>(d.ProfitPerSec) * UpgradeFactor(d, upgrades), d.ProfitPerSecUnit};
  Helper::FixUnit(c.value, c.unit);
  return c;
}

}  // namespace EarningRules
