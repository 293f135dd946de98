#pragma once
// An invisible tappable rectangle: a button's hit area, which may be larger than its picture.
#include "engine/ui/Graphic.h"

class HitArea : public engine::ui::Graphic {
 public:
  void Draw(const engine::ui::UiDrawContext&, engine::ui::UiQuads&) override {}
};
