#pragma once
// The primary pointer (mouse button 0 or the first finger) and key presses, as the game reads
// them each frame. Positions are in window pixels: the renderer's real output pixels, y down
// (HiDPI aware: mouse points are scaled by pixel size / window size, touches by pixel size).
//
// Frame order: BeginFrame(), then HandleEvent() for every polled event (and any injection), then
// the game reads the state. At most one pointer transition (down or up) is applied per frame; a
// press and a release that arrive within one frame are queued, so the game sees "down" in this
// frame and "up" in the next, never a press it cannot answer. Moves never wait behind a
// transition of their own frame: they are applied in order with the queue.
//
// Multi-touch is off: while one finger (or the mouse) holds the pointer, other fingers and the
// mouse are ignored. SDL's synthetic mouse events made from touches, and touches made from the
// mouse, are dropped so that one contact never counts twice.
#include <string_view>

#include "engine/core/Math.h"

union SDL_Event;

namespace engine {

class Input {
 public:
  static void HandleEvent(const SDL_Event& event);
  // Starts a frame: clears this frame's flags and applies the next queued pointer transition.
  static void BeginFrame();

  static bool GetPointerDown();   // went down this frame
  static bool GetPointer();       // held
  static bool GetPointerUp();     // went up this frame
  static Vec2 pointerPosition();  // window pixels

  // Script injection, in window pixels; goes through the same queue as real events.
  static void InjectPointerDown(Vec2 windowPixels);
  static void InjectPointerMove(Vec2 windowPixels);
  static void InjectPointerUp(Vec2 windowPixels);

  // A key pressed this frame, by SDL key name ("Escape", "Space", "A", "AC Back"), any case.
  static bool GetKeyDown(std::string_view name);
  static void InjectKey(std::string_view name);

  // Window size in points and drawable size in pixels. Kept up to date from SDL window events;
  // the loop may set it once at start-up, tests set it directly.
  static void SetWindowMetrics(Vec2 windowPoints, Vec2 pixels);
  static Vec2 pixelsPerPoint();

  // Back to nothing held, nothing queued, no keys (tests, scene resets); the metrics stay.
  static void Reset();
};

}  // namespace engine
