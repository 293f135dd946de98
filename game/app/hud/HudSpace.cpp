/*
 * Converts points between the world, the HUD's reference pixels and the canvas. The two canvas
 * functions add one more step to the reference conversions. With a main camera and a drawable,
 * each call works from the current window; otherwise the authored scale and origin held here are
 * used.
 */
#include "game/app/hud/HudSpace.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderContext.h"
#include "engine/ui/CanvasMetrics.h"

namespace {

float px_per_unit = 100;
engine::Vec2 origin_px{540, 960};

// The camera and the canvas fit of the current drawable, when there is one to draw to.
bool Live(const engine::Camera*& camera, engine::ui::CanvasMetrics& metrics) {
  camera = engine::Camera::main();
  const engine::Vec2 pixels = engine::RenderContext::PixelSize();
  // A drawable under one pixel, or a fit whose scale is not positive, counts as no camera.
  if (!camera || pixels.x < 1 || pixels.y < 1) return false;
  metrics = engine::ui::ComputeCanvasMetrics(pixels);
  return metrics.scale > 0;
}

}  // namespace

namespace HudSpace {

void SetAuthoredMapping(float pxPerWorldUnit, engine::Vec2 worldOriginPx) {
  // ReferenceToWorld divides by this, so zero or less becomes 100.
  px_per_unit = pxPerWorldUnit > 0 ? pxPerWorldUnit : 100;
  origin_px = worldOriginPx;
}

engine::Vec2 WorldToReference(engine::Vec3 world) {
  const engine::Camera* camera = nullptr;
  engine::ui::CanvasMetrics metrics;
  if (Live(camera, metrics)) return metrics.WindowToReference(camera->WorldToScreen(world));
  // With the defaults, world (1, 2) gives (640, 760): y flips because reference pixels run down.
  return {origin_px.x + world.x * px_per_unit, origin_px.y - world.y * px_per_unit};
}

engine::Vec3 ReferenceToWorld(engine::Vec2 reference) {
  const engine::Camera* camera = nullptr;
  engine::ui::CanvasMetrics metrics;
  if (Live(camera, metrics)) {
    engine::Vec3 w = camera->ScreenToWorld(metrics.ReferenceToWindow(reference));
    // Flattened to the z = 0 plane, as the authored mapping also returns.
    w.z = 0;
    return w;
  }
  return {(reference.x - origin_px.x) / px_per_unit, (origin_px.y - reference.y) / px_per_unit, 0};
}

engine::Vec2 WorldToCanvas(engine::Vec3 world) { return engine::ui::ReferenceToCanvas(WorldToReference(world)); }
engine::Vec3 CanvasToWorld(engine::Vec2 canvas) { return ReferenceToWorld(engine::ui::CanvasToReference(canvas)); }

float ReferencePerWorldUnit() {
  const engine::Vec2 a = WorldToReference({0, 0, 0});
  const engine::Vec2 b = WorldToReference({1, 0, 0});
  return b.x - a.x;
}

}  // namespace HudSpace
