/*
 * Swaps the delete house's picture between three door frames. Play opens the door ajar, SetHover
 * then switches between ajar and open, and Stop shuts it; hovering is ignored unless playing.
 */
#include "game/board/DeleteHouse.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/content/GameConfig.h"

void DeleteHouse::Awake() {
  renderer_ = gameObject().GetComponent<engine::SpriteRenderer>();
  Show(Closed);
}

void DeleteHouse::Show(Frame f) {
  frame_ = f;
  if (!renderer_) renderer_ = gameObject().GetComponent<engine::SpriteRenderer>();
  // A missing picture keeps the old one on screen, though frame_ has already changed.
  if (renderer_ && frames[f]) renderer_->sprite = frames[f];
}

void DeleteHouse::Play() {
  if (playing_) return;
  playing_ = true;
  Show(Ajar);
  // Finishes a punch still running, so the new one does not start from a half-changed scale.
  engine::Tweens::Complete(transform());
  engine::DOPunchScale(transform(), Vector::Vector3PunchScale, Durations::DurationShakeScale, 10, 1);
}

void DeleteHouse::Stop() {
  playing_ = false;
  Show(Closed);
}

void DeleteHouse::SetHover(bool over) {
  if (!playing_) return;
  const Frame wanted = over ? Open : Ajar;
  if (wanted != frame_) Show(wanted);
}
