/*
 * Turns an animation's keys at one instant into changes to a figure's pose. Sample walks the
 * timelines and hands each channel's value to a visitor: Replace pulls the pose towards it,
 * Relative adds its distance from a base pose. World matrices stay stale until
 * UpdateWorldTransforms runs, so it comes after the last animation. InitPose must have sized the
 * pose for the same data, because the other functions index its arrays unchecked.
 */
#include "engine/skeleton/SkeletonPose.h"

#include <algorithm>

namespace engine {
namespace {

// Index of the last key at or before `time` and the shaped progress towards the next key; false
// before the first key. After the last key the last value holds (progress 0).
template <class Key>
bool Locate(const std::vector<Key>& keys, float time, std::size_t& index, float& progress) {
  // Keys must be sorted by time. With keys at 0, 1 and 2, time 1 finds the key at 2 and steps back
  // to index 1; of keys with equal times the last counts.
  const auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
  // An empty list ends here too; index and progress are then unset and must not be read.
  if (next == keys.begin()) return false;
  index = static_cast<std::size_t>(next - keys.begin()) - 1;
  progress = 0;
  if (next != keys.end()) {
    const Key& a = keys[index];
    // upper_bound guarantees next->time > time >= a.time, so the span is positive.
    progress = CurveProgress(a.curve, (time - a.time) / (next->time - a.time));
  }
  return true;
}

// Past the last key both ends of the blend are that same key, which spares callers a bounds check.
template <class Key>
const Key& NextOr(const std::vector<Key>& keys, std::size_t index) {
  return index + 1 < keys.size() ? keys[index + 1] : keys[index];
}

// Sampled values of an animation at one instant, handed to a visitor per channel, so that the
// replace and the relative blend share one walk over the timelines.
template <class Visit>
void Sample(const SkeletonData& data, const AnimationData& animation, float time, bool attachments, Visit&& visit) {
  for (const BoneTimeline& tl : animation.bones) {
    const BoneData& setup = data.bones[static_cast<std::size_t>(tl.bone)];
    std::size_t i;
    float p;
    // Rotation and translation keys are offsets from the setup pose: setup 30 with keys 10 and 20
    // at progress 0.5 gives 45.
    if (Locate(tl.rotate, time, i, p))
      visit.Rotation(tl.bone, setup.rotation + Lerp(tl.rotate[i].angle, NextOr(tl.rotate, i).angle, p));
    if (Locate(tl.translate, time, i, p)) {
      const PairKey &a = tl.translate[i], &b = NextOr(tl.translate, i);
      visit.Translation(tl.bone, setup.x + Lerp(a.x, b.x, p), setup.y + Lerp(a.y, b.y, p));
    }
    // Scale keys are factors, so 1 keeps the setup scale: setup 2 with keys 1 and 1.5 at progress
    // 0.5 gives 2.5.
    if (Locate(tl.scale, time, i, p)) {
      const PairKey &a = tl.scale[i], &b = NextOr(tl.scale, i);
      visit.Scale(tl.bone, setup.scaleX * Lerp(a.x, b.x, p), setup.scaleY * Lerp(a.y, b.y, p));
    }
  }
  for (const SlotTimeline& tl : animation.slots) {
    std::size_t i;
    float p;
    if (Locate(tl.color, time, i, p)) visit.Colour(tl.slot, Color::Lerp(tl.color[i].color, NextOr(tl.color, i).color, p));
    // Attachments switch at their key and do not blend, so only the last key reached matters.
    if (attachments && !tl.attachment.empty()) {
      const auto next = std::upper_bound(tl.attachment.begin(), tl.attachment.end(), time,
                                         [](float t, const AttachmentKey& k) { return t < k.time; });
      if (next != tl.attachment.begin()) visit.Attachment(tl.slot, std::prev(next)->attachment);
    }
  }
}

float Towards(float current, float target, float alpha) { return current + (target - current) * alpha; }

// Each blend starts from what the pose holds now, so the order of animations counts: from 0, half
// towards 10 and then half towards 20 gives 12.5.
struct Replace {
  SkeletonPose& pose;
  float alpha;
  BonePose& Bone(int i) { return pose.bones[static_cast<std::size_t>(i)]; }
  void Rotation(int b, float v) { Bone(b).rotation = Towards(Bone(b).rotation, v, alpha); }
  void Translation(int b, float x, float y) {
    Bone(b).x = Towards(Bone(b).x, x, alpha);
    Bone(b).y = Towards(Bone(b).y, y, alpha);
  }
  void Scale(int b, float x, float y) {
    Bone(b).scaleX = Towards(Bone(b).scaleX, x, alpha);
    Bone(b).scaleY = Towards(Bone(b).scaleY, y, alpha);
  }
  void Colour(int s, Color c) {
    Color& cur = pose.slotColor[static_cast<std::size_t>(s)];
    cur = Color::Lerp(cur, c, alpha);
  }
  // An index has no midpoint, so it is taken whole whatever alpha is.
  void Attachment(int s, int a) { pose.slotAttachment[static_cast<std::size_t>(s)] = a; }
};

// With base 10, value 30 and alpha 0.25, this adds 5 to whatever the pose holds.
struct Relative {
  SkeletonPose& pose;
  float alpha;
  const SkeletonPose& base;
  BonePose& Bone(int i) { return pose.bones[static_cast<std::size_t>(i)]; }
  const BonePose& Base(int i) const { return base.bones[static_cast<std::size_t>(i)]; }
  void Rotation(int b, float v) { Bone(b).rotation += (v - Base(b).rotation) * alpha; }
  void Translation(int b, float x, float y) {
    Bone(b).x += (x - Base(b).x) * alpha;
    Bone(b).y += (y - Base(b).y) * alpha;
  }
  void Scale(int b, float x, float y) {
    Bone(b).scaleX += (x - Base(b).scaleX) * alpha;
    Bone(b).scaleY += (y - Base(b).scaleY) * alpha;
  }
  void Colour(int s, Color c) {
    Color& cur = pose.slotColor[static_cast<std::size_t>(s)];
    const Color& from = base.slotColor[static_cast<std::size_t>(s)];
    cur = {cur.r + (c.r - from.r) * alpha, cur.g + (c.g - from.g) * alpha, cur.b + (c.b - from.b) * alpha,
           cur.a + (c.a - from.a) * alpha};
  }
  // Sample's body calls this method, so it has to exist to compile, though ApplyAnimationRelative
  // turns attachments off.
  void Attachment(int, int) {}
};

}  // namespace

void InitPose(SkeletonPose& pose, const SkeletonData& data) {
  pose.bones.resize(data.bones.size());
  pose.world.resize(data.bones.size());
  pose.slotAttachment.resize(data.slots.size());
  pose.slotColor.resize(data.slots.size());
  SetToSetupPose(pose, data);
  UpdateWorldTransforms(pose, data);
}

void SetToSetupPose(SkeletonPose& pose, const SkeletonData& data) {
  for (std::size_t i = 0; i < data.bones.size(); ++i) {
    const BoneData& b = data.bones[i];
    pose.bones[i] = {b.x, b.y, b.rotation, b.scaleX, b.scaleY};
  }
  for (std::size_t i = 0; i < data.slots.size(); ++i) {
    pose.slotAttachment[i] = data.slots[i].attachment;
    pose.slotColor[i] = data.slots[i].color;
  }
}

void ApplyAnimation(SkeletonPose& pose, const SkeletonData& data, const AnimationData& animation, float time,
                    float alpha, bool attachments) {
  Sample(data, animation, time, attachments, Replace{pose, alpha});
}

void ApplyAnimationRelative(SkeletonPose& pose, const SkeletonData& data, const AnimationData& animation, float time,
                            float alpha, const SkeletonPose& base) {
  Sample(data, animation, time, false, Relative{pose, alpha, base});
}

void UpdateWorldTransforms(SkeletonPose& pose, const SkeletonData& data) {
  // One pass is enough only while each parent comes before its children in data.bones; a later
  // parent would still hold its old matrix. A negative parent marks a root.
  for (std::size_t i = 0; i < data.bones.size(); ++i) {
    const Affine2 local = BoneLocalMatrix(pose.bones[i]);
    const int parent = data.bones[i].parent;
    pose.world[i] = parent < 0 ? local : pose.world[static_cast<std::size_t>(parent)] * local;
  }
}

}  // namespace engine
