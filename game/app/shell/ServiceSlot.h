#pragma once
// Finds "the one component that offers interface I" the way a singleton slot does: the first
// active one found in the loaded scenes is kept (weakly: it reads null once destroyed) until it
// goes away. Used to reach managers that live in other areas through a small interface (the ads
// manager, analytics) without depending on their classes.
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"

template <class I>
class ServiceSlot {
 public:
  static I* Find() {
    if (!owner_) {
      auto& sm = engine::SceneManager::Instance();
      I* found = sm.activeScene().template FindComponent<I>(false);
      if (!found) found = sm.persistentScene().template FindComponent<I>(false);
      owner_ = dynamic_cast<engine::Component*>(found);
      service_ = owner_ ? found : nullptr;
    }
    return owner_ ? service_ : nullptr;
  }

 private:
  static inline engine::Handle<engine::Component> owner_;
  static inline I* service_ = nullptr;
};
