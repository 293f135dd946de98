#include "engine/platform/Clipboard.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine::platform {

bool Clipboard::SetText(std::string_view text) {
  const std::string copy(text);
  if (system_ && SDL_SetClipboardText(copy.c_str()) != 0) {
    Log::Warning(std::string("cannot set the clipboard: ") + SDL_GetError());
    return false;
  }
  text_ = copy;
  return true;
}

}  // namespace engine::platform
