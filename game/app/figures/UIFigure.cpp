/*
 * Draws a posed skeleton as interface quads. SetFigure binds the skeleton and hides it in the
 * world; Draw then walks its parts on each call, places them in the panel rectangle and looks up
 * each attachment's sprite once per sprite generation.
 */
#include "game/app/figures/UIFigure.h"

#include "engine/core/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonDraw.h"

namespace ui = engine::ui;

void UIFigure::SetFigure(engine::SkeletonAnimation& figure) {
  figure_ = &figure;
  figure.SetVisible(false);
  raycastTarget = false;
}

void UIFigure::Draw(const ui::UiDrawContext& ctx, ui::UiQuads& out) {
  engine::SkeletonAnimation* f = figure_.Get();
  if (!f) return;
  const engine::SkeletonData& data = f->data();
  // Guards the division that gives k.
  if (data.height <= 0) return;
  // A new generation or another attachment count drops the cached pointers, and sprites are looked
  // up again as parts need them.
  if (generation_ != engine::SkeletonSpriteGeneration() || sprites_.size() != data.attachments.size()) {
    generation_ = engine::SkeletonSpriteGeneration();
    sprites_.assign(data.attachments.size(), nullptr);
    resolved_.assign(data.attachments.size(), 0);
  }
  const engine::Rect& r = ctx.frame.rect;
  const float k = r.h / data.height;
  // With a rectangle 200 high and data 400 high k is 0.5; flipping negates only x, so the figure
  // mirrors about the rectangle's middle.
  const engine::Affine2 placed{f->flipX() ? -k : k, 0, 0, k, r.x + r.w / 2, r.y};
  const engine::SpriteResolver& resolve = engine::GetSkeletonRenderHooks().resolve;
  const int skin = f->skin().empty() ? -1 : data.FindSkin(f->skin());
  engine::ForEachPart(data, f->pose(), skin, placed, f->color() * color * ctx.tint, [&](const engine::SkeletonPart& part) {
    if (part.color.a <= 0 || !f->slotVisible(part.slot)) return;
    const auto i = static_cast<std::size_t>(part.attachmentIndex);
    // The separate flag remembers a lookup that gave null, so a missing picture is not asked for
    // again on every draw.
    if (!resolved_[i]) {
      resolved_[i] = 1;
      const float scale = f->pictureScale();
      sprites_[i] = resolve ? resolve(part.attachment->image, {part.attachment->width * scale, part.attachment->height * scale})
                            : nullptr;
    }
    const engine::Sprite* sprite = sprites_[i];
    if (!sprite) return;
    engine::Vec2 corners[4];
    engine::PartCorners(part, corners);
    const engine::Vec2 c[4] = {corners[0], corners[1], corners[2], corners[3]};
    const engine::Vec2 uvs[4] = {{sprite->u0, sprite->v1}, {sprite->u1, sprite->v1}, {sprite->u1, sprite->v0}, {sprite->u0, sprite->v0}};
    ui::EmitQuad(ctx, out, c, uvs, sprite->texture, part.color);
  });
}
