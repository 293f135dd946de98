#pragma once
// `--simulate FILE`: the real game, in a throw-away data folder and drawing nothing, played by the
// scripted player FILE describes through sessions and offline gaps; prints its milestone table
// and writes it as text and CSV (and the script it played) into `--set sim.out=DIR` (default:
// the current folder). `--set sim.days=N` shortens the run. The player's waits are long frames;
// `--set sim.waits=frames` steps every frame at the player's step instead. No remote settings are
// read unless `--set remote=` names some.
#include <functional>

#include "engine/runtime/CommandLine.h"

int RunSimulation(const engine::LaunchOptions& options, const std::function<int(const engine::LaunchOptions&)>& runGame);
