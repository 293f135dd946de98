/*
 * Answers with the screen area set by Set, or the whole window while none is set.
 */
#include "engine/platform/SafeArea.h"

#include <cmath>
#include <optional>

#include "engine/ui/CanvasMetrics.h"

namespace engine::SafeArea {
namespace {
std::optional<Screen>& Override() {
  static std::optional<Screen> screen;
  return screen;
}
}  // namespace

Screen Current() {
  if (Override()) return *Override();
  const Vec2 pixels = ui::CurrentMetrics().pixelSize;
  return {pixels.y, {0, 0, pixels.x, pixels.y}};
}

void Set(const Screen& screen) { Override() = screen; }
void Reset() { Override().reset(); }

// With height 2400, safe.y 60 and safe.h 2240 the inset is 100; for the whole window it is 0.
float TopInset(const Screen& screen) { return std::fabs(screen.height - screen.safe.h - screen.safe.y); }

}  // namespace engine::SafeArea
