/*
 * Turns the back keys and taps on a dimmed backdrop into a press of that dialog's close button. A
 * back key looks through the active and persistent scenes for the top backdrop, while a tap acts
 * on the backdrop under the pointer. Both ways end in BackOut, which runs the button's own click
 * handler.
 */
#include "game/app/widgets/DialogBackdrop.h"

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace {

// The nearest canvas at or above the object decides; with none up to the root the order is 0.
int SortOrderOf(const engine::GameObject& o) {
  for (const engine::Transform* t = &o.transform(); t; t = t->parent())
    if (const auto* c = t->gameObject().GetComponent<engine::ui::Canvas>()) return c->sortOrder;
  return 0;
}

DialogBackdrop* HoveredBackdrop() {
  const engine::ui::Graphic* g = engine::ui::EventSystem::Instance().hovered();
  return g ? g->gameObject().GetComponent<DialogBackdrop>() : nullptr;
}

}  // namespace

bool DialogBackdrop::BackOut() {
  engine::ui::Button* b = close.Get();
  // An empty onClick must be refused here, since calling an empty std::function throws.
  if (!b || !b->gameObject().activeInHierarchy() || !b->IsInteractableInHierarchy() || !b->onClick) return false;
  const std::function<void()> click = b->onClick;  // the handler may replace itself
  click();
  return true;
}

DialogBackdrop* DialogBackOut::TopShown() {
  // The shell's panels live in the scene kept across loads, the dialogs in the game scene.
  engine::SceneManager& scenes = engine::SceneManager::Instance();
  shown_.clear();
  for (const engine::Scene* scene : {&scenes.activeScene(), &scenes.persistentScene()})
    for (const auto& root : scene->roots()) root->GetComponentsInChildren(shown_);
  DialogBackdrop* top = nullptr;
  int top_order = 0;
  for (DialogBackdrop* b : shown_) {
    const int order = SortOrderOf(b->gameObject());
    // Equal orders go to the later one found: orders 60, 500, 500 pick the third.
    if (!top || order >= top_order) {
      top = b;
      top_order = order;
    }
  }
  return top;
}

void DialogBackOut::Update() {
  using engine::Input;
  if (Input::GetKeyDown("Escape") || Input::GetKeyDown("AC Back")) {
    if (DialogBackdrop* top = TopShown()) top->BackOut();
  }
  if (Input::GetPointerDown()) pressed_on_ = engine::Handle<DialogBackdrop>(HoveredBackdrop());
  if (Input::GetPointerUp()) {
    // A backdrop destroyed while the pointer was down gives null here, so the release does
    // nothing.
    DialogBackdrop* on = pressed_on_.Get();
    pressed_on_.Reset();
    if (on && on == HoveredBackdrop()) on->BackOut();
  }
}
