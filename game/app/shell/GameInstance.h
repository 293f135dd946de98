#pragma once
// The first scene's guide: when it starts it sends the game on to its scene through the loading
// screen.
#include "engine/core/Component.h"
#include "game/app/shell/SceneEnums.h"

class GameInstance : public engine::Component {
 public:
  explicit GameInstance(SceneEnums::SceneID scene = SceneEnums::SceneID::SceneDev) : sceneID(scene) {}
  SceneEnums::SceneID sceneID;
  void Start() override;
};
