/*
 * Steps through a list of sprites by elapsed time, either looping or stopping back on the first
 * frame. With no frames, Play leaves the clip stopped.
 */
#include "game/track/SpriteClip.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

void SpriteClip::Show(int frame) {
  frame_ = frame;
  if (frames_.empty()) return;
  if (auto* r = gameObject().GetComponent<engine::SpriteRenderer>()) r->sprite = frames_[static_cast<std::size_t>(frame)];
}

void SpriteClip::Start() {
  if (loop_) Play();
}

void SpriteClip::Play() {
  playing_ = !frames_.empty();
  elapsed_ = 0;
  Show(0);
}

void SpriteClip::Stop() {
  playing_ = false;
  elapsed_ = 0;
  Show(0);
}

void SpriteClip::Update() {
  if (!playing_) return;
  elapsed_ += engine::Time::deltaTime();
  const int count = static_cast<int>(frames_.size());
  int next = frame_;
  // A long update can pass several frames: with 0.1 s frames, 0.25 s advances two and carries 0.05
  // s over.
  while (elapsed_ >= frame_seconds_) {
    elapsed_ -= frame_seconds_;
    ++next;
    if (next >= count) {
      if (!loop_) {
        Stop();
        return;
      }
      next = 0;
    }
  }
  if (next != frame_) Show(next);
}
