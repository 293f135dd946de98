#include "game/app/widgets/DialogBackdrop.h"

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace {

DialogBackdrop* HoveredBackdrop() {
  const engine::ui::Graphic* g = engine::ui::EventSystem::Instance().hovered();
  return g ? g->gameObject().GetComponent<DialogBackdrop>() : nullptr;
}

}  // namespace

bool DialogBackdrop::BackOut() {
  engine::ui::Button* b = close.Get();
  if (!b || !b->gameObject().activeInHierarchy() || !b->IsInteractableInHierarchy() || !b->onClick) return false;
  const std::function<void()> click = b->onClick;  // the handler may replace itself
  click();
  return true;
}

void DialogBackOut::Update() {
  using engine::Input;
  if (Input::GetKeyDown("Escape") || Input::GetKeyDown("AC Back")) {
    // Only the dialog shown has an active backdrop.
    if (engine::Scene* scene = gameObject().scene())
      if (DialogBackdrop* shown = scene->FindComponent<DialogBackdrop>(false)) shown->BackOut();
  }
  if (Input::GetPointerDown()) pressed_on_ = engine::Handle<DialogBackdrop>(HoveredBackdrop());
  if (Input::GetPointerUp()) {
    DialogBackdrop* on = pressed_on_.Get();
    pressed_on_.Reset();
    if (on && on == HoveredBackdrop()) on->BackOut();
  }
}
