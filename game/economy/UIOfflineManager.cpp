/*
 * Drives the welcome-back panel through widget handles, each resolved at the moment of use, so a
 * missing widget just skips its own update. Amounts and the time away arrive as ready text, while
 * labels come from the language table and prices from the game config. Button taps are forwarded
 * to OfflineManager, and nothing here changes a balance. Init fills in the diamond price, and
 * EnableHud refreshes whatever may have changed while the panel was closed.
 */
#include "game/economy/UIOfflineManager.h"

#include "engine/core/GameObject.h"
#include "game/app/shell/AnalyticsManagerExtension.h"
#include "game/app/language/ApplicationLanguage.h"
#include "game/app/hud/HudSpace.h"
#include "game/app/shell/ApplicationManager.h"
#include "game/app/sound/SoundManagerExtension.h"
#include "game/app/language/StringExtensions.h"
#include "game/content/GameConfig.h"
#include "game/core/PlayerData.h"
#include "game/economy/OfflineManager.h"

namespace {

namespace ui = engine::ui;

void SetText(const engine::Handle<ui::Text>& label, std::string_view text) {
  if (ui::Text* t = label.Get()) t->SetText(text);
}

// Gives the widget's centre in world space, or the origin when the widget or its RectTransform is
// missing, so a caller can't tell a failure from a real origin. The "template" keyword is required
// because the type of w depends on T.
template <class T>
engine::Vec3 WorldCentre(const engine::Handle<T>& widget) {
  const T* w = widget.Get();
  const ui::RectTransform* rt = w ? w->gameObject().template GetComponent<ui::RectTransform>() : nullptr;
  return rt ? HudSpace::ReferenceToWorld(rt->GetWorldCenter()) : engine::Vec3{0, 0, 0};
}

}  // namespace

// The diamond price is written here and not in RefreshLanguage, as a bare number needs no
// translation.
void UIOfflineManager::Init() {
  SetText(_LabelDiamondLost, std::to_string(GameConfig::DiamondUseForRevenueOffline));
  RefreshLanguage();
}

void UIOfflineManager::EnableHud() {
  if (ui::RectTransform* hud = _TransformBonusHud.Get()) hud->gameObject().SetActive(true);
  // The diamond balance may have moved since the last opening, so the button is judged again each
  // time.
  RefreshUseDiamonds();
  RefreshLanguage();
}

void UIOfflineManager::Close() {
  if (ui::RectTransform* hud = _TransformBonusHud.Get()) hud->gameObject().SetActive(false);
}

bool UIOfflineManager::IsOpen() const {
  const ui::RectTransform* hud = _TransformBonusHud.Get();
  return hud && hud->gameObject().activeSelf();
}

void UIOfflineManager::UpdateTextRevenue(std::string_view text) { SetText(_TextRevenue, text); }
void UIOfflineManager::SetTimeAway(std::string_view text) { SetText(_DescriptionTimeGoAway, text); }
void UIOfflineManager::SetRevenueFromAds(std::string_view text) { SetText(_TextRevenueWatchAds, text); }
void UIOfflineManager::SetRevenueFromDiamonds(std::string_view text) { SetText(_TextRevenueBuyDiamond, text); }

void UIOfflineManager::EnableWatchAds() {
  if (ui::CanvasGroup* g = _GroupWatchAds.Get()) g->SetAlpha(1);
  if (ui::Button* b = _WatchAds.Get()) b->SetInteractable(true);
  _IsWatchAds = true;
}

// Dimming the group, blocking the button and clearing the flag belong together: WatchAdsForX2
// tests the flag, not the button.
void UIOfflineManager::DisableWatchAds() {
  if (ui::CanvasGroup* g = _GroupWatchAds.Get()) g->SetAlpha(0.5f);
  if (ui::Button* b = _WatchAds.Get()) b->SetInteractable(false);
  _IsWatchAds = false;
}

void UIOfflineManager::RefreshUseDiamonds() {
  // An exact balance is enough: at a price of 10, 10 diamonds switch the button on and 9 switch it
  // off.
  if (ui::Button* b = _UseDiamonds.Get()) b->SetInteractable(PlayerData::Diamonds >= GameConfig::DiamondUseForRevenueOffline);
}

void UIOfflineManager::RefreshLanguage() {
  using L = ApplicationLanguage;
  SetText(_LabelOfflineEarning, L::Text_label_offline_earning);
  SetText(_LabelEarned, L::Text_description_you_earned);
  SetText(_DescriptionGetRevenueFromAds,
          StringExtensions::Format(L::Text_description_revenue_from_ads, {std::to_string(GameConfig::RevenueCanGetFromAds)}));
  SetText(_DescriptionGetRevenueFromDiamonds,
          StringExtensions::Format(L::Text_description_revenue_from_diamonds, {std::to_string(GameConfig::RevenueCanGetFromDiamond)}));
  SetText(_LabelCollect, L::Text_label_claim);
}

engine::Vec3 UIOfflineManager::GetPositionRewardIcon() const { return WorldCentre(_IconReward); }
engine::Vec3 UIOfflineManager::GetPositionWatchAds() const { return WorldCentre(_WatchAds); }

void UIOfflineManager::WatchAdsForX2() {
  if (!_IsWatchAds) return;
  OfflineManager* m = OfflineManager::Instance();
  // Without a manager the tap leaves no sound and no analytics record either.
  if (!m) return;
  m->WatchAdsForRevenue();
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton);
  AnalyticsManagerExtension::RecordTouchButton("watch_ads_for_more_offline_coins");
}

void UIOfflineManager::InteractUseDiamonds() {
  OfflineManager* m = OfflineManager::Instance();
  if (!m) return;
  // The sound and the record follow whatever the manager decides, since no result is read here.
  m->UseDiamondForRevenue();
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton);
  AnalyticsManagerExtension::RecordTouchButton("diamonds_for_more_offline_coins");
}

void UIOfflineManager::RefuseUseDiamonds() {
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::Backward);
  if (ApplicationManager* app = ApplicationManager::InstanceAwake()) app->AlertNotEnoughCurrency(CurrencyEnums::CurrencyId::Diamonds);
}

void UIOfflineManager::InteractCollect() {
  // Closing goes through the manager; this handler does not hide the panel itself.
  if (OfflineManager* m = OfflineManager::Instance()) m->DisableOfflineManager();
}
