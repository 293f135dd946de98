#pragma once
// Base of every manager: the first live copy of T takes the class-wide slot, later copies destroy
// themselves, and persistent copies survive scene changes.
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"

template <class T>
class Singleton : public engine::Component {
 public:
  // The registered copy, or null (also once it has been destroyed).
  static T* Instance() { return slot_.Get(); }
  // Like Instance(), but fills an empty slot by searching the loaded scenes for an active T.
  static T* InstanceAwake() {
    if (!slot_) {
      auto& sm = engine::SceneManager::Instance();
      T* found = sm.activeScene().template FindComponent<T>(false);
      if (!found) found = sm.persistentScene().template FindComponent<T>(false);
      slot_ = found;
    }
    return slot_.Get();
  }

  bool _IsPersistent = false;

 protected:
  // Managers that override Awake/OnDestroy call these first.
  void Awake() override { SingletonAwake(); }
  void OnDestroy() override { SingletonDestroy(); }

  // Returns false when this copy is a duplicate and is going away.
  bool SingletonAwake() {
    T* self = static_cast<T*>(this);
    if (slot_ && slot_.Get() != self) {
      duplicate_ = true;
      gameObject().Destroy();
      return false;
    }
    if (!slot_) slot_ = self;
    if (_IsPersistent) engine::SceneManager::Instance().DontDestroyOnLoad(slot_->gameObject());
    return true;
  }
  void SingletonDestroy() {
    if (!duplicate_ && !_IsPersistent && slot_.Get() == static_cast<T*>(this)) slot_.Reset();
  }
  bool isDuplicate() const { return duplicate_; }

 private:
  static inline engine::Handle<T> slot_;
  bool duplicate_ = false;
};
