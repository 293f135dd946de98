/*
 * Keeps a list of enabled sprite renderers and turns it into draw items on request. Enabling
 * appends to the list, and disabling or destroying removes from it, so the raw pointers that
 * SubmitAll walks do not outlive their renderers. The list order is the enabling order.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"

namespace engine {
namespace {
std::vector<SpriteRenderer*>& Registry() {
  static std::vector<SpriteRenderer*> list = [] {
    std::vector<SpriteRenderer*> l;
    l.reserve(1024);
    return l;
  }();
  return list;
}
void Unregister(SpriteRenderer* r) {
  auto& list = Registry();
  // Keeps the order of the others: it decides between equal layers and orders.
  list.erase(std::remove(list.begin(), list.end(), r), list.end());
}
}  // namespace

void SpriteRenderer::OnEnable() {
  // Removing first keeps each renderer in the list at most once, and enabling it again moves it to
  // the end.
  Unregister(this);
  Registry().push_back(this);
}
void SpriteRenderer::OnDisable() { Unregister(this); }
SpriteRenderer::~SpriteRenderer() { Unregister(this); }

Rect SpriteRenderer::bounds() const {
  if (!sprite) return {};
  const Affine2 m = transform().WorldMatrix();
  // The pivot is a fraction of the size. Size (2, 1) with pivot (0.5, 0.5) gives corners from (-1,
  // -0.5) to (1, 0.5), and a quarter turn makes that box 1 wide and 2 high, which is why all four
  // corners are transformed.
  const float x0 = -sprite->pivot.x * sprite->size.x, y0 = -sprite->pivot.y * sprite->size.y;
  const Vec2 corners[4] = {m.Apply({x0, y0}), m.Apply({x0 + sprite->size.x, y0}),
                           m.Apply({x0 + sprite->size.x, y0 + sprite->size.y}), m.Apply({x0, y0 + sprite->size.y})};
  float minx = corners[0].x, maxx = minx, miny = corners[0].y, maxy = miny;
  for (const Vec2& c : corners) {
    minx = std::min(minx, c.x);
    maxx = std::max(maxx, c.x);
    miny = std::min(miny, c.y);
    maxy = std::max(maxy, c.y);
  }
  return {minx, miny, maxx - minx, maxy - miny};
}

void SpriteRenderer::SubmitAll() {
  for (SpriteRenderer* r : Registry()) {
    if (!r->sprite) continue;
    DrawItem item;
    item.sprite = r->sprite;
    item.world = r->transform().WorldMatrix();
    item.color = r->color;
    item.sortingLayer = r->sortingLayer;
    item.sortingOrder = r->sortingOrder;
    item.flipX = r->flipX;
    item.flipY = r->flipY;
    DrawList::Add(item);
  }
}

std::size_t SpriteRenderer::registeredCount() { return Registry().size(); }

}  // namespace engine
