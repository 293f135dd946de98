#pragma once
// The shapes an Image draws, as plain geometry in the object's own space (y up), with texture
// coordinates mapped linearly from the rectangle onto a sprite region (v grows downwards).
#include <array>

#include "engine/core/Math.h"

namespace engine::ui {

struct UvRect {
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

struct UiVertex {
  Vec2 position;
  Vec2 uv;
};

// The uv of a point of `rect`.
Vec2 UvAt(const Rect& rect, const UvRect& uv, Vec2 p);

// A radial fill of `amount` (0..1) of a full turn, starting at `startDegrees` (counter-clockwise
// from +x: 90 is the top) and sweeping clockwise or not, clipped to `rect`: a fan of at most five
// triangles about the centre (the start point, each corner passed, the end point).
struct RadialFan {
  std::array<UiVertex, 15> vertices{};
  int triangles = 0;
};
RadialFan RadialFill360(const Rect& rect, const UvRect& uv, float amount, float startDegrees, bool clockwise);

// The part of `rect` kept by a linear fill of `amount` from one edge.
enum class FillEdge { Left, Right, Bottom, Top };
Rect LinearFill(const Rect& rect, float amount, FillEdge from);

// Nine-slice: the borders (left, bottom, right, top) in the object's units and as fractions of
// the sprite region. Borders wider than the rectangle shrink in proportion. Up to nine cells.
struct SliceBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
};
struct SlicedCells {
  std::array<Rect, 9> rects{};
  std::array<UvRect, 9> uvs{};
  int count = 0;
};
SlicedCells NineSlice(const Rect& rect, const UvRect& uv, SliceBorder border, SliceBorder uvBorder, bool fillCenter);

// The largest rectangle of `aspect` (width / height) centred in `rect`.
Rect FitAspect(const Rect& rect, float aspect);

}  // namespace engine::ui
