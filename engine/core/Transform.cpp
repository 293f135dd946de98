/*
 * Converts between local and world placement by walking the parent pointers on every call; nothing
 * is cached, so a change to an ancestor counts at once. x and y go through 2D matrices, while z
 * and rotation are summed and scale is multiplied up the chain. Reparenting also moves the owning
 * pointer between child lists or scene roots, so that ownership and the upward pointer stay in
 * step.
 */
#include "engine/core/Transform.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

Affine2 Transform::LocalMatrix() const {
  return Affine2::TRS(local_position_.xy(), local_rotation_, {local_scale_.x, local_scale_.y});
}

Affine2 Transform::WorldMatrix() const {
  Affine2 m = LocalMatrix();
  // Ancestors multiply from the left, so a point meets this object's own matrix first and the
  // root's last.
  for (const Transform* p = parent_; p; p = p->parent_) m = p->LocalMatrix() * m;
  return m;
}

Vec3 Transform::position() const {
  float z = local_position_.z;
  for (const Transform* p = parent_; p; p = p->parent_) z += p->local_position_.z;
  const Vec2 xy = parent_ ? parent_->WorldMatrix().Apply(local_position_.xy()) : local_position_.xy();
  return {xy.x, xy.y, z};
}

void Transform::SetPosition(Vec3 world) {
  if (!parent_) {
    local_position_ = world;
    return;
  }
  const Vec3 parent_world = parent_->position();
  const Vec2 xy = parent_->WorldMatrix().Inverse().Apply(world.xy());
  local_position_ = {xy.x, xy.y, world.z - parent_world.z};
}

float Transform::rotation() const {
  float r = local_rotation_;
  for (const Transform* p = parent_; p; p = p->parent_) r += p->local_rotation_;
  return r;
}

void Transform::SetRotation(float worldDegrees) {
  local_rotation_ = worldDegrees - (parent_ ? parent_->rotation() : 0.0f);
}

Vec3 Transform::lossyScale() const {
  Vec3 s = local_scale_;
  for (const Transform* p = parent_; p; p = p->parent_) s = {s.x * p->local_scale_.x, s.y * p->local_scale_.y, s.z * p->local_scale_.z};
  return s;
}

std::size_t Transform::childCount() const { return owner_->children_.size(); }

Transform& Transform::GetChild(std::size_t index) const {
  if (index >= owner_->children_.size()) throw std::out_of_range("Transform::GetChild: no child " + std::to_string(index));
  return owner_->children_[index]->transform_;
}

// An object counts as its own child here; SetParent relies on that to refuse an object as its own
// parent.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
  GameObject& self = *owner_;
  // Read before any link changes, since these values are worked out through the old parents.
  const Vec3 world_pos = position();
  const float world_rot = rotation();
  const Vec3 world_scale = lossyScale();
  const bool was_active = self.activeInHierarchy();

  std::unique_ptr<GameObject> owned;
  if (parent_) {
    auto& siblings = parent_->owner_->children_;
    for (auto it = siblings.begin(); it != siblings.end(); ++it)
      if (it->get() == &self) {
        owned = std::move(*it);
        siblings.erase(it);
        break;
      }
  } else {
    owned = self.scene_->ReleaseRoot(self);
  }
  if (!owned) return;

  if (parent) {
    if (parent->owner_->scene_ != self.scene_) self.MoveToScene(*parent->owner_->scene_);
    parent->owner_->children_.push_back(std::move(owned));
  } else {
    self.scene_->AdoptRoot(std::move(owned));
  }
  parent_ = parent;
  self.WakePasses();
  SceneManager::Instance().NoteStructureChange();

  if (worldPositionStays) {
    SetPosition(world_pos);
    SetRotation(world_rot);
    const Vec3 ps = parent ? parent->lossyScale() : Vec3::One();
    // Divides the parent's scale out per axis: world scale 2 under a parent of 4 stores 0.5. A
    // parent scale of 0 cannot be divided out, so that axis becomes 0.
    local_scale_ = {ps.x ? world_scale.x / ps.x : 0, ps.y ? world_scale.y / ps.y : 0, ps.z ? world_scale.z / ps.z : 0};
  }
  // Comes last, so the links and the placement are final when the activation change spreads.
  const bool now_active = self.activeInHierarchy();
  if (was_active != now_active) self.PropagateActivation(now_active);
}

}  // namespace engine
