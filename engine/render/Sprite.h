#pragma once
// A picture ready to draw: a region of an atlas texture, its size in world units and its pivot.
// Sprites are owned by the atlas that packed them and stay valid until it is released.
#include "engine/core/Math.h"

struct SDL_Texture;

namespace engine {

struct Sprite {
  SDL_Texture* texture = nullptr;  // the atlas page; owned by the atlas
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // texture coordinates of the region (v grows downwards)
  Vec2 size{1, 1};        // world units at scale 1: reference pixels / pixels-per-unit
  Vec2 pivot{0.5f, 0.5f};  // 0..1 from the lower-left corner
  int pixelWidth = 0, pixelHeight = 0;  // rasterised size in texels
};

}  // namespace engine
