#pragma once
// The loading screen's widgets: the scenery, the game's picture, its name, a progress bar, the
// optional information line and the version, on a canvas above everything.
#include "engine/core/GameObject.h"
#include "game/app/shell/LoadingManager.h"
#include "game/app/shell/ShellLayout.h"

// Builds the screen (hidden) under `parent` and hands its parts to `manager`.
void BuildLoadingScreen(LoadingManager& manager, engine::Transform& parent, const ShellLayout::Loading& look);
