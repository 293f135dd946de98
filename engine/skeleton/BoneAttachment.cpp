#include "engine/skeleton/BoneAttachment.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/RenderContext.h"
#include "engine/skeleton/SkeletonDraw.h"

namespace engine {

BoneAttachment::BoneAttachment(std::string_view bone, Handle<SkeletonAnimation> figure)
    : bone_(bone), figure_(figure) {}

SkeletonAnimation* BoneAttachment::figure() const {
  if (!figure_) figure_ = gameObject().GetComponent<SkeletonAnimation>();
  return figure_.Get();
}

Affine2 BoneAttachment::Matrix(const Affine2& boneWorld, const Sprite& sprite, Vec2 offset) {
  // Bone space is in reference pixels, sprite-local space in world units of 100 of them; the
  // sprite's pivot is its origin, so the shift puts the picture's centre on the bone.
  const float k = RenderContext::kPixelsPerUnit;
  const Affine2 fit{k, 0, 0, k, offset.x + (sprite.pivot.x - 0.5f) * sprite.size.x * k,
                    offset.y + (sprite.pivot.y - 0.5f) * sprite.size.y * k};
  return boneWorld * fit;
}

void BoneAttachment::Draw() {
  const DrawSubmit submit = GetSkeletonRenderHooks().submit;
  SkeletonAnimation* fig = figure();
  if (!submit || !visible || !sprite || !fig || !fig->visible()) return;
  if (bone_data_ != &fig->data()) {
    bone_data_ = &fig->data();
    bone_index_ = fig->FindBone(bone_);
    if (bone_index_ < 0) Log::Error(fig->data().source + ": no bone \"" + bone_ + "\" to attach a picture to");
  }
  if (bone_index_ < 0) return;
  DrawItem item;
  item.sprite = sprite;
  item.world = Matrix(fig->BoneWorldMatrix(bone_index_), *sprite, offset);
  item.color = fig->color() * color;
  if (item.color.a <= 0) return;
  item.sortingLayer = fig->sortingLayer();
  item.sortingOrder = fig->sortingOrder();
  submit(item);
}

}  // namespace engine
