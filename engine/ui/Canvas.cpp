/*
 * Keeps the list of enabled canvases, which they join and leave through OnEnable and OnDisable,
 * and sorts it in place when asked.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine::ui {
namespace {
std::vector<Canvas*>& Registry() {
  static std::vector<Canvas*> canvases;
  return canvases;
}
}  // namespace

void Canvas::OnEnable() {
  auto& r = Registry();
  if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

void Canvas::OnDisable() {
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

const std::vector<Canvas*>& Canvas::Sorted() {
  auto& r = Registry();
  // Insertion sort: stable (enable order breaks ties), allocation-free and quick on a few canvases.
  for (std::size_t i = 1; i < r.size(); ++i) {
    Canvas* c = r[i];
    std::size_t j = i;
    // The strict comparison keeps ties in order: 5, 1, 1 becomes 1, 1, 5 without swapping the two
    // ones.
    for (; j > 0 && r[j - 1]->sortOrder > c->sortOrder; --j) r[j] = r[j - 1];
    r[j] = c;
  }
  return r;
}

Canvas* Canvas::Of(const GameObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<Canvas>()) return c;
  return nullptr;
}

}  // namespace engine::ui
