/*
 * Writes and reads clipboard text through SDL, or through a string in memory when the system
 * clipboard is not used.
 */
#include "engine/platform/Clipboard.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine::platform {

bool Clipboard::SetText(std::string_view text) {
  // SDL needs a terminating null, which a string_view need not have.
  const std::string copy(text);
  if (system_ && SDL_SetClipboardText(copy.c_str()) != 0) {
    Log::Warning(std::string("cannot set the clipboard: ") + SDL_GetError());
    return false;
  }
  text_ = copy;
  return true;
}

std::string Clipboard::Read() const {
  if (!system_) return text_;
  if (!SDL_HasClipboardText()) return {};
  char* text = SDL_GetClipboardText();  // "" (never null) on failure
  std::string copy = text ? text : "";
  // SDL allocated the text, so it is freed here, after the copy.
  SDL_free(text);
  return copy;
}

}  // namespace engine::platform
