#pragma once
// The authored content of this run: loaded once at start-up, read-only afterwards. Managers read
// their tables here (the catalogue, levels, rewards, pictures).
#include "game/content/GameContent.h"

namespace Content {

const GameContent& Get();
// Installs the loaded content (start-up and tests); replaces any earlier one.
void Set(GameContent content);
bool Loaded();

}  // namespace Content
