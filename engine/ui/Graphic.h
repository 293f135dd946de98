#pragma once
// A visible interface element (Image, Text): emits window-pixel quads for its object's rectangle
// and may be hit by the pointer. As in Unity, an object carries at most one.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/ui/CanvasMetrics.h"
#include "engine/ui/RectTransform.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine::ui {

using UiQuads = std::vector<DrawList::Quad>;

// What a widget draws with: its frame, the tint of its groups and buttons (alpha included) and
// the canvas placement. `renderer` may be null (no window): texts then draw nothing.
struct UiDrawContext {
  RectFrame frame;
  Color tint = Color::White();
  CanvasMetrics metrics;
  SDL_Renderer* renderer = nullptr;
};

// A point of the frame's own space (y up) in window pixels.
Vec2 LocalToWindow(const UiDrawContext& ctx, Vec2 local);
// One quad of the frame's own space; corners and uvs lower-left, lower-right, upper-right,
// upper-left (uv v grows downwards). A triangle is a quad whose last corner repeats the third.
void EmitQuad(const UiDrawContext& ctx, UiQuads& out, const Vec2 (&corners)[4], const Vec2 (&uvs)[4],
              SDL_Texture* texture, Color color);
void EmitTriangle(const UiDrawContext& ctx, UiQuads& out, const Vec2 (&corners)[3], const Vec2 (&uvs)[3],
                  SDL_Texture* texture, Color color);

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  virtual void Draw(const UiDrawContext& ctx, UiQuads& out) = 0;
  // `local` is in the object's own space; `rect` its rectangle there.
  virtual bool HitTest(Vec2 local, const Rect& rect) const { return rect.Contains(local); }
};

}  // namespace engine::ui
