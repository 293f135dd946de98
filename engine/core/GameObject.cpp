/*
 * Drives the component callbacks down a tree of objects: switching on and off, the two per-frame
 * passes, pause and destruction. Activation and enabling run their callbacks on the spot, while
 * destroying only sets marks that a later sweep collects. The two passes cache which branches have
 * nothing to run, and WakePasses clears those caches upward when new work may have appeared.
 * Callbacks can change the tree while it is being walked, so the loops that run them go by index
 * and state is tested again afterwards.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(std::string name, Scene& scene) : name_(std::move(name)), transform_(*this), scene_(&scene) {
  SceneManager::Instance().NoteStructureChange();
}

GameObject::~GameObject() { SceneManager::Instance().NoteStructureChange(); }

GameObject& GameObject::Create(std::string name, Transform* parent) {
  Scene& scene = parent ? *parent->gameObject().scene() : SceneManager::Instance().activeScene();
  return scene.CreateObject(std::move(name), parent);
}

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (!t->gameObject().active_self_) return false;
  return true;
}

// Callbacks run only if the state in the hierarchy flips. Switching on a child under an inactive
// parent just records the flag, and the parent's own activation reaches the child later.
void GameObject::SetActive(bool active) {
  if (active == active_self_) return;
  const bool was = activeInHierarchy();
  active_self_ = active;
  // A parent's cache counts an inactive child as idle, so switching one on has to clear the caches
  // above it.
  if (active) WakePasses();
  const bool now = activeInHierarchy();
  if (was != now) PropagateActivation(now);
}

void GameObject::PropagateActivation(bool nowActive) {
  // Reading the size and the element anew on each turn lets a callback add components, which may
  // reallocate the vector.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->destroy_pending_) continue;
    if (nowActive) {
      if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
      }
      // Awake may have switched the object off, or off and on again so that OnEnable has already
      // run; hence the fresh checks.
      if (c->enabled_ && !c->enable_called_ && active_self_) {
        // Set before the call, so that SetEnabled(false) inside OnEnable finds it set and runs
        // OnDisable.
        c->enable_called_ = true;
        c->OnEnable();
      }
    } else if (c->enable_called_) {
      c->enable_called_ = false;
      c->OnDisable();
    }
  }
  for (std::size_t i = 0; i < children_.size(); ++i)
    if (children_[i]->active_self_) children_[i]->PropagateActivation(nowActive);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->owner_ = this;
  components_.push_back(std::move(component));
  updates_idle_ = late_updates_idle_ = false;
  WakePasses();
  SceneManager::Instance().NoteStructureChange();
  // On an inactive object Awake waits until PropagateActivation reaches it.
  if (!activeInHierarchy()) return;
  c->awoken_ = true;
  c->Awake();
  if (c->enabled_ && !c->enable_called_ && !c->destroy_pending_ && activeInHierarchy()) {
    c->enable_called_ = true;
    c->OnEnable();
  }
}

void GameObject::Destroy() {
  if (destroy_pending_) return;
  destroy_pending_ = true;
  // FlushDestroyed does nothing while this flag is clear, so a mark on the object alone would not
  // be collected.
  scene_->has_pending_destroy_ = true;
}

GameObject* GameObject::FindChild(std::string_view name) const {
  for (const auto& child : children_)
    if (child->name_ == name) return child.get();
  return nullptr;
}

// Clears the caches all the way to the root, because a pass turns back at the first idle branch on
// its way down. The count tells a pass already under way that its result is out of date.
void GameObject::WakePasses() {
  for (GameObject* o = this; o; o = o->transform_.parent() ? &o->transform_.parent()->gameObject() : nullptr) {
    o->branch_updates_idle_ = o->branch_late_updates_idle_ = false;
    ++o->wakes_;
  }
}

// Starts and updates the components, then the children, and works out whether the next pass can
// skip them. Take a lone component without its own Update: the first pass runs Start and the base
// Update, which sets no_update_, so idle stays true and the next pass returns at once.
void GameObject::RunUpdate() {
  if (branch_updates_idle_) return;
  const unsigned wakes = wakes_;
  bool idle = true;
  std::size_t n = 0;
  for (; !updates_idle_ && n < components_.size() && active_self_; ++n) {
    Component* c = components_[n].get();
    if (c->enabled_ && c->awoken_ && !c->destroy_pending_) {
      if (!c->started_) {
        c->started_ = true;
        c->Start();
      }
      if (c->enabled_ && !c->destroy_pending_ && active_self_ && !c->no_update_) c->Update();
    }
    // A component that has not started, perhaps because it is disabled, keeps the object busy.
    // That is why SetEnabled can do without WakePasses.
    idle = idle && c->started_ && c->no_update_;
  }
  if (!updates_idle_ && n == components_.size()) updates_idle_ = idle;
  bool branch = updates_idle_;
  std::size_t i = 0;
  for (; i < children_.size() && active_self_; ++i) {
    GameObject& child = *children_[i];
    if (child.active_self_) child.RunUpdate();
    branch = branch && (!child.active_self_ || child.branch_updates_idle_);
  }
  // Cached only after a complete walk with no wake in between; otherwise a component added by a
  // callback could be skipped from the next frame on.
  if (i == children_.size() && active_self_ && wakes == wakes_) branch_updates_idle_ = branch;
}

void GameObject::RunLateUpdate() {
  if (branch_late_updates_idle_) return;
  const unsigned wakes = wakes_;
  bool idle = true;
  std::size_t n = 0;
  for (; !late_updates_idle_ && n < components_.size() && active_self_; ++n) {
    Component* c = components_[n].get();
    if (c->enabled_ && c->started_ && !c->destroy_pending_ && !c->no_late_update_) c->LateUpdate();
    // No test of started_ is needed, since the flag is set by the base LateUpdate, which this pass
    // calls only after Start.
    idle = idle && c->no_late_update_;
  }
  if (!late_updates_idle_ && n == components_.size()) late_updates_idle_ = idle;
  bool branch = late_updates_idle_;
  std::size_t i = 0;
  for (; i < children_.size() && active_self_; ++i) {
    GameObject& child = *children_[i];
    if (child.active_self_) child.RunLateUpdate();
    branch = branch && (!child.active_self_ || child.branch_late_updates_idle_);
  }
  if (i == children_.size() && active_self_ && wakes == wakes_) branch_late_updates_idle_ = branch;
}

// Reaches inactive objects and disabled components too, provided Awake has run.
void GameObject::RunPause(bool paused) {
  for (std::size_t i = 0; i < components_.size(); ++i)
    if (components_[i]->awoken_ && !components_[i]->destroy_pending_) components_[i]->OnApplicationPause(paused);
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->RunPause(paused);
}

void GameObject::NotifyDestroy() {
  // OnDisable goes to all components first, so none of them sees a sibling's OnDestroy while still
  // enabled.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->enable_called_) {
      c->enable_called_ = false;
      c->OnDisable();
    }
  }
  for (std::size_t i = 0; i < components_.size(); ++i)
    if (components_[i]->awoken_) components_[i]->OnDestroy();
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->NotifyDestroy();
}

void GameObject::ReleaseDestroyedComponents() {
  for (std::size_t i = 0; i < components_.size();) {
    Component* c = components_[i].get();
    if (!c->destroy_pending_) {
      ++i;
      continue;
    }
    if (c->enable_called_) {
      c->enable_called_ = false;
      c->OnDisable();
    }
    if (c->awoken_) c->OnDestroy();
    // The next component slides into slot i, so i is not advanced.
    components_.erase(components_.begin() + static_cast<std::ptrdiff_t>(i));
    SceneManager::Instance().NoteStructureChange();
  }
}

void GameObject::CollectDestroyed(std::vector<std::unique_ptr<GameObject>>& out) {
  ReleaseDestroyedComponents();
  for (std::size_t i = 0; i < children_.size();) {
    if (children_[i]->destroy_pending_) {
      // The subtree leaves whole with its root, so marks further down need no collecting of their
      // own.
      out.push_back(std::move(children_[i]));
      children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(i));
      SceneManager::Instance().NoteStructureChange();
    } else {
      children_[i]->CollectDestroyed(out);
      ++i;
    }
  }
}

void GameObject::MoveToScene(Scene& scene) {
  scene_ = &scene;
  for (auto& child : children_) child->MoveToScene(scene);
}

Transform& Component::transform() const { return owner_->transform(); }

bool Component::isActiveAndEnabled() const { return enabled_ && !destroy_pending_ && owner_->activeInHierarchy(); }

void Component::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  // While the object is inactive only the flag changes; PropagateActivation reads it later.
  if (!owner_->activeInHierarchy() || destroy_pending_) return;
  if (enabled && !enable_called_) {
    enable_called_ = true;
    OnEnable();
  } else if (!enabled && enable_called_) {
    enable_called_ = false;
    OnDisable();
  }
}

void Component::Destroy() {
  if (destroy_pending_) return;
  destroy_pending_ = true;
  owner_->scene_->has_pending_destroy_ = true;
}

}  // namespace engine
