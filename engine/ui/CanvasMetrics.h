#pragma once
// How the 1080 x 1920 reference canvas sits in the window: scaled uniformly to fit the drawable
// (real pixels, HiDPI aware) and centred, with bars on the sides that do not fit.
//
// Two spaces are used by the interface:
// - reference pixels: the canvas as scripts, screenshots and the state dump see it, origin at
//   the top-left corner, y down, 0..1080 x 0..1920;
// - canvas space: the same canvas with Unity's layout orientation, origin at the bottom-left
//   corner, y up. RectTransform anchors, pivots and positions live here.
// Window pixels are the renderer's output pixels, y down.
#include "engine/core/Math.h"

namespace engine::ui {

inline constexpr Vec2 kReferenceSize{1080, 1920};

struct CanvasMetrics {
  float scale = 1;  // window pixels per reference pixel
  Vec2 offset;      // window pixel of the reference origin (top-left corner)
  Vec2 pixelSize = kReferenceSize;

  Vec2 ReferenceToWindow(Vec2 reference) const { return offset + reference * scale; }
  Vec2 WindowToReference(Vec2 window) const { return (window - offset) / scale; }
  Rect ReferenceRectToWindow(Rect r) const { return {offset.x + r.x * scale, offset.y + r.y * scale, r.w * scale, r.h * scale}; }
};

// The letterboxed fit of the reference canvas into a drawable of `pixelSize`.
CanvasMetrics ComputeCanvasMetrics(Vec2 pixelSize);

// Canvas space <-> reference pixels (a flip of y).
constexpr Vec2 CanvasToReference(Vec2 canvas) { return {canvas.x, kReferenceSize.y - canvas.y}; }
constexpr Vec2 ReferenceToCanvas(Vec2 reference) { return {reference.x, kReferenceSize.y - reference.y}; }
// A canvas-space rectangle (x, y its lower-left corner) as reference pixels (x, y its top-left).
constexpr Rect CanvasToReference(Rect r) { return {r.x, kReferenceSize.y - (r.y + r.h), r.w, r.h}; }

// The metrics of the last frame the interface ran (set by the frame step; the reference size
// until then), for code that converts positions outside the frame step.
const CanvasMetrics& CurrentMetrics();
void SetCurrentMetrics(const CanvasMetrics& metrics);

}  // namespace engine::ui
