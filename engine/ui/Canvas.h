#pragma once
// The root of a screen-space interface tree. Every enabled canvas is drawn over the world in
// ascending sortOrder (ties: the one enabled first is below), its objects depth-first in
// hierarchy order; the pointer meets them in the opposite order. A canvas inside another canvas
// is its own root and is left out of its parent's tree.
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class Canvas : public Component {
 public:
  int sortOrder = 0;

  void OnEnable() override;
  void OnDisable() override;

  // The enabled canvases, bottom first. Valid until a canvas is enabled or disabled.
  static const std::vector<Canvas*>& Sorted();
  // The canvas an object is drawn by (the nearest one at or above it), or nullptr.
  static Canvas* Of(const GameObject& object);
};

}  // namespace engine::ui
