#pragma once
// A node of the scene: a name, an active flag, a Transform, components and children, all owned.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class GameObject : public Object {
 public:
  // Creates an object in the active scene, under `parent` when given.
  static GameObject& Create(std::string name, Transform* parent = nullptr);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene* scene() const { return scene_; }

  bool activeSelf() const { return active_self_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  // Takes effect at the end of the frame: OnDisable, OnDestroy, then the object and its children
  // are gone and every handle to them reads null.
  void Destroy();
  bool destroyPending() const { return destroy_pending_; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    Attach(std::move(owned));
    return ref;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroy_pending_) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children_)
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroy_pending_) out.push_back(t);
    for (const auto& child : children_) child->GetComponentsInChildren(out, includeInactive);
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  GameObject* FindChild(std::string_view name) const;  // direct children only

 private:
  friend class Scene;
  friend class Transform;
  friend class Component;
  GameObject(std::string name, Scene& scene);
  void Attach(std::unique_ptr<Component> component);
  void PropagateActivation(bool nowActive);
  void RunUpdate();
  void RunLateUpdate();
  void RunPause(bool paused);
  void CollectDestroyed(std::vector<std::unique_ptr<GameObject>>& out);
  void ReleaseDestroyedComponents();
  void NotifyDestroy();
  void MoveToScene(Scene& scene);

  std::string name_;
  Transform transform_;
  Scene* scene_;
  bool active_self_ = true;
  bool destroy_pending_ = false;
  // Until a component is added: every component has started and has no Update of its own / none
  // has a LateUpdate of its own, so the frame's passes skip this object's components.
  bool updates_idle_ = false, late_updates_idle_ = false;
  // The same for this object and every active object below it, so a pass skips the branch; until
  // a component is added below, an object joins it or one in it is switched on (WakePasses).
  bool branch_updates_idle_ = false, branch_late_updates_idle_ = false;
  unsigned wakes_ = 0;  // WakePasses calls that reached this object, to spot one during its pass
  void WakePasses();
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<GameObject>> children_;
};

// Convenience for components of a destroyed-or-alive object.
template <class T>
Handle<T> HandleOf(T* object) { return Handle<T>(object); }

}  // namespace engine
