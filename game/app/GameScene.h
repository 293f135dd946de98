#pragma once
// The scenes of the game and the builder of the game scene.
#include <string>


// Registers the scenes and loads the first one. `notice` is shown to the player once (for
// example that a damaged save was set aside).
bool BootGameScenes(const std::string& notice, std::string& error);
