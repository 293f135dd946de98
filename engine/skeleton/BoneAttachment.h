#pragma once
// A picture that follows one bone of a skeletal figure: hats, glasses, anything worn. The
// picture's centre sits on the bone's world position (plus `offset`, in the bone's own space),
// turned, scaled and mirrored with the bone, at the picture's own size in reference pixels times
// the figure's scale. It is drawn just after its figure, with the figure's sorting, tint and
// visibility, so it covers that figure and nothing drawn later.
//
// Put it on the figure's object after the SkeletonAnimation (or on any object whose LateUpdate
// runs after the figure's): components draw in the order they were added.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace engine {

class BoneAttachment : public Component {
 public:
  // `figure` null: the SkeletonAnimation on this object, looked up when first drawn.
  explicit BoneAttachment(std::string_view bone, Handle<SkeletonAnimation> figure = nullptr);

  const Sprite* sprite = nullptr;  // nothing drawn without one
  Vec2 offset;                     // reference pixels in the bone's space
  Color color = Color::White();    // multiplied with the figure's tint
  bool visible = true;

  BoneAttachment& SetSprite(const Sprite* s) {
    sprite = s;
    return *this;
  }
  // Follows another figure (a cat moving between its two figure sets); the bone keeps its name.
  void SetFigure(Handle<SkeletonAnimation> figure) { figure_ = figure; }
  SkeletonAnimation* figure() const;
  const std::string& bone() const { return bone_; }

  // Sprite-local (world units, pivot at the origin) to world for the given bone matrix.
  static Affine2 Matrix(const Affine2& boneWorld, const Sprite& sprite, Vec2 offset);

  // Submits the picture through the skeleton render hooks; LateUpdate does this every frame.
  void Draw();
  void LateUpdate() override { Draw(); }

 private:
  std::string bone_;
  mutable Handle<SkeletonAnimation> figure_;
  // The bone's index in the figure data it was looked up in (-1: that data has no such bone).
  const SkeletonData* bone_data_ = nullptr;
  int bone_index_ = -1;
};

}  // namespace engine
