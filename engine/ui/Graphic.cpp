/*
 * Places widget corners in the window and appends them as quads, with triangles sent through the
 * same path.
 */
#include "engine/ui/Graphic.h"

namespace engine::ui {

Vec2 LocalToWindow(const UiDrawContext& ctx, Vec2 local) {
  // The flip to y down must come before scaling: canvas (0, 1920) becomes reference (0, 0), which
  // lands exactly on the metrics' offset.
  return ctx.metrics.ReferenceToWindow(CanvasToReference(ctx.frame.toCanvas.Apply(local)));
}

void EmitQuad(const UiDrawContext& ctx, UiQuads& out, const Vec2 (&corners)[4], const Vec2 (&uvs)[4],
              SDL_Texture* texture, Color color) {
  DrawList::Quad& q = out.emplace_back();
  q.texture = texture;
  q.color = color;
  for (int i = 0; i < 4; ++i) {
    q.corners[i] = LocalToWindow(ctx, corners[i]);
    q.uvs[i] = uvs[i];
  }
}

void EmitTriangle(const UiDrawContext& ctx, UiQuads& out, const Vec2 (&corners)[3], const Vec2 (&uvs)[3],
                  SDL_Texture* texture, Color color) {
  const Vec2 c[4] = {corners[0], corners[1], corners[2], corners[2]};
  const Vec2 u[4] = {uvs[0], uvs[1], uvs[2], uvs[2]};
  EmitQuad(ctx, out, c, u, texture, color);
}

}  // namespace engine::ui
