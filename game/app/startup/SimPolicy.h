#pragma once
// What the scripted player does next, read off the game's state snapshot: script lines played
// through the same input path as a whole-game script (taps and drags on published targets).
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/app/startup/SimPlayer.h"

struct SimMemory {
  double lastShopVisit = -1e9, lastUpgradeVisit = -1e9;
  int pagesBrowsed = 0;  // cat-shop pages looked through in this visit
};

// `now` is the seconds played so far. Empty: nothing to do this time.
std::vector<std::string> DecideSimAction(const nlohmann::json& state, const SimPlayer& player, SimMemory& memory, double now);
