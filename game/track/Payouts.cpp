#include "game/track/Payouts.h"

#include "engine/core/Random.h"
#include "game/app/sound/SoundManagerExtension.h"
#include "game/core/PlayerData.h"
#include "game/track/EarningManager.h"
#include "game/track/EarningRules.h"
#include "game/track/TrackEffects.h"

namespace {
// The gold text starts a little left of the end line, by a random amount, so that texts of
// runners finishing together do not stack.
constexpr double kTextShiftMin = 0.25, kTextShiftSpan = 0.25;
}  // namespace

void PayLapReward(const ItemNodeData& data) {
  EarningManager* earning = EarningManager::Instance();
  const EarningBonus bonus =
      earning ? earning->Bonus() : EarningBonus{0, 0, Contains::MultiRewardFromCoins, Contains::MultiRewardFromSpeed};
  const Cash lap = EarningRules::LapReward(data, PlayerData::GetNumberUpgradeItemProfitCoefficient(data.Level), bonus);
  const auto shift = static_cast<float>(kTextShiftMin + engine::Random::Unit() * kTextShiftSpan);

  if (TrackEffects* fx = TrackEffects::Instance()) {
    fx->ShakeEndLine();
    fx->ShakeCoins();
    fx->FxExploseGold();
    engine::Vec3 at = fx->GetPositionEndLine();
    at.x -= shift;
    fx->FxDisplayGold(at, fx->CashText(lap.value, lap.unit, false));
  }
  if (earning)
    earning->SetCoins(lap.value, lap.unit);
  else
    CreditCoins(lap.value, lap.unit);
  SoundManagerExtension::PlayAudioSound(nullptr, AudioEnums::SoundId::ExploseGold);
}

void PayTapReward(const ItemNodeData& data, engine::Vec3 position) {
  const Cash tap = EarningRules::TapReward(data, PlayerData::GetNumberUpgradeItemProfitCoefficient(data.Level));
  if (TrackEffects* fx = TrackEffects::Instance())
    fx->FxEarnCoin(tap.value, tap.unit, position);
  else
    CreditCoins(tap.value, tap.unit);
}

void PayIdleReward(const ItemNodeData& data, engine::Vec3 position) {
  const Cash idle =
      EarningRules::IdleReward(data, PlayerData::GetNumberUpgradeItemProfitCoefficient(data.Level), Contains::MultiRewardFromCoins);
  if (TrackEffects* fx = TrackEffects::Instance())
    fx->FxDisplayEarnCoin(idle.value, idle.unit, position);
  else
    CreditCoins(idle.value, idle.unit);
}
