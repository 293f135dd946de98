// The test binary always runs headless, however it is started: ctest's ENVIRONMENT list for
// discovered tests keeps only its first entry, and a hand run has no environment at all.
// Values already set win, so a developer can still pick a real driver.
#include <cstdlib>

namespace {
const bool kHeadless = [] {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  return true;
}();
}  // namespace
