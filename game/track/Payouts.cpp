/*
 * Pays for a runner's lap, a tap on a resting cat and an idle tick. Each function works out its
 * amount from the level record and the profit coefficient, then hands it to the effects. The coins
 * must be credited exactly once, and which call does it differs from one payout to another.
 */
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
  const Money lap = EarningRules::LapReward(data, PlayerData::GetNumberUpgradeItemProfitCoefficient(data.Level), bonus);
  // Between 0.25 and 0.5 units; it is subtracted from x below, so the text appears to the left of
  // the end line.
  const auto shift = static_cast<float>(kTextShiftMin + engine::LookRandom::Unit() * kTextShiftSpan);

  if (TrackEffects* fx = TrackEffects::Instance()) {
    fx->ShakeEndLine();
    fx->ShakeCoins();
    fx->FxExploseGold();
    engine::Vec3 at = fx->GetPositionEndLine();
    at.x -= shift;
    fx->FxDisplayGold(at, fx->CashText(lap, false));
  }
  // The lap effects above only draw, so the credit is made here, with or without TrackEffects.
  if (earning)
    earning->SetCoins(lap);
  else
    CreditCoins(lap);
  SoundManagerExtension::PlayAudioSound(nullptr, AudioEnums::SoundId::ExploseGold);
}

void PayTapReward(const ItemNodeData& data, engine::Vec3 position) {
  const Money tap = EarningRules::TapReward(data, PlayerData::GetNumberUpgradeItemProfitCoefficient(data.Level));
  // FxEarnCoin and FxDisplayEarnCoin deal with the credit themselves; CreditCoins is only the
  // fallback without effects, and calling both would pay twice.
  if (TrackEffects* fx = TrackEffects::Instance())
    fx->FxEarnCoin(tap, position);
  else
    CreditCoins(tap);
}

void PayIdleReward(const ItemNodeData& data, engine::Vec3 position) {
  const Money idle =
      EarningRules::IdleReward(data, PlayerData::GetNumberUpgradeItemProfitCoefficient(data.Level), Contains::MultiRewardFromCoins);
  if (TrackEffects* fx = TrackEffects::Instance())
    fx->FxDisplayEarnCoin(idle, position);
  else
    CreditCoins(idle);
}
