#pragma once
// The layout of an interface object within its parent, with Unity's semantics in canvas space
// (y up): the anchors pick a point or a stretch of the parent's rectangle (0,0 lower-left,
// 1,1 upper-right), the size is the anchors' span plus sizeDelta, the pivot is the point of the
// object's own rectangle (0..1) that sits at anchoredPosition from the anchors' reference point.
// The GameObject's Transform adds to it: its localPosition is an offset (tweens and shakes move
// widgets through it), its localScale and localRotation turn and scale about the pivot.
// A parent without a RectTransform passes its parent's rectangle through; the object that holds
// the Canvas always fills the reference canvas.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/CanvasMetrics.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class Button;
class Canvas;
class CanvasGroup;
class Graphic;
class RectMask;
class ScrollList;

// The interface components of one object, found once and kept while its components stay the
// same: the tree walks run every frame and a component search per node would dominate them.
struct UiParts {
  Handle<Graphic> graphic;
  Handle<Button> button;
  Handle<CanvasGroup> group;
  Handle<RectMask> mask;
  Handle<ScrollList> list;
  Handle<Canvas> canvas;
  std::size_t componentCount = 0;
  unsigned present = 0;  // which handles were set, to notice one that has since gone
};
// The parts of an object: cached on its RectTransform, looked up into `scratch` without one.
const UiParts& PartsOf(const GameObject& object, UiParts& scratch);

struct RectLayout {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};
};

// One object's rectangle in its own space (relative to its pivot) and where its pivot sits in
// the parent's space.
struct LaidOutRect {
  Rect rect;
  Vec2 pivotPosition;
};
LaidOutRect LayOut(const RectLayout& layout, const Rect& parentRect);

// An object's space: its own rectangle (pivot-relative) and the matrix to canvas space.
struct RectFrame {
  Affine2 toCanvas;
  Rect rect;
};
// The whole reference canvas, the root of every layout.
RectFrame CanvasRootFrame();

class RectTransform : public Component, public RectLayout {
 public:
  // Press feedback (a held button): applied when drawing, never when hit-testing, so that a
  // button shrinking under the finger does not lose the release at its edge.
  float feedbackScale = 1;

  RectTransform& SetAnchors(Vec2 min, Vec2 max);
  RectTransform& SetAnchor(Vec2 point) { return SetAnchors(point, point); }
  RectTransform& SetPivot(Vec2 p);
  RectTransform& SetAnchoredPosition(Vec2 p);
  RectTransform& SetSizeDelta(Vec2 s);
  // Edges as distances from the anchors: offsetMin to the lower-left, offsetMax to the upper-right.
  RectTransform& SetOffsets(Vec2 offsetMin, Vec2 offsetMax);
  // Fills the parent, inset by `inset` on every side.
  RectTransform& Stretch(float inset = 0);
  Vec2 offsetMin() const;
  Vec2 offsetMax() const;

  // The object's frame as laid out now (walks up the hierarchy).
  RectFrame Frame(bool withFeedback = false) const;
  // The frame of this object inside a parent frame (used by the tree walks).
  RectFrame FrameIn(const RectFrame& parent, bool withFeedback) const;

  Rect rect() const { return Frame().rect; }                  // own space, pivot-relative
  Vec2 size() const { return {rect().w, rect().h}; }
  Rect GetCanvasRect() const;                                  // bounds in canvas space (y up)
  Rect GetWorldRect() const;                                   // bounds in reference pixels (y down)
  Rect GetWindowRect(const CanvasMetrics& metrics) const;      // bounds in window pixels
  Vec2 GetWorldCenter() const { return GetWorldRect().Center(); }  // reference pixels
  // A point of canvas space (y up) in this object's own space, and back.
  Vec2 CanvasToLocal(Vec2 canvasPoint) const;
  Vec2 LocalToCanvas(Vec2 localPoint) const;

  const UiParts& parts() const;

 private:
  mutable UiParts parts_;
};

// The frame an object's children are laid out in: its own when it has a RectTransform (the
// canvas root when it holds the Canvas), else its parent's, up to the canvas root.
RectFrame FrameOf(const GameObject& object, bool withFeedback = false);
// The axis-aligned bounds of a frame's rectangle in canvas space.
Rect BoundsInCanvas(const RectFrame& frame);

// Creates an interface object with a RectTransform under `parent`.
RectTransform& CreateUiObject(std::string name, Transform& parent);

}  // namespace engine::ui
