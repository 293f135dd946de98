#pragma once
// Settings for a whole branch of the interface: its alpha multiplies every colour below it,
// `interactable` false disables every button below it (they look disabled and do not click, but
// still take the press), `blocksRaycasts` false lets the pointer pass through the branch to what
// lies beneath (another widget or the world). An alpha of 0 hides the branch without changing
// what it blocks, as in Unity; turn blocksRaycasts off too for an invisible, pass-through panel.
#include "engine/core/Component.h"

namespace engine::ui {

class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;

  CanvasGroup& SetAlpha(float a) {
    alpha = a < 0 ? 0 : (a > 1 ? 1 : a);
    return *this;
  }
  CanvasGroup& SetInteractable(bool on) {
    interactable = on;
    return *this;
  }
  CanvasGroup& SetBlocksRaycasts(bool on) {
    blocksRaycasts = on;
    return *this;
  }
};

}  // namespace engine::ui
