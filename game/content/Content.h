#pragma once
// The authored content of this run: loaded once at start-up, read-only afterwards. Managers read
// their tables here (the catalogue, levels, rewards, pictures).
#include <filesystem>

#include "game/content/GameContent.h"

namespace Content {

const GameContent& Get();
// Installs the loaded content (start-up and tests); replaces any earlier one.
void Set(GameContent content);
bool Loaded();

// The folder the content tables are read from: assets/content, or the folder given with
// `--set content=DIR` (checks of broken content point every table there).
std::filesystem::path Dir();
void SetDir(std::filesystem::path dir);

}  // namespace Content
