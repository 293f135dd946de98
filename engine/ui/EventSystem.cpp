#include "engine/ui/EventSystem.h"

#include <functional>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/UiTree.h"

namespace engine::ui {

namespace {

ScrollList* ListAbove(const GameObject& o) {
  for (const Transform* t = &o.transform(); t; t = t->parent()) {
    if (auto* s = t->gameObject().GetComponent<ScrollList>(); s && s->isActiveAndEnabled()) return s;
    if (t->gameObject().GetComponent<Canvas>()) break;
  }
  return nullptr;
}

// Pointer travel along the list's axis in its own units, positive towards its end.
float AlongList(const ScrollList& list, Vec2 canvasDelta) {
  const Affine2 m = FrameOf(list.gameObject()).toCanvas;
  if (list.vertical) {
    const float k = std::hypot(m.c, m.d);
    return k > 0 ? canvasDelta.y / k : 0;
  }
  const float k = std::hypot(m.a, m.b);
  return k > 0 ? -canvasDelta.x / k : 0;
}

}  // namespace

EventSystem& EventSystem::Instance() {
  static EventSystem instance;
  return instance;
}

void EventSystem::Reset() {
  if (Button* b = pressed_.Get()) b->SetPressed(false);
  pressed_.Reset();
  refused_.Reset();
  hovered_.Reset();
  if (ScrollList* l = list_.Get()) l->EndDrag();
  list_.Reset();
  list_dragging_ = false;
  over_ = taken_ = false;
  hover_pending_ = false;
}

const EventSystem& EventSystem::ResolveHover() const {
  if (hover_pending_) {
    hover_pending_ = false;
    const UiHit hit = Raycast(hover_point_);
    over_ = hit.graphic != nullptr;
    hovered_ = Handle<Graphic>(hit.graphic);
  }
  return *this;
}

void EventSystem::StepScroll(Vec2 point) {
  ScrollList* list = list_.Get();
  if (!list || !list->isActiveAndEnabled()) {
    list_.Reset();
    list_dragging_ = false;
    return;
  }
  if (Input::GetPointer() || Input::GetPointerUp()) {
    const float along = AlongList(*list, point - drag_origin_);
    if (!list_dragging_ && std::fabs(along) > list->dragThreshold) {
      list_dragging_ = true;
      drag_slack_ = along > 0 ? list->dragThreshold : -list->dragThreshold;  // follow without a jump
      list->BeginDrag();
      if (Button* b = pressed_.Get()) b->SetPressed(false);
      pressed_.Reset();
    }
    // The release frame repeats the last position (a release is applied a frame after the
    // move that came with it): it must not read as the finger stopping.
    if (list_dragging_) list->DragBy(along - drag_slack_, Input::GetPointerUp() ? 0.0f : Time::unscaledDeltaTime());
  }
  if (!Input::GetPointer()) {
    if (list_dragging_) list->EndDrag();
    list_.Reset();
    list_dragging_ = false;
  }
}

void EventSystem::Process(const CanvasMetrics& metrics) {
  SetCurrentMetrics(metrics);
  const Vec2 point = ReferenceToCanvas(metrics.WindowToReference(Input::pointerPosition()));
  // A pointer at rest with nothing armed needs no ray this frame unless the hover is asked for
  // (most frames of a phone, every waiting frame of the simulator).
  const bool resting = !Input::GetPointerDown() && !Input::GetPointer() && !Input::GetPointerUp();
  if (resting && !pressed_ && !refused_ && !list_) {
    hover_pending_ = true;
    hover_point_ = point;
    taken_ = false;
    pressed_.Reset();
    return;
  }
  hover_pending_ = false;
  const UiHit hit = Raycast(point);
  over_ = hit.graphic != nullptr;
  hovered_ = Handle<Graphic>(hit.graphic);

  if (Input::GetPointerDown()) {
    if (Button* old = pressed_.Get()) old->SetPressed(false);
    taken_ = over_;
    pressed_ = (hit.button && hit.button->IsInteractableInHierarchy()) ? Handle<Button>(hit.button) : Handle<Button>();
    refused_ = (hit.button && hit.button->IsRefusingInHierarchy()) ? Handle<Button>(hit.button) : Handle<Button>();
    if (ScrollList* old = list_.Get(); old && list_dragging_) old->EndDrag();
    list_ = Handle<ScrollList>(hit.graphic ? ListAbove(hit.graphic->gameObject()) : nullptr);
    list_dragging_ = false;
    drag_origin_ = point;
  } else if (!Input::GetPointer() && !Input::GetPointerUp()) {
    taken_ = false;  // the frame after a release
  }

  if (list_) StepScroll(point);

  if (Button* refused = refused_.Get(); refused && (Input::GetPointerUp() || !Input::GetPointer())) {
    refused_.Reset();
    // Still switched off and still under the finger: it says why it does nothing.
    if (Input::GetPointerUp() && hit.button == refused && refused->IsRefusingInHierarchy() && refused->onRefused) {
      const std::function<void()> refuse = refused->onRefused;
      refuse();
    }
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
