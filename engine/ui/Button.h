#pragma once
// A tappable widget. A press that lands on it (on any graphic of its branch) is taken by the
// interface; onClick runs when that press is released over the same button, it is still
// interactable, and its object still exists. While held over it the branch is drawn at
// pressedScale; when not interactable (itself or through a CanvasGroup above it) the branch is
// drawn with disabledTint. A press released over a button that is switched off itself (not
// through a group above it) runs onRefused, so that it can say why it does nothing.
// `name` publishes it to scripts as button:NAME (see ButtonRegistry.h).
#include <functional>
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

class EventSystem;

class Button : public Component {
 public:
  std::string name;
  bool interactable = true;
  std::function<void()> onClick;
  std::function<void()> onRefused;
  float pressedScale = 0.92f;
  // Faded and greyed, the same on every colour of button (a darkening turned orange brown).
  Color disabledTint{0.8f, 0.8f, 0.8f, 0.5f};

  Button& SetName(std::string n) {
    name = std::move(n);
    return *this;
  }
  Button& SetInteractable(bool on) {
    interactable = on;
    return *this;
  }
  Button& OnClick(std::function<void()> callback) {
    onClick = std::move(callback);
    return *this;
  }
  Button& OnRefused(std::function<void()> callback) {
    onRefused = std::move(callback);
    return *this;
  }

  // Held down over it now.
  bool pressed() const { return pressed_; }
  // Interactable itself, enabled, and not switched off by a CanvasGroup above it.
  bool IsInteractableInHierarchy() const;
  // Switched off itself, but shown and not silenced by a group above it: a tap is refused.
  bool IsRefusingInHierarchy() const;

  void OnDisable() override { SetPressed(false); }

 private:
  friend class EventSystem;
  void SetPressed(bool pressed);
  bool pressed_ = false;
};

}  // namespace engine::ui
