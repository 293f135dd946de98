#pragma once
// A lost display (the X server gone, the connection cut at logout, the window destroyed by
// another client) would end the process from inside Xlib, through exit() and the static
// destructors, with the game still running. Watching the window's display turns that into a
// flag the frame loop reads: it leaves through the pause step and the teardown.
#include <SDL.h>

namespace engine {

// Starts watching the display of `window` (X11 only; nothing elsewhere).
void WatchDisplay(SDL_Window* window);
// True once the display was lost; nothing may be asked of it any more.
bool DisplayLost();
// Stops watching (the window closed); a lost display stays noted until the next watch.
void StopWatchingDisplay();

}  // namespace engine
