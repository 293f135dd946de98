#pragma once
// A short authored motion clip that turns a node about z and flips it about its vertical axis
// (the x scale through 0 to -1 and back, as a coin turning over). Keys are eased in and out
// between each other. Play captures the node's scale; Stop (or the clip's end) puts the node
// back upright at that scale.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

struct SpinClipData {
  struct Key {
    float time = 0;   // seconds from the start
    float angle = 0;  // degrees about z
    float flip = 1;   // x scale factor: 1 front, -1 the back
  };
  std::vector<Key> keys;  // in rising time; the first at 0
  float length() const { return keys.empty() ? 0.0f : keys.back().time; }
  // The pose at `t` (clamped to the clip).
  Key Sample(float t) const;
};

class SpinClip : public engine::Component {
 public:
  explicit SpinClip(SpinClipData clip) : clip_(std::move(clip)) {}

  void Play();
  void Stop();
  bool isPlaying() const { return playing_; }
  float length() const { return clip_.length(); }
  const SpinClipData& clip() const { return clip_; }

  void Update() override;

 private:
  void Apply(const SpinClipData::Key& pose);
  SpinClipData clip_;
  engine::Vec3 base_scale_ = engine::Vec3::One();
  float elapsed_ = 0;
  bool playing_ = false;
};
