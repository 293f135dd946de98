/*
 * Works out where interface objects lie by chaining each object's layout onto its parent's frame,
 * up to the canvas root. A frame pairs a pivot-relative rectangle with a matrix to canvas space,
 * and the bounds and point conversions are derived from it. Frames are computed afresh on each
 * call, so a changed anchor or Transform shows at once, at the cost of a walk up the hierarchy.
 * What is cached is the set of interface components on an object, which is checked again on each
 * access.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollList.h"

namespace engine::ui {

// The rectangle is relative to the pivot, and the pivot is in the parent's space. In a 400 by 200
// parent at the origin, anchors 0..1, sizeDelta (-20, -20) and a centred pivot give a size of 380
// by 180, the pivot at (200, 100) and a rectangle starting at (-190, -90).
LaidOutRect LayOut(const RectLayout& l, const Rect& parent) {
  const Vec2 parentSize{parent.w, parent.h};
  const Vec2 span = l.anchorMax - l.anchorMin;
  const Vec2 size{parentSize.x * span.x + l.sizeDelta.x, parentSize.y * span.y + l.sizeDelta.y};
  // The reference point: the point of the anchors' rectangle at the pivot's fraction.
  const Vec2 anchorAtPivot{l.anchorMin.x + span.x * l.pivot.x, l.anchorMin.y + span.y * l.pivot.y};
  const Vec2 reference{parent.x + parentSize.x * anchorAtPivot.x, parent.y + parentSize.y * anchorAtPivot.y};
  LaidOutRect out;
  out.pivotPosition = reference + l.anchoredPosition;
  out.rect = {-l.pivot.x * size.x, -l.pivot.y * size.y, size.x, size.y};
  return out;
}

RectFrame CanvasRootFrame() { return {Affine2{}, {0, 0, kReferenceSize.x, kReferenceSize.y}}; }

RectTransform& RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  anchorMin = min;
  anchorMax = max;
  return *this;
}
RectTransform& RectTransform::SetPivot(Vec2 p) {
  pivot = p;
  return *this;
}
RectTransform& RectTransform::SetAnchoredPosition(Vec2 p) {
  anchoredPosition = p;
  return *this;
}
RectTransform& RectTransform::SetSizeDelta(Vec2 s) {
  sizeDelta = s;
  return *this;
}

Vec2 RectTransform::offsetMin() const {
  return {anchoredPosition.x - sizeDelta.x * pivot.x, anchoredPosition.y - sizeDelta.y * pivot.y};
}
Vec2 RectTransform::offsetMax() const {
  return {anchoredPosition.x + sizeDelta.x * (1 - pivot.x), anchoredPosition.y + sizeDelta.y * (1 - pivot.y)};
}

// Uses the pivot as it is now, so set the pivot first: changing it later moves the edges. With a
// centred pivot, offsets 10 and -10 give sizeDelta -20 and anchoredPosition 0.
RectTransform& RectTransform::SetOffsets(Vec2 lo, Vec2 hi) {
  sizeDelta = hi - lo;
  anchoredPosition = {lo.x + sizeDelta.x * pivot.x, lo.y + sizeDelta.y * pivot.y};
  return *this;
}

RectTransform& RectTransform::Stretch(float inset) {
  SetAnchors({0, 0}, {1, 1});
  return SetOffsets({inset, inset}, {-inset, -inset});
}

namespace {

enum Part : unsigned { kGraphic = 1, kButton = 2, kGroup = 4, kMask = 8, kList = 16, kCanvas = 32 };

template <class T>
void Find(const GameObject& o, Handle<T>& slot, unsigned bit, unsigned& present) {
  slot = Handle<T>(o.GetComponent<T>());
  if (slot) present |= bit;
}

void Fill(const GameObject& o, UiParts& p) {
  // Starts from empty parts so that bits and handles from an earlier search do not linger.
  p = UiParts{};
  p.componentCount = o.components().size();
  Find(o, p.graphic, kGraphic, p.present);
  Find(o, p.button, kButton, p.present);
  Find(o, p.group, kGroup, p.present);
  Find(o, p.mask, kMask, p.present);
  Find(o, p.list, kList, p.present);
  Find(o, p.canvas, kCanvas, p.present);
}

// The count alone would miss one component replacing another, so a handle that was found before
// and is now empty also makes the parts stale.
bool Current(const GameObject& o, const UiParts& p) {
  if (p.componentCount != o.components().size()) return false;
  const auto gone = [&p](const auto& handle, unsigned bit) { return (p.present & bit) && !handle; };
  return !(gone(p.graphic, kGraphic) || gone(p.button, kButton) || gone(p.group, kGroup) || gone(p.mask, kMask) ||
           gone(p.list, kList) || gone(p.canvas, kCanvas));
}

}  // namespace

const UiParts& RectTransform::parts() const {
  // A count of 0 means not yet filled, since an object with this component has at least one. The
  // cache is mutable, so a const call may rewrite what an earlier returned reference shows.
  if (parts_.componentCount == 0 || !Current(gameObject(), parts_)) Fill(gameObject(), parts_);
  return parts_;
}

// Without a RectTransform the result refers to `scratch`, which must outlive its use.
const UiParts& PartsOf(const GameObject& object, UiParts& scratch) {
  if (auto* rt = object.GetComponent<RectTransform>()) return rt->parts();
  Fill(object, scratch);
  return scratch;
}

RectFrame RectTransform::FrameIn(const RectFrame& parent, bool withFeedback) const {
  // The canvas object ignores its parent, its own anchors and its Transform.
  if (parts().canvas) return CanvasRootFrame();
  const LaidOutRect l = LayOut(*this, parent.rect);
  const Transform& t = transform();
  Vec2 scale = t.localScale().xy();
  if (withFeedback) scale = scale * feedbackScale;
  const Vec2 at = l.pivotPosition + t.localPosition().xy();
  const float turn = t.localRotation();
  // The unrotated case is written out directly, sparing the general construction. In the product
  // below, the local matrix applies first and then the parent's.
  const Affine2 local = turn == 0 ? Affine2{scale.x, 0, 0, scale.y, at.x, at.y} : Affine2::TRS(at, turn, scale);
  return {parent.toCanvas * local, l.rect};
}

RectFrame FrameOf(const GameObject& object, bool withFeedback) {
  // Recursion ends at an object without a parent or at the one holding the Canvas. An object
  // without a RectTransform adds nothing, so its Transform does not move its children's frames.
  const Transform* parent = object.transform().parent();
  if (auto* rt = object.GetComponent<RectTransform>())
    return rt->FrameIn(parent ? FrameOf(parent->gameObject(), withFeedback) : CanvasRootFrame(), withFeedback);
  if (object.GetComponent<Canvas>()) return CanvasRootFrame();
  return parent ? FrameOf(parent->gameObject(), withFeedback) : CanvasRootFrame();
}

RectFrame RectTransform::Frame(bool withFeedback) const { return FrameOf(gameObject(), withFeedback); }

Rect BoundsInCanvas(const RectFrame& f) {
  const Rect& r = f.rect;
  const Vec2 corners[4] = {f.toCanvas.Apply({r.x, r.y}), f.toCanvas.Apply({r.x + r.w, r.y}),
                           f.toCanvas.Apply({r.x + r.w, r.y + r.h}), f.toCanvas.Apply({r.x, r.y + r.h})};
  Vec2 lo = corners[0], hi = corners[0];
  // All four corners are needed because a turned or mirrored rectangle can have its extremes at
  // any of them.
  for (const Vec2& c : corners) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Rect RectTransform::GetCanvasRect() const { return BoundsInCanvas(Frame()); }
Rect RectTransform::GetWorldRect() const { return CanvasToReference(GetCanvasRect()); }
Rect RectTransform::GetWindowRect(const CanvasMetrics& m) const { return m.ReferenceRectToWindow(GetWorldRect()); }

Vec2 RectTransform::CanvasToLocal(Vec2 p) const { return Frame().toCanvas.Inverse().Apply(p); }
Vec2 RectTransform::LocalToCanvas(Vec2 p) const { return Frame().toCanvas.Apply(p); }

RectTransform& CreateUiObject(std::string name, Transform& parent) {
  return GameObject::Create(std::move(name), &parent).AddComponent<RectTransform>();
}

}  // namespace engine::ui
