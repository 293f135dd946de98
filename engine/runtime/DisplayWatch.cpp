#include "engine/runtime/DisplayWatch.h"

#include <SDL_syswm.h>

#if defined(TIDEPOOL_HAS_X11)
#include <X11/Xlib.h>
#endif

namespace engine {
namespace {

bool lost = false;

#if defined(TIDEPOOL_HAS_X11)
Display* watched = nullptr;
::Window watched_window = 0;
XErrorHandler previous_errors = nullptr;

XIOErrorHandler previous_io = nullptr;

// Returning from both lets Xlib mark the connection dead instead of calling exit(); later calls
// on it fail quietly. (SDL's own handler, like Xlib's default, would end the process.)
int ConnectionBroken(Display*) {
  lost = true;
  return 0;
}
void ConnectionLost(Display*, void*) { lost = true; }

// The window destroyed under the game: every later request on it fails with one of these.
int ProtocolError(Display* display, XErrorEvent* e) {
  const bool ours = display == watched && e->resourceid == watched_window;
  if (ours && (e->error_code == BadWindow || e->error_code == BadDrawable || e->error_code == BadMatch)) {
    lost = true;
    return 0;
  }
  return previous_errors ? previous_errors(display, e) : 0;
}
#endif

}  // namespace

void WatchDisplay(SDL_Window* window) {
  lost = false;
#if defined(TIDEPOOL_HAS_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  watched = info.info.x11.display;
  watched_window = info.info.x11.window;
  XSetIOErrorExitHandler(watched, ConnectionLost, nullptr);
  XIOErrorHandler io_before = XSetIOErrorHandler(ConnectionBroken);
  if (io_before != ConnectionBroken) previous_io = io_before;
  XErrorHandler before = XSetErrorHandler(ProtocolError);
  if (before != ProtocolError) previous_errors = before;
#else
  (void)window;
#endif
}

bool DisplayLost() { return lost; }

void StopWatchingDisplay() {
#if defined(TIDEPOOL_HAS_X11)
  if (!watched) return;
  if (!lost) {
    XSetIOErrorExitHandler(watched, nullptr, nullptr);
    XSetIOErrorHandler(previous_io);
  }
  // Only our own handler goes; one put in place after it stays.
  const XErrorHandler current = XSetErrorHandler(previous_errors);
  if (current != ProtocolError) XSetErrorHandler(current);
  watched = nullptr;
  watched_window = 0;
  previous_errors = nullptr;
  previous_io = nullptr;
#endif
}

}  // namespace engine
