#pragma once
// Draws one sprite at its object's transform. Renderers register while active and enabled; the
// renderer walks that registry each frame, so no scene traversal is needed. Equal sorting layer and
// order draw in the order the renderers were enabled.
#include <cstddef>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Component {
 public:
  const Sprite* sprite = nullptr;
  Color color = Color::White();  // tint, alpha included
  bool flipX = false, flipY = false;
  int sortingLayer = 0;
  int sortingOrder = 0;

  // The world-space box around the drawn sprite (x, y: lower-left); empty without a sprite.
  Rect bounds() const;

  void OnEnable() override;
  void OnDisable() override;
  ~SpriteRenderer() override;

  // Adds every registered renderer to this frame's DrawList.
  static void SubmitAll();
  static std::size_t registeredCount();
};

}  // namespace engine
