#pragma once
// Cutting window-pixel quads to a rectangle (masks and scroll lists). An axis-aligned quad stays
// one quad with its uvs cut to match; any other shape is cut as the renderer's two triangles
// (corners 0-1-2 and 0-2-3), each piece a triangle quad.
#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

// Appends what of `quad` lies within `clip` (window pixels, x, y its top-left corner) to `out`.
void ClipQuad(const DrawList::Quad& quad, const Rect& clip, UiQuads& out);
// Cuts the quads out[from..] in place.
void ClipTail(UiQuads& out, std::size_t from, const Rect& clip, UiQuads& scratch);

Rect Intersect(const Rect& a, const Rect& b);

}  // namespace engine::ui
