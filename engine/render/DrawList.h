#pragma once
// The world-space draw queue of one frame. Sprite renderers, skeletal figures, particles and world
// texts add items; the renderer sorts them (layer, then order, then insertion) and draws them in
// as few batches as the textures allow. Storage is reused from frame to frame.
#include <cstddef>
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

struct SDL_Texture;

namespace engine {

struct DrawItem {
  const Sprite* sprite = nullptr;
  Affine2 world;             // sprite-local (world units, pivot at the origin) to world
  Color color = Color::White();
  int sortingLayer = 0;
  int sortingOrder = 0;
  bool flipX = false, flipY = false;
};

class DrawList {
 public:
  static void Add(const DrawItem& item);
  // Four corners in world space (lower-left, lower-right, upper-right, upper-left) with their own
  // texture coordinates: for mesh-like parts and text quads.
  struct Quad {
    SDL_Texture* texture = nullptr;
    Vec2 corners[4];
    Vec2 uvs[4];
    Color color = Color::White();
    int sortingLayer = 0;
    int sortingOrder = 0;
  };
  static void AddQuad(const Quad& quad);
  // A quad in window pixels (y down), drawn after the whole world in the order added: the
  // interface canvas, its texts and overlays. sortingLayer/sortingOrder are ignored.
  // Window pixels are the drawable's real pixels (RenderContext::PixelSize()); they equal window
  // points except on HiDPI screens (RenderContext::WindowToPixels converts pointer positions).
  // Textures with SDL_BLENDMODE_BLEND hold straight alpha; atlas pages may be premultiplied, the
  // renderer treats each texture as its blend mode says.
  static void AddScreen(const Quad& quad);

  // Conveniences on top of the three calls above.
  // A whole sprite in window pixels: `pixels` x, y is the top-left corner, y down.
  static void AddScreenSprite(const Sprite& sprite, Rect pixels, Color color = Color::White());
  // Clips the screen quads added after it to a pixel rectangle (x, y: top-left); nullptr stops
  // clipping. Scroll lists use it; the clip is dropped at the end of the frame.
  static void SetScreenClip(const Rect* pixels);
  // Everything queued this frame; the renderer calls it at the start of a frame.
  static void Clear();
  static std::size_t worldCount();
  static std::size_t screenCount();
};

}  // namespace engine
