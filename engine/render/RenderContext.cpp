/*
 * Holds the current renderer, the drawable and window sizes, and the counters by which others can
 * notice change. A new renderer or Invalidate raises the generation, while making or writing a
 * texture raises the write count. The canvas and pointer conversions use the sizes SetSizes last
 * accepted.
 */
#include "engine/render/RenderContext.h"

#include <cstdint>

#include <SDL.h>

namespace engine::RenderContext {
namespace {

struct State {
  // Not owned: Attach only swaps the pointer and destroys nothing.
  SDL_Renderer* renderer = nullptr;
  Vec2 pixels{kReferenceWidth, kReferenceHeight};
  Vec2 window{kReferenceWidth, kReferenceHeight};
  std::uint32_t generation = 0;
  std::uint64_t texture_writes = 0;
  std::uint64_t texture_serial = 0;
};

State& S() {
  static State state;
  return state;
}

}  // namespace

SDL_Renderer* Sdl() { return S().renderer; }
Vec2 PixelSize() { return S().pixels; }
Vec2 WindowSize() { return S().window; }

float CanvasScale() {
  const Vec2 p = S().pixels;
  // The smaller ratio keeps the whole canvas visible; CanvasRect splits the space left on the
  // other axis evenly.
  return std::min(p.x / kReferenceWidth, p.y / kReferenceHeight);
}

Rect CanvasRect() {
  const Vec2 p = S().pixels;
  const float s = CanvasScale();
  const float w = kReferenceWidth * s, h = kReferenceHeight * s;
  return {(p.x - w) / 2, (p.y - h) / 2, w, h};
}

Vec2 WindowToPixels(Vec2 points) {
  const State& s = S();
  if (s.window.x <= 0 || s.window.y <= 0) return points;
  // With 400 points across 800 pixels, point 100 becomes pixel 200.
  return {points.x * s.pixels.x / s.window.x, points.y * s.pixels.y / s.window.y};
}

Vec2 PixelsToWindow(Vec2 pixels) {
  const State& s = S();
  if (s.pixels.x <= 0 || s.pixels.y <= 0) return pixels;
  return {pixels.x * s.window.x / s.pixels.x, pixels.y * s.window.y / s.pixels.y};
}

std::uint32_t Generation() { return S().generation; }

void NoteTextureWrite() { ++S().texture_writes; }
std::uint64_t TextureWrites() { return S().texture_writes; }

void NoteTextureMade(SDL_Texture* texture) {
  NoteTextureWrite();
  // The serial rides in the texture's own user data: nothing to look up per quad.
  if (texture) SDL_SetTextureUserData(texture, reinterpret_cast<void*>(static_cast<std::uintptr_t>(++S().texture_serial)));
}

std::uint64_t TextureSerial(SDL_Texture* texture) {
  // Serials start at 1, so 0 means a null texture or one never passed to NoteTextureMade.
  return texture ? static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(SDL_GetTextureUserData(texture))) : 0;
}

void Attach(SDL_Renderer* renderer) {
  if (renderer == S().renderer) return;
  S().renderer = renderer;
  ++S().generation;
}

void Invalidate() { ++S().generation; }

void SetSizes(Vec2 pixelSize, Vec2 windowSize) {
  // A minimised window reports 0 x 0; keep the last real size so that nothing divides by zero.
  if (pixelSize.x < 1 || pixelSize.y < 1 || windowSize.x < 1 || windowSize.y < 1) return;
  S().pixels = pixelSize;
  S().window = windowSize;
}

void Reset() {
  // The counters are not set back, so a generation or serial remembered from before does not come
  // round again.
  Attach(nullptr);
  S().pixels = {kReferenceWidth, kReferenceHeight};
  S().window = {kReferenceWidth, kReferenceHeight};
}

}  // namespace engine::RenderContext
