#include "engine/platform/StartFailure.h"

#include <SDL.h>

namespace engine {

void ShowStartFailure(const std::string& message) {
  // SDL allows a message box before SDL_Init; with no display it fails at once and that is fine.
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Tidepool cannot start", message.c_str(), nullptr);
}

}  // namespace engine
