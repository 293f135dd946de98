/*
 * Keeps the badge in step with the speed-up manager: one subscription switches the pictures, the
 * other writes the time left. Both are renewed at each OnEnable and withdrawn at OnDisable.
 */
#include "game/rewards/UISpeedUpHub.h"

#include "game/core/Helper.h"
#include "game/core/PlayerData.h"
#include "game/rewards/SpeedUpManager.h"

void UISpeedUpHub::OnEnable() {
  OnDisable();  // shown again (or linked after it woke): never subscribed twice
  // Stored so that OnDisable can withdraw these same callbacks; both capture this, so they must
  // not stay registered after the badge is gone.
  HandleStateSpeedUpHub = MakeEventCallback([this](const EventPayload& p) { OnStateSpeedUpHub(PayloadBool(p)); });
  HandleStateSpeedUpTime = MakeEventCallback([this](const EventPayload& p) { OnUpdateTimeSpeedUpHub(PayloadText(p)); });
  if (SpeedUpManager* m = SpeedUpManager::InstanceAwake()) {
    m->RegisterSpeedUpHub(HandleStateSpeedUpHub);
    m->RegisterSpeedUpTime(HandleStateSpeedUpTime);
  }
  // Events tell only of changes to come, so the present time and state are applied by hand.
  OnUpdateTimeSpeedUpHub(Helper::ConvertToTime(PlayerData::TotalTimeSpeedUp));
  OnStateSpeedUpHub(SpeedUpManager::IsEnableSpeedUp());
}

void UISpeedUpHub::OnDisable() {
  if (!HandleStateSpeedUpHub) return;
  if (SpeedUpManager* m = SpeedUpManager::Instance()) {
    m->UnRegisterSpeedUpHub(HandleStateSpeedUpHub);
    m->UnRegisterSpeedUpTime(HandleStateSpeedUpTime);
  }
}

void UISpeedUpHub::OnStateSpeedUpHub(bool running) {
  if (engine::GameObject* icon = _TransformSpeedUpIcon.Get()) icon->SetActive(!running);
  if (engine::GameObject* time = _TransformTimeProcess.Get()) time->SetActive(running);
}

void UISpeedUpHub::OnUpdateTimeSpeedUpHub(std::string_view text) {
  if (engine::ui::Text* t = _TextProcessTimeOnHud.Get()) t->SetText(text);
}
