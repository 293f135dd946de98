/*
 * Keeps the process-wide render hooks with a generation counter that tells figures when their
 * cached sprites are out of date, and does the geometry that fits a sprite to a posed part.
 */
#include "engine/skeleton/SkeletonDraw.h"

#include <utility>

namespace engine {
namespace {

struct HookState {
  SkeletonRenderHooks hooks;
  // Starts at 1 so that it differs from the 0 a new figure holds.
  unsigned generation = 1;
};

HookState& State() {
  static HookState state;
  return state;
}

}  // namespace

void SetSkeletonRenderHooks(SkeletonRenderHooks hooks) {
  State().hooks = std::move(hooks);
  InvalidateSkeletonSprites();
}

const SkeletonRenderHooks& GetSkeletonRenderHooks() { return State().hooks; }

void InvalidateSkeletonSprites() { ++State().generation; }

unsigned SkeletonSpriteGeneration() { return State().generation; }

Affine2 SpriteMatrixForPart(const SkeletonPart& part, const Sprite& sprite) {
  const float w = part.attachment->width, h = part.attachment->height;
  const float sx = sprite.size.x != 0 ? w / sprite.size.x : 0;
  const float sy = sprite.size.y != 0 ? h / sprite.size.y : 0;
  // A 40x20 part with an 80x80 sprite pivoted at (0.5, 0) gets scales 0.5 and 0.25 and an offset
  // of (0, -10).
  const Affine2 fit{sx, 0, 0, sy, (sprite.pivot.x - 0.5f) * w, (sprite.pivot.y - 0.5f) * h};
  return part.world * fit;
}

void PartCorners(const SkeletonPart& part, Vec2 out[4]) {
  const float hw = part.attachment->width / 2, hh = part.attachment->height / 2;
  out[0] = part.world.Apply({-hw, -hh});
  out[1] = part.world.Apply({hw, -hh});
  out[2] = part.world.Apply({hw, hh});
  out[3] = part.world.Apply({-hw, hh});
}

}  // namespace engine
