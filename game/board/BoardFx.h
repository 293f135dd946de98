#pragma once
// The board's two pooled effects: the experience star (spins while it flies to the experience
// counter; the board moves it) and the merge sunshine (grows, turns and fades, then goes back to
// its pool by itself).
#include "engine/core/Component.h"

namespace engine {
class SpriteRenderer;
}

class FxStarExp : public engine::Component {
 public:
  float degreesPerSecond = 360;
  void Update() override;
};

class FxSunshine : public engine::Component {
 public:
  // `scale`: the picture's scale at full size.
  FxSunshine(float seconds, float scale) : seconds_(seconds), scale_(scale) {}
  void OnEnable() override;
  void Update() override;

 private:
  float seconds_, scale_;
  float age_ = 0;
  engine::SpriteRenderer* renderer_ = nullptr;
};
