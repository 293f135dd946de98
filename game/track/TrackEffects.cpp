/*
 * Shows the track's payouts and shakes, and holds the shared step that credits coins.
 * FxDisplayGold only draws, while FxEarnCoin and FxDisplayEarnCoin also settle the amount, so
 * their callers must not credit it again. Effects whose object or component is absent are skipped.
 */
#include "game/track/TrackEffects.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/app/pools/PoolManager.h"
#include "game/content/Content.h"
#include "game/content/GameConfig.h"
#include "game/core/ActionManagerExtension.h"
#include "game/core/Helper.h"
#include "game/core/MoneyText.h"
#include "game/core/PlayerData.h"
#include "game/track/FxRaiseGold.h"
#include "game/track/SpriteClip.h"
#include "game/track/TrackHud.h"

using ActionID = ActionEnums::ActionID;

void CreditCoins(Money amount) {
  Helper::AddValue(PlayerData::Coins, PlayerData::CoinUnit, amount.value, amount.unit);
  // Saved and announced only after the addition, so the refresh event finds the new total.
  PlayerData::SaveCoins();
  ActionManagerExtension::PostActionEvent(nullptr, ActionID::RefreshUICoins);
}

std::string_view TrackEffects::CashText(Money amount, bool plus) {
  const std::string& money = MoneyText::AppendFromCashUnit(text_, Content::Get().units, amount);
  if (!plus) return money;
  // "+" in front of the money text, built in the same buffer.
  text_.Clear().Append('+');
  // The result is a view of text_, which the next call rewrites; use it before then.
  text_.Append(std::string_view(money));
  return text_.view();
}

engine::Vec3 TrackEffects::GetPositionEndLine() const {
  const engine::GameObject* line = _TransformEndLine.Get();
  return line ? line->transform().position() : engine::Vec3{};
}

void TrackEffects::FxDisplayGold(engine::Vec3 position, std::string_view value) {
  engine::GameObject* go = PoolExtension::GetPool(PoolEnums::PoolId::FxRaiseGold, false);
  if (!go) return;
  if (auto* fx = go->GetComponent<FxRaiseGold>())
    fx->Enable(position, value);
  else
    PoolExtension::SetPool(PoolEnums::PoolId::FxRaiseGold, *go);
}

void TrackEffects::ShakeCoins() {
  if (SpriteClip* clip = _AnimationCoin.Get()) clip->Play();
}

void TrackEffects::ShakeEndLine() {
  engine::GameObject* line = _TransformEndLine.Get();
  if (!line) return;
  // An end line with its own clip plays that instead of the scale shake.
  if (SpriteClip* own = _AnimationEndLine.Get()) {
    own->Play();
    return;
  }
  engine::Transform& t = line->transform();
  // A shake cut short can leave the line at an odd scale, so each new one starts from scale one
  // with the old tween killed.
  t.SetLocalScale(engine::Vec3::One());
  engine::Tweens::Kill(t, engine::TweenProperty::Scale);
  engine::DOShakeScale(t, Durations::DurationShakeScale, Contains::ShakeScale, 10, 90, true);
}

void TrackEffects::FxExploseGold() {
  if (engine::Component* c = _FxExploseGold.Get()) static_cast<engine::ParticleSystem*>(c)->Emit(burstCount);
}

void TrackEffects::FxEarnCoin(Money profit, engine::Vec3 position) {
  // True means the HUD's coin flight has taken over the amount, so returning here avoids a second
  // credit.
  if (TrackHudLink::Get().InstanceFxCoins(position, profit)) {
    TrackHudLink::Get().FxDisplayGold(position, CashText(profit, true));
    return;
  }
  CreditCoins(profit);
}

void TrackEffects::FxDisplayEarnCoin(Money profit, engine::Vec3 position) {
  // The text may fail to appear when the pool gives no object; the coins are credited regardless.
  FxDisplayGold(position, CashText(profit, false));
  // Saved with the pop itself, as every other payout is: a kill must not take back what rose.
  CreditCoins(profit);
}
