#pragma once
// The scenes of the game and the builder of the game scene.
#include <string>

#include "game/app/startup/StartupNotice.h"


// Registers the game scene ("Scene-Dev") and its part of the state dump. `notice` is shown to the
// player once (for example that a damaged save was set aside).
void RegisterGameScene(const SaveNotice& notice);
