/*
 * Decides whether a button may click or must refuse, from its own switch and the groups above it,
 * and keeps the pressed state and drawn scale in step.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

bool GroupsAllow(const Transform& from) {
  for (const Transform* t = &from; t; t = t->parent()) {
    const GameObject& o = t->gameObject();
    // Tested before the canvas check, so a group on the canvas's own object still counts, while
    // groups beyond that canvas do not.
    if (auto* g = o.GetComponent<CanvasGroup>(); g && g->enabled() && !g->interactable) return false;
    if (o.GetComponent<Canvas>()) break;
  }
  return true;
}

}  // namespace

bool Button::IsInteractableInHierarchy() const {
  return interactable && isActiveAndEnabled() && GroupsAllow(transform());
}

bool Button::IsRefusingInHierarchy() const {
  return !interactable && isActiveAndEnabled() && GroupsAllow(transform());
}

void Button::SetPressed(bool pressed) {
  pressed_ = pressed;
  if (auto* rt = gameObject().GetComponent<RectTransform>()) rt->feedbackScale = pressed ? pressedScale : 1.0f;
}

}  // namespace engine::ui
