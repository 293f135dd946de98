#pragma once
// The two walks over the enabled canvases: drawing (bottom canvas first, each tree depth-first in
// hierarchy order) and hit-testing (the reverse: the topmost graphic under the point first).
#include "engine/ui/Graphic.h"

namespace engine::ui {

class Button;

// Every enabled canvas as window-pixel quads, appended to `out` in draw order.
void DrawCanvases(const CanvasMetrics& metrics, SDL_Renderer* renderer, UiQuads& out);

struct UiHit {
  Graphic* graphic = nullptr;  // the topmost raycast target under the point; null: none
  Button* button = nullptr;    // the enabled button that handles it (itself or nearest above)
};
// The topmost raycast target at a canvas-space point (y up), through blocking branches only.
UiHit Raycast(Vec2 canvasPoint);

class Text;
// The texts a player can see now (active, enabled, not faded out, not empty), in draw order.
void CollectVisibleTexts(std::vector<Text*>& out);

// Alpha of the CanvasGroups above and at an object (1 with none).
float GroupAlpha(const GameObject& object);

}  // namespace engine::ui
