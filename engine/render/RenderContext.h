#pragma once
// What other engine layers may ask of the live renderer without depending on its internals.
#include <cstdint>

#include "engine/core/Math.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine::RenderContext {

// The reference canvas the interface and the pictures are authored on, and how many of its pixels
// make one world unit.
inline constexpr float kReferenceWidth = 1080;
inline constexpr float kReferenceHeight = 1920;
inline constexpr float kPixelsPerUnit = 100;

// The SDL renderer of the game window; nullptr before the window opens (tests without a window).
SDL_Renderer* Sdl();
// The drawable size in real pixels (HiDPI aware) and the window size in logical points.
Vec2 PixelSize();
Vec2 WindowSize();
// Real pixels per reference pixel of the 1080 x 1920 canvas after letterboxing.
float CanvasScale();

// Pointer events arrive in window points; drawing, the camera and screen quads use real pixels.
Vec2 WindowToPixels(Vec2 points);
Vec2 PixelsToWindow(Vec2 pixels);
// Real-pixel rectangle of the letterboxed reference canvas inside the drawable (x, y: top-left).
Rect CanvasRect();

// Grows by one every time the SDL renderer is replaced or goes away, so that caches of textures
// can tell their textures are gone.
std::uint32_t Generation();

// Counts every texture made or written (atlas pages, texts): a frame drawn with the same quads
// after such a write may look different, and a new texture may sit where a freed one was.
void NoteTextureWrite();
std::uint64_t TextureWrites();
// Every texture the engine draws is made through this: it gets a serial of its own (and counts
// as a write), so that a texture made later at a freed one's address is not taken for it.
void NoteTextureMade(SDL_Texture* texture);
// The texture's serial; 0 for none or one made without NoteTextureMade.
std::uint64_t TextureSerial(SDL_Texture* texture);

// Set by the window (and by tests that want a given screen without opening one). Without a window
// the sizes are the reference canvas, so the canvas scale reads 1.
void Attach(SDL_Renderer* renderer);
// The renderer stayed but lost its textures (a device reset): bumps the generation.
void Invalidate();
void SetSizes(Vec2 pixelSize, Vec2 windowSize);
void Reset();

}  // namespace engine::RenderContext
