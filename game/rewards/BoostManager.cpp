/*
 * Opens and closes the boost shop and hands refreshes and purchases on to its rows. Opening works
 * out the payouts, then sets the buttons and texts; a diamond change while it is open updates the
 * buttons alone. The board takes no touches between EnableHud and DisableHud, and IsEnable keeps
 * those two paired.
 */
#include "game/rewards/BoostManager.h"

#include "game/app/language/ApplicationLanguage.h"
#include "game/app/shell/ApplicationManager.h"
#include "game/app/sound/SoundManagerExtension.h"
#include "game/board/GameManager.h"
#include "game/core/ActionManagerExtension.h"

void BoostManager::Awake() {
  // A duplicate leaves before it subscribes, which is why OnDestroy skips the removal for one.
  if (!SingletonAwake()) return;
  on_diamonds_ = MakeEventCallback([this](const EventPayload&) {
    if (IsEnable) RefreshInteract();
  });
  ActionManagerExtension::RegisterActionEvent(this, ActionEnums::ActionID::RefreshUIDiamonds, on_diamonds_);
}

void BoostManager::OnDestroy() {
  if (!isDuplicate()) ActionManagerExtension::RemoveActionEvent(this, ActionEnums::ActionID::RefreshUIDiamonds, on_diamonds_);
  SingletonDestroy();
}

void BoostManager::RefreshBoost() {
  for (const engine::Handle<BoostProperty>& row : boost_properties)
    if (BoostProperty* r = row.Get()) r->RefreshCash();
  RefreshInteract();
}

void BoostManager::RefreshInteract() {
  for (const engine::Handle<BoostProperty>& row : boost_properties)
    if (BoostProperty* r = row.Get()) r->RefreshInteract();
}

void BoostManager::RefreshLanguage() {
  if (engine::ui::Text* t = label_title.Get()) t->SetText(ApplicationLanguage::Text_label_booster);
  if (engine::ui::Text* t = label_description.Get()) t->SetText(ApplicationLanguage::Text_description_time_jump);
  for (const engine::Handle<BoostProperty>& row : boost_properties)
    if (BoostProperty* r = row.Get()) r->RefreshLanguage();
}

void BoostManager::EnableHud() {
  if (ApplicationManager* app = ApplicationManager::InstanceAwake()) app->SetDialog(this);
  if (engine::ui::RectTransform* hub = transform_hub.Get()) hub->gameObject().SetActive(true);
  if (GameManager* board = GameManager::InstanceAwake()) board->DisableTouch();
  IsEnable = true;
  RefreshBoost();
  RefreshLanguage();
}

void BoostManager::DisableHud() {
  // A second close must change nothing, or it would give the board its touch back under a dialog
  // opened in between.
  if (!IsEnable) return;
  if (GameManager* board = GameManager::InstanceAwake()) board->EnableTouch();
  if (engine::ui::RectTransform* hub = transform_hub.Get()) hub->gameObject().SetActive(false);
  if (ApplicationManager* app = ApplicationManager::InstanceAwake()) app->UnSetDialog(this);
  IsEnable = false;
}

void BoostManager::InteractClose() {
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton);
  DisableHud();
}

void BoostManager::InteractBuy(int index) {
  // The size is cast to int to keep the comparison signed. An index outside the list, or a row
  // that is gone, buys nothing.
  if (index < 0 || index >= static_cast<int>(boost_properties.size())) return;
  if (BoostProperty* row = boost_properties[static_cast<std::size_t>(index)].Get()) row->InteractBuy();
}
