#pragma once
// The game's scene set and its first scene: "Scene-Init" holds the persistent managers and a
// GameInstance that sends the game through the loading screen to "Scene-Dev", the game scene.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/runtime/CommandLine.h"
#include "game/app/startup/StartupNotice.h"

// The first scene's background (0xRRGGBB), which the window shows from the moment it opens.
inline constexpr std::uint32_t kInitSceneColour = 0xfff5df;

// Registers every scene and loads the first one. `notice` is shown to the player once (for
// example that a damaged save was set aside); `options.language` picks the interface language.
// False with `error` set when the first scene could not be made.
bool BootGame(const engine::LaunchOptions& options, const SaveNotice& notice, std::string& error);

// The first scene's objects (also used by tests): the persistent managers and the GameInstance.
// `language` (a code, or empty) is switched to at once; `switches` are the --set NAME=VALUE texts.
void BuildInitScene(engine::Scene& scene, const std::string& language, const std::vector<std::string>& switches = {});

// Adds the shell's part of the state dump: "dialog" (class name of the open dialog or null),
// "toast" (the visible toast text or null; "toast_rect" its bounds while it shows), "notice", "loading", "notifications".
void AddShellStateFiller();
