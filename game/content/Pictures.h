#pragma once
// The one policy for a picture the content names: missing or broken, it is a content error. The
// builders ask for their pictures while the scene is built at start, so the game stops there with
// a message naming the content file and the picture, never showing a stand-in later.
#include <string_view>

#include "engine/render/Sprite.h"

// Never null; throws ContentError "WHERE: picture "NAME": why".
const engine::Sprite* RequirePicture(std::string_view name, std::string_view where);
