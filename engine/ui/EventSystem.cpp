#include "engine/ui/EventSystem.h"

#include <functional>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiTree.h"

namespace engine::ui {

EventSystem& EventSystem::Instance() {
  static EventSystem instance;
  return instance;
}

void EventSystem::Reset() {
  if (Button* b = pressed_.Get()) b->SetPressed(false);
  pressed_.Reset();
  hovered_.Reset();
  over_ = taken_ = false;
}

void EventSystem::Process(const CanvasMetrics& metrics) {
  SetCurrentMetrics(metrics);
  const Vec2 point = ReferenceToCanvas(metrics.WindowToReference(Input::pointerPosition()));
  const UiHit hit = Raycast(point);
  over_ = hit.graphic != nullptr;
  hovered_ = Handle<Graphic>(hit.graphic);

  if (Input::GetPointerDown()) {
    if (Button* old = pressed_.Get()) old->SetPressed(false);
    taken_ = over_;
    pressed_ = (hit.button && hit.button->IsInteractableInHierarchy()) ? Handle<Button>(hit.button) : Handle<Button>();
  } else if (!Input::GetPointer() && !Input::GetPointerUp()) {
    taken_ = false;  // the frame after a release
  }

  Button* pressed = pressed_.Get();
  if (!pressed) {
    pressed_.Reset();
    return;
  }
  const bool overIt = hit.button == pressed;
  if (Input::GetPointerUp()) {
    pressed->SetPressed(false);
    pressed_.Reset();
    if (overIt && pressed->IsInteractableInHierarchy() && pressed->onClick) {
      // A copy: the callback may replace the button's own handler while it runs.
      const std::function<void()> click = pressed->onClick;
      click();
    }
    return;
  }
  if (!Input::GetPointer()) {  // released without an up (input reset): disarm
    pressed->SetPressed(false);
    pressed_.Reset();
    return;
  }
  pressed->SetPressed(overIt && pressed->IsInteractableInHierarchy());
}

}  // namespace engine::ui
