#pragma once
// A cat figure drawn inside an interface panel, in the panel's order (a scene figure would be
// drawn under every canvas). It draws the posed SkeletonAnimation on its own object, standing on
// the bottom of its rectangle and as tall as the rectangle; the figure itself is kept from drawing
// into the world.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {
class SkeletonAnimation;
}

class UIFigure : public engine::ui::Graphic {
 public:
  // `figure` must be on the same object; it stops drawing into the world.
  void SetFigure(engine::SkeletonAnimation& figure);
  engine::SkeletonAnimation* figure() const { return figure_.Get(); }

  void Draw(const engine::ui::UiDrawContext& ctx, engine::ui::UiQuads& out) override;
  // Taps go to the panel's buttons, not to the cat.
  bool HitTest(engine::Vec2, const engine::Rect&) const override { return false; }

 private:
  engine::Handle<engine::SkeletonAnimation> figure_;
  std::vector<const engine::Sprite*> sprites_;  // per attachment; null: not resolved yet or none
  std::vector<char> resolved_;
  unsigned generation_ = 0;
};
