#pragma once
// Builds the game HUD into a scene: the interface canvas with every counter, bar and button laid
// out from content/layout.json, the effects canvas above it with the pools of flying icons and
// one-shot effects (content/hud.json), UIGameManager and GameActionManager, and the HUD's part
// of the state dump. The managers the HUD talks through (the action bus, the per-frame tick, the
// pools) are made here when the scene has none yet.
#include <functional>

#include "game/app/hud/HudLayout.h"

namespace engine {
class GameObject;
class Scene;
}

// Adds what the game puts beside the HUD's managers (the wiring, developer switches) before they
// wake, so that they wake in one step with the managers.
using HudManagersExtra = std::function<void(engine::GameObject& managers)>;

// Throws ContentError for a broken layout or a missing picture.
void BuildHud(engine::Scene& scene, const HudManagersExtra& addToManagers = {});
void BuildHud(engine::Scene& scene, const HudLayout& layout, const HudManagersExtra& addToManagers = {});
