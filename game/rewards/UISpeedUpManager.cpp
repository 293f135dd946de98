/*
 * Shows the speed-up dialog and passes the time left on to the HUD badge. The manager drives it
 * through EnableHub, DisableHub and UpdateTimeProcess, and the buttons call back into the manager,
 * which decides what happens. IsEnable separates the two audiences: the dialog's widgets are
 * written only while it is set, the event is raised regardless.
 */
#include "game/rewards/UISpeedUpManager.h"

#include "engine/core/GameObject.h"
#include "game/app/language/ApplicationLanguage.h"
#include "game/app/hud/HudSpace.h"
#include "game/app/language/StringExtensions.h"
#include "game/content/GameConfig.h"
#include "game/core/Helper.h"
#include "game/rewards/SpeedUpManager.h"
#include "game/track/GameMovingManager.h"

namespace {

void SetText(const engine::Handle<engine::ui::Text>& label, std::string_view text) {
  if (engine::ui::Text* t = label.Get()) t->SetText(text);
}

// One decimal at most: "1.5", "2".
std::string Factor(float f) {
  // Rounds to whole tenths, for factors of zero or more: 1.26 gives 13 and so "1.3", while 2.0
  // gives 20, which has no remainder and prints as "2".
  const int tenths = static_cast<int>(f * 10 + 0.5f);
  std::string s = std::to_string(tenths / 10);
  if (tenths % 10) s += "." + std::to_string(tenths % 10);
  return s;
}

}  // namespace

void UISpeedUpManager::Init() {
  SetText(_TextDiamonds, std::to_string(GameConfig::_DiamondBuySpeedUp));
  SetText(_TextDescription, StringExtensions::Format("Add another {0} seconds", {std::to_string(GameConfig::TimeSpeedUp)}));
  RefreshLanguage();
}

void UISpeedUpManager::EnableHub() {
  if (engine::ui::RectTransform* hud = _TransformSpeedUpHud.Get()) hud->gameObject().SetActive(true);
  // From here UpdateTimeProcess writes to the dialog. Opening does not fill the bar or the time
  // itself, so they keep their old values until the next update.
  IsEnable = true;
  RefreshLanguage();
}

void UISpeedUpManager::DisableHub() {
  if (engine::ui::RectTransform* hud = _TransformSpeedUpHud.Get()) hud->gameObject().SetActive(false);
  IsEnable = false;
}

void UISpeedUpManager::UpdateTimeProcess(int seconds) {
  // Formatted once, so the dialog and the badge show the same text.
  text_ = Helper::ConvertToTime(seconds);
  if (IsEnable) {
    // The bar's fill is the share of the longest allowed time, so half of MaxTimeSpeedUp gives
    // 0.5. Dividing as double avoids a whole-number division.
    if (engine::ui::Image* bar = _ImageProcessTime.Get())
      bar->SetFillAmount(static_cast<float>(static_cast<double>(seconds) / GameConfig::MaxTimeSpeedUp));
    SetText(_TextProcessTime, text_);
  }
  HandleStateSpeedUpTime.Raise(text_);
}

void UISpeedUpManager::RefreshLanguage() {
  using L = ApplicationLanguage;
  SetText(_DescriptionAddSeconds, StringExtensions::Format(L::Text_description_add_seconds, {std::to_string(GameConfig::TimeSpeedUp)}));
  SetText(_LabelFree, L::Text_label_free);
  SetText(_TextFree, L::Text_label_free);
  SetText(_LabelSpeedUp, L::Text_label_speed_up);
  // The factor the runners really go at.
  SetText(_DescriptionSpeedIn, StringExtensions::Format(L::Text_description_speed_in, {Factor(GameMovingManager::kSpeedUp)}));
}

// The centre of the diamond button in world space, or the origin when no button is linked.
engine::Vec3 UISpeedUpManager::GetPositionDiamonds() const {
  const engine::ui::RectTransform* b = _ButtonDiamonds.Get();
  return b ? HudSpace::ReferenceToWorld(b->GetWorldCenter()) : engine::Vec3{0, 0, 0};
}

// Goes through the manager rather than straight to DisableHub, which would hide the panel without
// the manager knowing.
void UISpeedUpManager::Close() {
  if (SpeedUpManager* m = SpeedUpManager::Instance()) m->DisableHud();
}
void UISpeedUpManager::FreeSpeedUp() {
  if (SpeedUpManager* m = SpeedUpManager::Instance()) m->FreeSpeedUp();
}
void UISpeedUpManager::BuySpeedUpDiamonds() {
  if (SpeedUpManager* m = SpeedUpManager::Instance()) m->BuySpeedUpDiamonds();
}
