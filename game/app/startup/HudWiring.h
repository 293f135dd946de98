#pragma once
// Connects the HUD with the managers around it: the HUD's links (HudLinks) go to the board and
// the other managers through their single-instance slots, each doing nothing while its manager
// is absent, and the board's hooks into the HUD (the experience counter, experience, effects)
// come here. Set when the HUD wakes, cleared when it goes.
#include "engine/core/Component.h"

class HudWiring : public engine::Component {
 public:
  void Awake() override;
  void OnDestroy() override;
};
