/*
 * Plays timed poses on a node, easing between neighbouring keys and writing rotation and scale on
 * each update until the last key's time is reached.
 */
#include "game/economy/SpinClip.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

SpinClipData::Key SpinClipData::Sample(float t) const {
  if (keys.empty()) return {};
  if (t <= keys.front().time) return keys.front();
  for (std::size_t i = 1; i < keys.size(); ++i) {
    const Key& a = keys[i - 1];
    const Key& b = keys[i];
    if (t > b.time) continue;
    const float span = b.time - a.time;
    float u = span > 0 ? (t - a.time) / span : 1.0f;
    // For example, u = 0.25 becomes 0.0625 * 2.5 = 0.156.
    u = u * u * (3 - 2 * u);  // eased in and out, so the keys read as poses
    return {t, a.angle + (b.angle - a.angle) * u, a.flip + (b.flip - a.flip) * u};
  }
  return keys.back();
}

void SpinClip::Play() {
  // The scale is captured only when idle: a replay halfway through a flip would otherwise take the
  // squeezed or mirrored x scale as the new base.
  if (!playing_) base_scale_ = transform().localScale();
  playing_ = true;
  elapsed_ = 0;
  Apply(clip_.Sample(0));
}

void SpinClip::Stop() {
  if (!playing_) return;
  playing_ = false;
  transform().SetLocalRotation(0);
  transform().SetLocalScale(base_scale_);
}

void SpinClip::Update() {
  if (!playing_) return;
  elapsed_ += engine::Time::deltaTime();
  if (elapsed_ >= clip_.length()) {
    Stop();
    return;
  }
  Apply(clip_.Sample(elapsed_));
}

void SpinClip::Apply(const SpinClipData::Key& pose) {
  transform().SetLocalRotation(pose.angle);
  transform().SetLocalScale({base_scale_.x * pose.flip, base_scale_.y, base_scale_.z});
}
