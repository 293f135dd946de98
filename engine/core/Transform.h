#pragma once
// Position, rotation (degrees about the view axis) and scale of a GameObject, relative to its
// parent. The hierarchy itself is owned by the GameObjects; a Transform only points up.
#include <cstddef>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }
  Transform* parent() const { return parent_; }
  // Moves this object under another one (nullptr: to the scene root). With worldPositionStays the
  // world position, rotation and scale are kept; otherwise the local values are.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  std::size_t childCount() const;
  Transform& GetChild(std::size_t index) const;
  bool IsChildOf(const Transform& ancestor) const;

  Vec3 localPosition() const { return local_position_; }
  void SetLocalPosition(Vec3 p) { local_position_ = p; }
  float localRotation() const { return local_rotation_; }
  void SetLocalRotation(float degrees) { local_rotation_ = degrees; }
  Vec3 localScale() const { return local_scale_; }
  void SetLocalScale(Vec3 s) { local_scale_ = s; }

  Vec3 position() const;
  void SetPosition(Vec3 world);
  float rotation() const;
  void SetRotation(float worldDegrees);
  Vec3 lossyScale() const;

  Affine2 LocalMatrix() const;
  Affine2 WorldMatrix() const;
  Vec2 TransformPoint(Vec2 local) const { return WorldMatrix().Apply(local); }
  Vec2 InverseTransformPoint(Vec2 world) const { return WorldMatrix().Inverse().Apply(world); }

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* owner_;
  Transform* parent_ = nullptr;
  Vec3 local_position_{};
  float local_rotation_ = 0;
  Vec3 local_scale_ = Vec3::One();
};

}  // namespace engine
