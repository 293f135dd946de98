// The test binary always runs headless, however it is started: ctest's ENVIRONMENT list for
// discovered tests keeps only its first entry, and a hand run has no environment at all.
// Values already set win, so a developer can still pick a real driver. The game follows the
// device language, so the binary runs in English whatever the developer's desktop reads; a test
// of the device language sets its own.
#include <cstdlib>
#include <initializer_list>

namespace {
const bool kHeadless = [] {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) unsetenv(name);
  setenv("LANG", "C.UTF-8", 1);
  return true;
}();
}  // namespace
