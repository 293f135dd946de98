#pragma once
// What other engine layers may ask of the live renderer without depending on its internals.
#include "engine/core/Math.h"

struct SDL_Renderer;

namespace engine::RenderContext {

// The SDL renderer of the game window; nullptr before the window opens (tests without a window).
SDL_Renderer* Sdl();
// The drawable size in real pixels (HiDPI aware) and the window size in logical points.
Vec2 PixelSize();
Vec2 WindowSize();
// Real pixels per reference pixel of the 1080 x 1920 canvas after letterboxing.
float CanvasScale();

}  // namespace engine::RenderContext
