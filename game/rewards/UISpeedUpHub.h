#pragma once
// The speed-up badge on the HUD's speed-up button: the plain button picture while no countdown
// runs, the running picture with the time left while one does (exactly one of the two shows).
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "game/core/EventPayload.h"

class UISpeedUpHub : public engine::Component {
 public:
  engine::Handle<engine::GameObject> _TransformTimeProcess, _TransformSpeedUpIcon;
  engine::Handle<engine::ui::Text> _TextProcessTimeOnHud;

  void OnStateSpeedUpHub(bool running);
  void OnUpdateTimeSpeedUpHub(std::string_view text);

  void OnEnable() override;
  void OnDisable() override;

 private:
  EventCallback HandleStateSpeedUpHub, HandleStateSpeedUpTime;
};
