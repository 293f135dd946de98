/*
 * Fetches a sprite by name and turns a failed lookup into a ContentError that starts with the
 * caller's `where`.
 */
#include "game/content/Pictures.h"

#include <string>

#include "engine/render/Sprites.h"
#include "game/content/ContentFile.h"

const engine::Sprite* RequirePicture(std::string_view name, std::string_view where) {
  std::string error;
  const engine::Sprite* s = engine::Sprites::Require(name, error);
  if (!s) throw ContentError(std::string(where) + ": " + error);
  return s;
}
