/*
 * Computes the shapes an interface picture is drawn from: radial fans, linear cuts, nine-slice
 * cells and aspect fits. No state is kept, so a result depends on the arguments alone. Positions
 * have y growing upwards while v grows downwards, so the bottom of a rectangle is paired with v1.
 * A rectangle without width or height gives an empty fan or no cells.
 */
#include "engine/ui/ImageGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace engine::ui {

// A side of zero length gives fraction 0 instead of a division by zero. With v from 0 to 1, a
// point a quarter of the way up gets v = 0.75.
Vec2 UvAt(const Rect& r, const UvRect& uv, Vec2 p) {
  const float fx = r.w != 0 ? (p.x - r.x) / r.w : 0;
  const float fy = r.h != 0 ? (p.y - r.y) / r.h : 0;
  return {uv.u0 + (uv.u1 - uv.u0) * fx, uv.v1 - (uv.v1 - uv.v0) * fy};
}

namespace {

constexpr float kTurn = 2 * kPi;

// Where the ray from the centre at `radians` leaves the rectangle.
Vec2 EdgePoint(const Rect& r, float radians) {
  const Vec2 c = r.Center();
  const float dx = std::cos(radians), dy = std::sin(radians);
  const float hw = r.w / 2, hh = r.h / 2;
  float t = std::numeric_limits<float>::max();
  // The nearer side decides t: for a 200 by 100 rectangle at 45 degrees the right side is 141.4
  // away and the top 70.7, so the ray leaves at (50, 50) from the centre. A component near zero is
  // skipped rather than divided by; a unit vector cannot have both near zero.
  if (std::fabs(dx) > 1e-6f) t = std::min(t, hw / std::fabs(dx));
  if (std::fabs(dy) > 1e-6f) t = std::min(t, hh / std::fabs(dy));
  Vec2 p{c.x + dx * t, c.y + dy * t};
  p.x = std::clamp(p.x, r.x, r.x + r.w);  // rounding must not leave the rectangle
  p.y = std::clamp(p.y, r.y, r.y + r.h);
  return p;
}

}  // namespace

RadialFan RadialFill360(const Rect& r, const UvRect& uv, float amount, float startDegrees, bool clockwise) {
  RadialFan fan;
  amount = Clamp01(amount);
  if (amount <= 0 || r.w <= 0 || r.h <= 0) return fan;
  const float start = startDegrees * kDegToRad;
  const float sign = clockwise ? -1.0f : 1.0f;
  const float sweep = amount * kTurn;

  // The corners, by how far along the sweep each one lies.
  const Vec2 corners[4] = {{r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}, {r.x, r.y}, {r.x + r.w, r.y}};
  const Vec2 c = r.Center();
  std::array<std::pair<float, Vec2>, 4> along{};
  for (int i = 0; i < 4; ++i) {
    const float angle = std::atan2(corners[i].y - c.y, corners[i].x - c.x);
    // fmod keeps the dividend's sign, hence the added turn. Clockwise from 90 degrees, a corner at
    // 45 lies 45 along and one at 135 lies 315 along.
    float d = std::fmod((angle - start) * sign, kTurn);
    if (d < 0) d += kTurn;
    along[i] = {d, corners[i]};
  }
  std::sort(along.begin(), along.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

  // Six places hold the start, four corners and the end. A quarter clockwise from the top of a
  // square passes one corner, giving three points and two triangles.
  std::array<Vec2, 6> rim{};
  int n = 0;
  rim[n++] = EdgePoint(r, start);
  for (const auto& [d, corner] : along)
    if (d > 1e-6f && d < sweep) rim[n++] = corner;
  rim[n++] = EdgePoint(r, start + sign * sweep);

  const UiVertex centre{c, UvAt(r, uv, c)};
  for (int i = 0; i + 1 < n; ++i) {
    fan.vertices[fan.triangles * 3 + 0] = centre;
    fan.vertices[fan.triangles * 3 + 1] = {rim[i], UvAt(r, uv, rim[i])};
    fan.vertices[fan.triangles * 3 + 2] = {rim[i + 1], UvAt(r, uv, rim[i + 1])};
    ++fan.triangles;
  }
  return fan;
}

// Right and Top shift the origin so that the kept part touches its edge: a quarter of 200 from the
// right starts at 150.
Rect LinearFill(const Rect& r, float amount, FillEdge from) {
  amount = Clamp01(amount);
  switch (from) {
    case FillEdge::Left: return {r.x, r.y, r.w * amount, r.h};
    case FillEdge::Right: return {r.x + r.w * (1 - amount), r.y, r.w * amount, r.h};
    case FillEdge::Bottom: return {r.x, r.y, r.w, r.h * amount};
    case FillEdge::Top: return {r.x, r.y + r.h * (1 - amount), r.w, r.h * amount};
  }
  return r;
}

SlicedCells NineSlice(const Rect& r, const UvRect& uv, SliceBorder b, SliceBorder ub, bool fillCenter) {
  SlicedCells cells;
  if (r.w <= 0 || r.h <= 0) return cells;
  // Borders that do not fit shrink together so that opposite corners still meet.
  if (const float across = b.left + b.right; across > r.w && across > 0) {
    // Borders of 40 and 80 in a width of 60 become 20 and 40; the middle column then has no width
    // and is skipped below. The uv borders stay as they are, so the corner art is squeezed, not
    // cropped.
    b.left *= r.w / across;
    b.right *= r.w / across;
  }
  if (const float up = b.bottom + b.top; up > r.h && up > 0) {
    b.bottom *= r.h / up;
    b.top *= r.h / up;
  }
  const float xs[4] = {r.x, r.x + b.left, r.x + r.w - b.right, r.x + r.w};
  const float ys[4] = {r.y, r.y + b.bottom, r.y + r.h - b.top, r.y + r.h};
  const float du = uv.u1 - uv.u0, dv = uv.v1 - uv.v0;
  const float us[4] = {uv.u0, uv.u0 + du * ub.left, uv.u1 - du * ub.right, uv.u1};
  // v runs downwards: the bottom row of the rectangle is the bottom of the region (v1).
  const float vs[4] = {uv.v1, uv.v1 - dv * ub.bottom, uv.v0 + dv * ub.top, uv.v0};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      if (row == 1 && col == 1 && !fillCenter) continue;
      const float w = xs[col + 1] - xs[col], h = ys[row + 1] - ys[row];
      if (w <= 0 || h <= 0) continue;
      cells.rects[cells.count] = {xs[col], ys[row], w, h};
      cells.uvs[cells.count] = {us[col], vs[row + 1], us[col + 1], vs[row]};
      ++cells.count;
    }
  }
  return cells;
}

Rect FitAspect(const Rect& r, float aspect) {
  if (aspect <= 0 || r.w <= 0 || r.h <= 0) return r;
  // For aspect 1, a 200 by 100 rectangle gives 100 by 100, moved in by 50.
  if (r.w / r.h > aspect) {
    const float w = r.h * aspect;
    return {r.x + (r.w - w) / 2, r.y, w, r.h};
  }
  const float h = r.w / aspect;
  return {r.x, r.y + (r.h - h) / 2, r.w, h};
}

}  // namespace engine::ui
