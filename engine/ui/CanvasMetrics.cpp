/*
 * Fits the reference area into the window at one uniform scale and stores the metrics currently in
 * use.
 */
#include "engine/ui/CanvasMetrics.h"

#include <algorithm>

namespace engine::ui {
namespace {
CanvasMetrics& Current() {
  static CanvasMetrics metrics;
  return metrics;
}
}  // namespace

CanvasMetrics ComputeCanvasMetrics(Vec2 pixelSize) {
  CanvasMetrics m;
  if (pixelSize.x <= 0 || pixelSize.y <= 0) return m;  // no window yet: one pixel per reference pixel
  m.pixelSize = pixelSize;
  // The smaller ratio keeps everything visible: a window twice the reference width at equal height
  // gives scale 1, with half a reference width spare on each side.
  m.scale = std::min(pixelSize.x / kReferenceSize.x, pixelSize.y / kReferenceSize.y);
  m.offset = (pixelSize - kReferenceSize * m.scale) / 2;
  return m;
}

const CanvasMetrics& CurrentMetrics() { return Current(); }
void SetCurrentMetrics(const CanvasMetrics& metrics) { Current() = metrics; }

}  // namespace engine::ui
