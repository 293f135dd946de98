#pragma once
// Start-up of the game process: data folder and log, the save, the content, then the frame loop.
#include "engine/runtime/CommandLine.h"

int RunGame(const engine::LaunchOptions& options);
