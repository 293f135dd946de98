#pragma once
// The orthographic camera: which part of the world the window shows. Screen positions are real
// pixels of the drawable (y down, origin top-left); see RenderContext::WindowToPixels for pointer
// positions that arrive in window points.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// The mapping one camera makes for one viewport: plain data, so that tests and the renderer can
// work with it without a window.
struct OrthoView {
  Vec2 center;           // world point at the middle of the viewport
  float halfHeight = 1;  // world units from the middle to the top edge
  Vec2 viewport{1, 1};   // pixels

  float PixelsPerUnit() const { return viewport.y / (2 * halfHeight); }
  float HalfWidth() const { return halfHeight * viewport.x / viewport.y; }
  Vec2 WorldToScreen(Vec2 world) const {
    const float ppu = PixelsPerUnit();
    return {viewport.x / 2 + (world.x - center.x) * ppu, viewport.y / 2 - (world.y - center.y) * ppu};
  }
  Vec2 ScreenToWorld(Vec2 pixels) const {
    const float upp = 1 / PixelsPerUnit();
    return {center.x + (pixels.x - viewport.x / 2) * upp, center.y - (pixels.y - viewport.y / 2) * upp};
  }
  // The visible world rectangle (x, y: lower-left).
  Rect WorldRect() const {
    const float hw = HalfWidth();
    return {center.x - hw, center.y - halfHeight, 2 * hw, 2 * halfHeight};
  }
};

// A portrait game keeps its authored width on narrow screens by showing more height, and its
// authored height on wide ones by showing more width: the view never cuts the authored area.
OrthoView MakeOrthoView(Vec2 center, float orthographicSize, float minimumWidth, Vec2 viewportPixels);

class Camera : public Component {
 public:
  // Half the authored view height and the authored width, in world units. The defaults show the
  // 1080 x 1920 reference canvas at 100 reference pixels per unit.
  float orthographicSize = 9.6f;
  float minimumWidth = 10.8f;
  Color backgroundColor = Color::Hex(0xFFF6E5);

  // The first enabled camera (in the order they were enabled); nullptr when there is none.
  static Camera* main();

  // The mapping for the current drawable size (RenderContext::PixelSize()).
  OrthoView View() const;
  OrthoView ViewFor(Vec2 viewportPixels) const;
  float aspect() const;

  Vec3 ScreenToWorld(Vec2 pixels) const;
  Vec2 WorldToScreen(Vec3 world) const;

  void OnEnable() override;
  void OnDisable() override;
  ~Camera() override;
};

}  // namespace engine
