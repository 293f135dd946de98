/*
 * Keeps the badge in step with the more-cash manager through two subscriptions, one for running or
 * not and one for the time text. Both last from OnEnable to OnDisable.
 */
#include "game/rewards/UIMoreCashHub.h"

#include "game/core/Helper.h"
#include "game/core/PlayerData.h"
#include "game/rewards/MoreCashManager.h"

void UIMoreCashHub::OnEnable() {
  OnDisable();  // shown again (or linked after it woke): never subscribed twice
  // Kept in members because OnDisable must hand back the same callbacks it registered.
  HandleStateMoreCashHub = MakeEventCallback([this](const EventPayload& p) { OnStateMoreCashHub(PayloadBool(p)); });
  HandleStateMoreCashTime = MakeEventCallback([this](const EventPayload& p) { OnUpdateTimeMoreCashHub(PayloadText(p)); });
  if (MoreCashManager* m = MoreCashManager::Instance()) {
    m->RegisterMoreCashHub(HandleStateMoreCashHub);
    m->RegisterMoreCashTime(HandleStateMoreCashTime);
  }
  // Sets the badge from the saved time and the current state, so it is right before the first
  // event and also without a manager.
  OnUpdateTimeMoreCashHub(Helper::ConvertToTime(PlayerData::TotalTimeMoreCash));
  OnStateMoreCashHub(MoreCashManager::IsEnableMoreCash());
}

void UIMoreCashHub::OnDisable() {
  // Empty until the first OnEnable has made the callbacks, so there is nothing to withdraw yet.
  if (!HandleStateMoreCashHub) return;
  if (MoreCashManager* m = MoreCashManager::Instance()) {
    m->UnRegisterMoreCashHub(HandleStateMoreCashHub);
    m->UnRegisterMoreCashTime(HandleStateMoreCashTime);
  }
}

void UIMoreCashHub::OnStateMoreCashHub(bool running) {
  if (engine::GameObject* time = _TransformTimeProcess.Get()) time->SetActive(running);
}

void UIMoreCashHub::OnUpdateTimeMoreCashHub(std::string_view text) {
  if (engine::ui::Text* t = _TextProcessTimeOnHud.Get()) t->SetText(text);
}
