/*
 * Scrolls a content object inside a viewport by moving its anchored position, and stacks the
 * content's children into rows. Layout, dragging, gliding and direct calls all go through
 * SetScroll, which clamps against the current sizes and then places the content. A drag runs from
 * BeginDrag through DragBy to EndDrag; the speed measured on the way is left for Update to glide
 * with. Each LateUpdate lays the content out again, so changed items are picked up without a call.
 */
#include "engine/ui/ScrollList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

ScrollList& ScrollList::SetContent(RectTransform& c) {
  content = Handle<RectTransform>(&c);
  return *this;
}

float ScrollList::range() const {
  RectTransform* c = content.Get();
  auto* viewport = gameObject().GetComponent<RectTransform>();
  if (!c || !viewport) return 0;
  const Rect view = viewport->rect(), inside = c->rect();
  return std::max(0.0f, vertical ? inside.h - view.h : inside.w - view.w);
}

void ScrollList::SetScroll(float s) {
  // Content that fits the viewport, or is not set, has range 0, which puts the scroll back to the
  // start.
  scroll_ = std::clamp(s, 0.0f, range());
  Place();
}

void ScrollList::Place() {
  if (RectTransform* c = content.Get()) {
    // The content hangs from the viewport's top (or left) edge and moves against the scroll.
    if (vertical) {
      // Zero sizeDelta across the list makes the content exactly as wide as the viewport. As y
      // grows upwards, a positive scroll lifts the content and reveals what is below.
      c->SetAnchors({0, 1}, {1, 1}).SetPivot({0.5f, 1});
      c->sizeDelta.x = 0;
      c->anchoredPosition = {0, scroll_};
    } else {
      c->SetAnchors({0, 0}, {0, 1}).SetPivot({0, 0.5f});
      c->sizeDelta.y = 0;
      c->anchoredPosition = {-scroll_, 0};
    }
  }
}

float ScrollList::normalizedPosition() const {
  const float r = range();
  return r > 0 ? scroll_ / r : 0;
}

void ScrollList::SetNormalizedPosition(float t) { SetScroll(Clamp01(t) * range()); }

// Two columns of three 100 by 50 items, with spacing 16 and padding 24, have a widest row of 216.
// In a width of 400 the rows start at 92; they lie at 24 and 90 from the top, and the content
// becomes 164 tall.
void ScrollList::LayOutContent() {
  RectTransform* c = content.Get();
  if (!c) return;
  Place();  // the content spans the viewport before the items are centred in it
  if (autoLayout) {
    const int perRow = std::max(1, columns);
    float along = padding, rowExtent = 0, across = 0;
    int inRow = 0;
    const Rect box = c->rect();
    // First pass: the widest row, to centre the rows across the list.
    float rowSpan = 0;
    {
      float span = 0;
      int n = 0;
      for (std::size_t i = 0; i < c->transform().childCount(); ++i) {
        auto* item = c->transform().GetChild(i).gameObject().GetComponent<RectTransform>();
        // Both passes must skip the same children, or the rows would be centred for a different
        // set of items.
        if (!item || !item->gameObject().activeSelf()) continue;
        span += (vertical ? item->sizeDelta.x : item->sizeDelta.y) + (n ? spacing : 0);
        if (++n == perRow) {
          rowSpan = std::max(rowSpan, span);
          span = 0;
          n = 0;
        }
      }
      // Counts a last row that is not full.
      rowSpan = std::max(rowSpan, span);
    }
    const float start = ((vertical ? box.w : box.h) - rowSpan) / 2;
    for (std::size_t i = 0; i < c->transform().childCount(); ++i) {
      auto* item = c->transform().GetChild(i).gameObject().GetComponent<RectTransform>();
      if (!item || !item->gameObject().activeSelf()) continue;
      const Vec2 size = item->sizeDelta;
      if (inRow == 0) across = start;
      if (vertical) {
        item->SetAnchor({0, 1}).SetPivot({0, 1}).SetAnchoredPosition({across, -along});
        across += size.x + spacing;
        rowExtent = std::max(rowExtent, size.y);
      } else {
        item->SetAnchor({0, 1}).SetPivot({0, 1}).SetAnchoredPosition({along, -across});
        across += size.y + spacing;
        rowExtent = std::max(rowExtent, size.x);
      }
      if (++inRow == perRow) {
        along += rowExtent + spacing;
        rowExtent = 0;
        inRow = 0;
      }
    }
    if (inRow > 0) along += rowExtent + spacing;
    const float extent = std::max(along - spacing, 0.0f) + padding;
    if (vertical)
      c->sizeDelta = {0, extent};  // stretched across, as tall as the items
    else
      c->sizeDelta = {extent, 0};
  }
  // The content's size may have changed, so the old scroll is clamped again.
  SetScroll(scroll_);
}

void ScrollList::ScrollToShow(const RectTransform& item) {
  auto* viewport = gameObject().GetComponent<RectTransform>();
  if (!viewport) return;
  // Items must be in place before their bounds are read. An item 40 above the view's top lowers
  // the scroll by 40; one overhanging both ends is aligned to its start.
  LayOutContent();
  const Rect view = viewport->GetCanvasRect(), r = item.GetCanvasRect();
  if (vertical) {
    const float top = view.y + view.h, bottom = view.y;
    if (r.y + r.h > top)
      SetScroll(scroll_ - (r.y + r.h - top));
    else if (r.y < bottom)
      SetScroll(scroll_ + (bottom - r.y));
  } else {
    const float left = view.x, right = view.x + view.w;
    if (r.x < left)
      SetScroll(scroll_ - (left - r.x));
    else if (r.x + r.w > right)
      SetScroll(scroll_ + (r.x + r.w - right));
  }
}

void ScrollList::BeginDrag() {
  LayOutContent();
  dragging_ = true;
  velocity_ = 0;
  drag_start_ = last_scroll_ = scroll_;
}

// The offset is the total since BeginDrag, not a step per frame. Speed comes from the clamped
// scroll, so it fades when the list is held against an end.
void ScrollList::DragBy(float pointerDelta, float dt) {
  // Dragging up (vertical) or left shows what lies further on.
  SetScroll(drag_start_ + pointerDelta);
  if (dt > 0) {
    const float v = (scroll_ - last_scroll_) / dt;
    velocity_ = velocity_ * 0.5f + v * 0.5f;  // smoothed over the last frames
  }
  last_scroll_ = scroll_;
}

void ScrollList::EndDrag() { dragging_ = false; }

void ScrollList::OnDisable() {
  dragging_ = false;
  velocity_ = 0;
}

void ScrollList::Update() {
  if (dragging_ || velocity_ == 0) return;
  const float dt = Time::unscaledDeltaTime();
  SetScroll(scroll_ + velocity_ * dt);
  // The power makes slowing independent of frame rate: at a rate of 0.135, a speed of 1000 is 135
  // after one second. Below 1, or at either end, the glide stops.
  velocity_ *= std::pow(decelerationRate, dt);
  if (std::fabs(velocity_) < 1 || scroll_ <= 0 || scroll_ >= range()) velocity_ = 0;
}

}  // namespace engine::ui
