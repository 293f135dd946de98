/*
 * Maps between world positions and drawable pixels through an OrthoView that is built anew for
 * each call from the transform and the current pixel size. Enabling a camera appends it to a
 * shared list, and disabling or destroying takes it off, so main() can return the front entry.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/RenderContext.h"

namespace engine {
namespace {
std::vector<Camera*>& Enabled() {
  static std::vector<Camera*> cameras;
  return cameras;
}
void Unregister(Camera* camera) {
  auto& list = Enabled();
  list.erase(std::remove(list.begin(), list.end(), camera), list.end());
}
}  // namespace

OrthoView MakeOrthoView(Vec2 center, float orthographicSize, float minimumWidth, Vec2 viewportPixels) {
  OrthoView view;
  view.center = center;
  view.viewport = {std::max(viewportPixels.x, 1.0f), std::max(viewportPixels.y, 1.0f)};
  const float aspect = view.viewport.x / view.viewport.y;
  const float half = std::max(orthographicSize, 1e-4f);
  // The larger need wins: a 1080 x 2400 viewport has aspect 0.45, so a minimumWidth of 10.8 asks
  // for 10.8 / 0.9 = 12, more than an orthographicSize of 9.6.
  view.halfHeight = std::max(half, minimumWidth / (2 * aspect));
  return view;
}

Camera* Camera::main() { return Enabled().empty() ? nullptr : Enabled().front(); }

OrthoView Camera::ViewFor(Vec2 viewportPixels) const {
  return MakeOrthoView(transform().position().xy(), orthographicSize, minimumWidth, viewportPixels);
}
OrthoView Camera::View() const { return ViewFor(RenderContext::PixelSize()); }

float Camera::aspect() const {
  const Vec2 p = RenderContext::PixelSize();
  return p.y > 0 ? p.x / p.y : 1.0f;
}

Vec3 Camera::ScreenToWorld(Vec2 pixels) const { return View().ScreenToWorld(pixels); }
Vec2 Camera::WorldToScreen(Vec3 world) const { return View().WorldToScreen(world.xy()); }

void Camera::OnEnable() {
  // Enabling again moves the camera to the back instead of listing it twice.
  Unregister(this);
  Enabled().push_back(this);
}
void Camera::OnDisable() { Unregister(this); }
Camera::~Camera() { Unregister(this); }

}  // namespace engine
