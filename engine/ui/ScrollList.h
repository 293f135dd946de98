#pragma once
// A scrolling list: this object is the viewport (its rectangle clips the list), `content` a child
// that holds the items. With autoLayout the content's active children are stacked from the top
// (or the left), `columns` to a row, and the content is sized to hold them. Dragging the pointer
// across the viewport by more than dragThreshold scrolls it and cancels the press on whatever
// button it began on; a quick release leaves the list gliding, slowing by decelerationRate per
// second. The scroll never leaves [0, range()].
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine::ui {

class EventSystem;
class RectTransform;

class ScrollList : public Component {
 public:
  Handle<RectTransform> content;
  bool vertical = true;  // false: scrolls left and right
  bool autoLayout = true;
  int columns = 1;
  float spacing = 16;  // between items, reference pixels
  float padding = 24;  // before the first and after the last
  float dragThreshold = 20;
  float decelerationRate = 0.135f;

  ScrollList& SetContent(RectTransform& c);

  // Distance scrolled from the start (top or left), reference pixels.
  float scroll() const { return scroll_; }
  float range() const;
  void SetScroll(float s);
  // 0 at the start, 1 at the end.
  float normalizedPosition() const;
  void SetNormalizedPosition(float t);
  // Scrolls the least needed to show `item` (a descendant of the content) whole.
  void ScrollToShow(const RectTransform& item);
  bool dragging() const { return dragging_; }
  float velocity() const { return velocity_; }

  // Stacks the items and applies the scroll; runs in LateUpdate and when a drag begins.
  void LayOutContent();

  void Update() override;
  void LateUpdate() override { LayOutContent(); }
  void OnDisable() override;

 private:
  friend class EventSystem;
  void BeginDrag();
  void DragBy(float pointerDelta, float dt);  // reference pixels along the axis since BeginDrag
  void EndDrag();
  void Place();

  float scroll_ = 0;
  float velocity_ = 0;  // reference pixels per second
  float drag_start_ = 0;
  float last_scroll_ = 0;
  bool dragging_ = false;
};

}  // namespace engine::ui
