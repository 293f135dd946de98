/*
 * Cuts quads against a clip rectangle in window pixels. ClipQuad first settles the cheap cases
 * from the quad's bounding box, then takes one of two routes: an upright rectangle gets its edges
 * moved, anything else goes through ClipTriangle, which runs ClipEdge once per clip side. Every
 * piece starts as a copy of the source quad, so whatever else the quad carries survives the cut.
 */
#include "engine/ui/Clip.h"

#include <algorithm>
#include <array>

namespace engine::ui {
namespace {

struct V {
  Vec2 p, uv;
};

V Mix(const V& a, const V& b, float t) { return {a.p + (b.p - a.p) * t, a.uv + (b.uv - a.uv) * t}; }

// Sutherland-Hodgman against one edge: keeps points where side(p) >= 0.
template <class Side>
int ClipEdge(const std::array<V, 9>& in, int n, std::array<V, 9>& out, Side side) {
  int m = 0;
  for (int i = 0; i < n; ++i) {
    const V& a = in[i];
    const V& b = in[(i + 1) % n];
    const float sa = side(a.p), sb = side(b.p);
    if (sa >= 0) out[m++] = a;
    // The signs differ here, so sa - sb cannot be zero. With sa = 3 and sb = -1 the cut lies at t
    // = 0.75 from a to b.
    if ((sa >= 0) != (sb >= 0)) out[m++] = Mix(a, b, sa / (sa - sb));
  }
  return m;
}

void ClipTriangle(const DrawList::Quad& q, int i0, int i1, int i2, const Rect& c, UiQuads& out) {
  // Each side adds at most one corner to a convex shape, so a triangle ends with at most 3 + 4 =
  // 7, within the 9 slots.
  std::array<V, 9> a{}, b{};
  a[0] = {q.corners[i0], q.uvs[i0]};
  a[1] = {q.corners[i1], q.uvs[i1]};
  a[2] = {q.corners[i2], q.uvs[i2]};
  int n = 3;
  // The passes alternate between the two arrays; the fourth leaves the result in a, which the fan
  // below reads.
  n = ClipEdge(a, n, b, [&](Vec2 p) { return p.x - c.x; });
  n = ClipEdge(b, n, a, [&](Vec2 p) { return c.x + c.w - p.x; });
  n = ClipEdge(a, n, b, [&](Vec2 p) { return p.y - c.y; });
  n = ClipEdge(b, n, a, [&](Vec2 p) { return c.y + c.h - p.y; });
  // A fan around a[0]: five corners give three triangles, fewer than three give none.
  for (int i = 1; i + 1 < n; ++i) {
    DrawList::Quad& t = out.emplace_back(q);
    t.corners[0] = a[0].p;
    t.uvs[0] = a[0].uv;
    t.corners[1] = a[i].p;
    t.uvs[1] = a[i].uv;
    t.corners[2] = t.corners[3] = a[i + 1].p;
    t.uvs[2] = t.uvs[3] = a[i + 1].uv;
  }
}

float Along(float v, float lo, float hi) { return hi != lo ? (v - lo) / (hi - lo) : 0; }

}  // namespace

// Rectangles that do not overlap give a zero width or height, not a negative one.
Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void ClipQuad(const DrawList::Quad& q, const Rect& c, UiQuads& out) {
  Vec2 lo = q.corners[0], hi = q.corners[0];
  for (const Vec2& p : q.corners) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  if (hi.x <= c.x || lo.x >= c.x + c.w || hi.y <= c.y || lo.y >= c.y + c.h) return;  // all outside
  if (lo.x >= c.x && hi.x <= c.x + c.w && lo.y >= c.y && hi.y <= c.y + c.h) {  // all inside
    out.push_back(q);
    return;
  }
  // Lower-left, lower-right, upper-right, upper-left on screen: an axis-aligned rectangle.
  const auto& k = q.corners;
  // The two order tests send mirrored quads to the triangle route, because the min and max below
  // rely on left < right and top < bottom.
  if (k[0].y == k[1].y && k[2].y == k[3].y && k[0].x == k[3].x && k[1].x == k[2].x && k[0].x < k[1].x && k[3].y < k[0].y) {
    const float x0 = std::max(k[0].x, c.x), x1 = std::min(k[1].x, c.x + c.w);
    const float y0 = std::max(k[3].y, c.y), y1 = std::min(k[0].y, c.y + c.h);
    // uvs bilinear over the rectangle; exact for the renderer's split since they are affine here.
    const auto uvAt = [&](float x, float y) {
      const float fx = Along(x, k[0].x, k[1].x), fy = Along(y, k[3].y, k[0].y);
      const Vec2 top = q.uvs[3] + (q.uvs[2] - q.uvs[3]) * fx, bottom = q.uvs[0] + (q.uvs[1] - q.uvs[0]) * fx;
      return top + (bottom - top) * fy;
    };
    // uvAt still reads q after this append, so q must not be an element of out: growth could move
    // it.
    DrawList::Quad& r = out.emplace_back(q);
    r.corners[0] = {x0, y1};
    r.corners[1] = {x1, y1};
    r.corners[2] = {x1, y0};
    r.corners[3] = {x0, y0};
    for (int i = 0; i < 4; ++i) r.uvs[i] = uvAt(r.corners[i].x, r.corners[i].y);
    return;
  }
  ClipTriangle(q, 0, 1, 2, c, out);
  if (q.corners[3] != q.corners[2]) ClipTriangle(q, 0, 2, 3, c, out);
}

// One quad may become none or several, so the pieces gather in scratch, which must be a different
// vector from out.
void ClipTail(UiQuads& out, std::size_t from, const Rect& clip, UiQuads& scratch) {
  if (from >= out.size()) return;
  scratch.clear();
  for (std::size_t i = from; i < out.size(); ++i) ClipQuad(out[i], clip, scratch);
  out.resize(from);
  out.insert(out.end(), scratch.begin(), scratch.end());
}

}  // namespace engine::ui
