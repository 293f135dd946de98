/*
 * Draws a sprite, or a plain colour when there is none, as quads in the widget's own space. Draw
 * settles the tint, texture and fitted rectangle once, then branches on the type: one quad, a grid
 * of sliced cells, or a part of the rectangle for fills. All routes end in EmitQuad or
 * EmitTriangle, which convert to window pixels.
 */
#include "engine/ui/Image.h"

#include <cmath>

namespace engine::ui {
namespace {

UvRect SpriteUv(const Sprite* s) { return s ? UvRect{s->u0, s->v0, s->u1, s->v1} : UvRect{}; }

void EmitRect(const UiDrawContext& ctx, UiQuads& out, const Rect& r, const UvRect& uv, SDL_Texture* texture,
              Color color) {
  // Here y grows upwards but v downwards, so the lower corners take v1 and the upper ones v0.
  const Vec2 corners[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
  const Vec2 uvs[4] = {{uv.u0, uv.v1}, {uv.u1, uv.v1}, {uv.u1, uv.v0}, {uv.u0, uv.v0}};
  EmitQuad(ctx, out, corners, uvs, texture, color);
}

// A nine-slice's cells meet on shared edges. Placed at fractional window pixels, each cell is
// rounded on its own by the software rasteriser (axis-aligned quads go through a scaled blit),
// which opens one-pixel seams across a panel; snapping the edges to whole pixels closes them and
// keeps the borders crisp. Only for an unrotated frame, where the cells stay rectangles.
void EmitSlicedRect(const UiDrawContext& ctx, UiQuads& out, const Rect& r, const UvRect& uv, SDL_Texture* texture,
                    Color color) {
  // The quad is emitted first because rounding needs its window pixels. Two cells sharing an edge
  // at 10.4 both move it to 10, leaving no gap.
  EmitRect(ctx, out, r, uv, texture, color);
  DrawList::Quad& q = out.back();
  const bool upright = std::abs(q.corners[0].y - q.corners[1].y) < 1e-3f && std::abs(q.corners[0].x - q.corners[3].x) < 1e-3f;
  if (!upright) return;
  for (Vec2& c : q.corners) c = {std::round(c.x), std::round(c.y)};
}

// Angles run counter-clockwise from the right, with y up. The return after the switch covers a
// value outside the enum and acts as Top.
float StartDegrees(FillOrigin origin) {
  switch (origin) {
    case FillOrigin::Right: return 0;
    case FillOrigin::Top: return 90;
    case FillOrigin::Left: return 180;
    case FillOrigin::Bottom: return 270;
  }
  return 90;
}

}  // namespace

Image& Image::SetFilled(FillMethod method, FillOrigin origin, bool clockwise) {
  type = ImageType::Filled;
  fillMethod = method;
  fillOrigin = origin;
  fillClockwise = clockwise;
  return *this;
}

Image& Image::SetSliced(SliceBorder referencePixels, SliceBorder spriteFractions) {
  type = ImageType::Sliced;
  border = referencePixels;
  borderUv = spriteFractions;
  return *this;
}

Rect Image::DrawnRect(const Rect& rect) const {
  // Sliced images fill the whole rectangle, since their borders already keep their shape. The
  // height test also guards the division below.
  if (!preserveAspect || !sprite || type == ImageType::Sliced || sprite->pixelHeight <= 0) return rect;
  return FitAspect(rect, static_cast<float>(sprite->pixelWidth) / static_cast<float>(sprite->pixelHeight));
}

void Image::Draw(const UiDrawContext& ctx, UiQuads& out) {
  const Color c = color * ctx.tint;
  // A tint with zero alpha, as from a faded-out group, ends the work before any geometry is built.
  if (c.a <= 0) return;
  SDL_Texture* texture = sprite ? sprite->texture : nullptr;
  const UvRect uv = SpriteUv(sprite);
  const Rect r = DrawnRect(ctx.frame.rect);
  if (r.w <= 0 || r.h <= 0) return;

  switch (type) {
    case ImageType::Simple:
      EmitRect(ctx, out, r, uv, texture, c);
      return;
    case ImageType::Sliced: {
      const SlicedCells cells = NineSlice(r, uv, border, borderUv, fillCenter);
      for (int i = 0; i < cells.count; ++i) EmitSlicedRect(ctx, out, cells.rects[i], cells.uvs[i], texture, c);
      return;
    }
    case ImageType::Filled:
      break;
  }
  if (fillAmount <= 0) return;
  if (fillMethod == FillMethod::Radial360) {
    const RadialFan fan = RadialFill360(r, uv, fillAmount, StartDegrees(fillOrigin), fillClockwise);
    for (int t = 0; t < fan.triangles; ++t) {
      // Vertices are stored in threes: triangle 2 begins at vertex 6.
      const UiVertex* v = &fan.vertices[t * 3];
      const Vec2 corners[3] = {v[0].position, v[1].position, v[2].position};
      const Vec2 uvs[3] = {v[0].uv, v[1].uv, v[2].uv};
      EmitTriangle(ctx, out, corners, uvs, texture, c);
    }
    return;
  }
  // An origin that does not suit the method falls back: Horizontal starts from the left unless
  // told Right, and the vertical case from the bottom unless told Top.
  FillEdge edge = FillEdge::Left;
  if (fillMethod == FillMethod::Horizontal)
    edge = fillOrigin == FillOrigin::Right ? FillEdge::Right : FillEdge::Left;
  else
    edge = fillOrigin == FillOrigin::Top ? FillEdge::Top : FillEdge::Bottom;
  const Rect part = LinearFill(r, fillAmount, edge);
  // The uvs are taken at the part's own corners, so a partial fill reveals a section of the sprite
  // rather than squeezing all of it in. The lower corner supplies v1 and the upper one v0, as
  // EmitRect expects.
  const Vec2 lo = UvAt(r, uv, {part.x, part.y}), hi = UvAt(r, uv, {part.x + part.w, part.y + part.h});
  EmitRect(ctx, out, part, {lo.x, hi.y, hi.x, lo.y}, texture, c);
}

}  // namespace engine::ui
