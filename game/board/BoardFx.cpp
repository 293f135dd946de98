/*
 * Animates the board's two effects from the frame's delta time. The sunshine restarts its age,
 * scale and opacity whenever it is enabled, so a reused object plays from the beginning.
 */
#include "game/board/BoardFx.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Ease.h"

void FxStarExp::Update() {
  transform().SetLocalRotation(transform().localRotation() - degreesPerSecond * engine::Time::deltaTime());
}

void FxSunshine::OnEnable() {
  age_ = 0;
  renderer_ = gameObject().GetComponent<engine::SpriteRenderer>();
  transform().SetLocalScale({0, 0, 1});
  if (renderer_) renderer_->color.a = 1;
}

void FxSunshine::Update() {
  age_ += engine::Time::deltaTime();
  // A duration of zero or less counts as finished at once, which avoids the division.
  const float t = seconds_ > 0 ? std::min(age_ / seconds_, 1.0f) : 1.0f;
  // Grows over the first third with a little overshoot, fades over the last half, turns all along.
  const float grow = scale_ * engine::EaseValue(engine::Ease::OutBack, std::min(t * 3, 1.0f));
  transform().SetLocalScale({grow, grow, 1});
  transform().SetLocalRotation(t * 90);
  // Opacity stays at 1 until t reaches 0.5, then falls evenly: 0.5 at t = 0.75, 0 at t = 1.
  if (renderer_) renderer_->color.a = t < 0.5f ? 1 : 1 - (t - 0.5f) * 2;
}
