#pragma once
// The more-cash badge on the HUD's more-cash button: the time left, shown while a countdown runs.
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "game/core/EventPayload.h"

class UIMoreCashHub : public engine::Component {
 public:
  engine::Handle<engine::GameObject> _TransformTimeProcess;
  engine::Handle<engine::ui::Text> _TextProcessTimeOnHud;

  void OnStateMoreCashHub(bool running);
  void OnUpdateTimeMoreCashHub(std::string_view text);

  void OnEnable() override;
  void OnDisable() override;

 private:
  EventCallback HandleStateMoreCashHub, HandleStateMoreCashTime;
};
