#pragma once
// The changing part of one figure: each bone's local transform and figure-space matrix, and each
// slot's attachment and colour. Poses are built fresh every frame: setup pose, then the
// animations, then the world matrices. Once sized, nothing here allocates.
#include <vector>

#include "engine/core/Math.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

struct BonePose {
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;  // local to the parent bone
};

struct SkeletonPose {
  std::vector<BonePose> bones;
  std::vector<Affine2> world;          // bone to figure space (the figure's origin, y up)
  std::vector<int> slotAttachment;     // attachment name index per slot, -1 for none
  std::vector<Color> slotColor;
};

// Sizes the pose for `data` and puts it in the setup pose with its world matrices.
void InitPose(SkeletonPose& pose, const SkeletonData& data);
// Back to the setup pose (local values, attachments, colours; not the world matrices).
void SetToSetupPose(SkeletonPose& pose, const SkeletonData& data);

// Moves every channel that `animation` keys at `time` (seconds into the animation) towards the
// keyed value by `alpha`; 1 replaces. Before a timeline's first key the channel is left alone.
// With `attachments` false the attachment timelines are skipped.
void ApplyAnimation(SkeletonPose& pose, const SkeletonData& data, const AnimationData& animation, float time,
                    float alpha, bool attachments = true);
// Adds alpha * (keyed value - the channel's value in `base`) to every keyed channel: the half of a
// crossfade that fades the previous animation out over whatever the new one left. Attachments
// are not touched.
void ApplyAnimationRelative(SkeletonPose& pose, const SkeletonData& data, const AnimationData& animation, float time,
                            float alpha, const SkeletonPose& base);

// Figure-space matrices from the local values, parents first.
void UpdateWorldTransforms(SkeletonPose& pose, const SkeletonData& data);

inline Affine2 BoneLocalMatrix(const BonePose& b) { return Affine2::TRS({b.x, b.y}, b.rotation, {b.scaleX, b.scaleY}); }

}  // namespace engine
