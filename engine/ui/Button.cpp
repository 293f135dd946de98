#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

bool Button::IsInteractableInHierarchy() const {
  if (!interactable || !isActiveAndEnabled()) return false;
  for (const Transform* t = &transform(); t; t = t->parent()) {
    const GameObject& o = t->gameObject();
    if (auto* g = o.GetComponent<CanvasGroup>(); g && g->enabled() && !g->interactable) return false;
    if (o.GetComponent<Canvas>()) break;
  }
  return true;
}

void Button::SetPressed(bool pressed) {
  pressed_ = pressed;
  if (auto* rt = gameObject().GetComponent<RectTransform>()) rt->feedbackScale = pressed ? pressedScale : 1.0f;
}

}  // namespace engine::ui
