/*
 * Draws a label as one textured quad. Draw gathers the text and its style into a request, has the
 * text run resolve it to an image at the current scale, and aligns that image within the object's
 * rectangle. SetText raises a revision number that travels with the request, while style fields
 * are read anew at each draw.
 */
#include "engine/ui/Text.h"

namespace engine::ui {

HorizontalAlign HorizontalOf(TextAnchor a) {
  switch (a) {
    case TextAnchor::UpperLeft: case TextAnchor::MiddleLeft: case TextAnchor::LowerLeft:
      return HorizontalAlign::Left;
    case TextAnchor::UpperRight: case TextAnchor::MiddleRight: case TextAnchor::LowerRight:
      return HorizontalAlign::Right;
    default:
      return HorizontalAlign::Center;
  }
}

namespace {
enum class Vertical { Upper, Middle, Lower };
Vertical VerticalOf(TextAnchor a) {
  switch (a) {
    case TextAnchor::UpperLeft: case TextAnchor::UpperCenter: case TextAnchor::UpperRight:
      return Vertical::Upper;
    case TextAnchor::LowerLeft: case TextAnchor::LowerCenter: case TextAnchor::LowerRight:
      return Vertical::Lower;
    default:
      return Vertical::Middle;
  }
}
}  // namespace

Text& Text::SetText(std::string_view text) {
  // An equal text leaves the revision alone, so setting the same label every frame does not mark
  // it as changed.
  if (text != text_) {
    text_.assign(text);
    ++revision_;
  }
  return *this;
}

void Text::Draw(const UiDrawContext& ctx, UiQuads& out) {
  // Only the alpha of `color` joins the tint; its red, green and blue go into the request.
  const Color tint = ctx.tint * Color{1, 1, 1, color.a};
  if (tint.a <= 0 || text_.empty()) return;
  const Rect& r = ctx.frame.rect;
  TextRequest request;
  request.text = text_;
  request.revision = revision_;
  request.fontSize = fontSize;
  request.outlineWidth = outlineWidth;
  request.color = color;
  request.outlineColor = outlineColor;
  request.align = HorizontalOf(alignment);
  request.wrapWidth = wordWrap ? r.w : 0;
  request.bestFit = bestFit;
  request.minFontSize = minFontSize;
  request.box = {r.w, r.h};
  request.fontLanguage = fontLanguage;
  const TextImage* image = run_.Resolve(ctx.renderer, ctx.metrics.scale, request);
  if (!image) return;

  // Image sizes are in real pixels and the layout in reference pixels: 200 pixels at scale 2 take
  // up 100 units.
  const float s = ctx.metrics.scale;
  const float w = static_cast<float>(image->width) / s, h = static_cast<float>(image->height) / s;
  const float pad = static_cast<float>(image->outline) / s;  // the outline may overhang the rectangle
  float x = r.x + (r.w - w) / 2, y = r.y + (r.h - h) / 2;
  switch (request.align) {
    // Moving out by the outline's width lines up the letters, not their outline, with the edge.
    case HorizontalAlign::Left: x = r.x - pad; break;
    case HorizontalAlign::Right: x = r.x + r.w - w + pad; break;
    case HorizontalAlign::Center: break;
  }
  switch (VerticalOf(alignment)) {
    case Vertical::Upper: y = r.y + r.h - h + pad; break;
    case Vertical::Lower: y = r.y - pad; break;
    case Vertical::Middle: break;
  }
  const Vec2 corners[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
  // The corners run from the lower left, where v is 1, because image rows start at the top.
  const Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  EmitQuad(ctx, out, corners, uvs, image->texture, tint);
}

}  // namespace engine::ui
