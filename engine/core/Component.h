#pragma once
// Behaviour attached to a GameObject. The engine calls, per component: Awake once when its object
// first becomes active, OnEnable each time it becomes active and enabled, Start once before its
// first Update, then Update and LateUpdate every frame while active and enabled, OnDisable when it
// stops being so, OnDestroy once at the end of the frame it was destroyed in, and
// OnApplicationPause when the app goes to or comes back from the background.
#include "engine/core/Handle.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
 public:
  ~Component() override = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool destroyPending() const { return destroy_pending_; }
  // Removes this component at the end of the frame.
  void Destroy();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The base versions note that the component has none of its own, and are not called again.
  virtual void Update() { no_update_ = true; }
  virtual void LateUpdate() { no_late_update_ = true; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enable_called_ = false;  // OnEnable ran and OnDisable has not yet
  bool destroy_pending_ = false;
  bool no_update_ = false, no_late_update_ = false;
};

}  // namespace engine
