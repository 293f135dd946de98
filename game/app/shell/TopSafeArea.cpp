#include "game/app/shell/TopSafeArea.h"

#include "engine/core/GameObject.h"
#include "engine/platform/SafeArea.h"
#include "engine/ui/CanvasMetrics.h"

void TopSafeArea::OnEnable() {
  engine::Transform& area = _TransformArea ? _TransformArea->transform() : transform();
  // The inset comes in window pixels; the interface is laid out in reference pixels (y up).
  const float scale = engine::ui::CurrentMetrics().scale;
  const float inset = engine::SafeArea::TopInset(engine::SafeArea::Current()) / (scale > 0 ? scale : 1);
  const engine::Vec3 p = area.localPosition();
  area.SetLocalPosition({p.x, p.y - inset, 0});
}
