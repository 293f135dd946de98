#pragma once
// What the scripted player does next, read off the game's state snapshot: script lines played
// through the same input path as a whole-game script (taps and drags on published targets).
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/app/startup/SimPlayer.h"

struct SimMemory {
  double lastShopVisit = -1e9, lastUpgradeVisit = -1e9;
  double lastExtras = -1e9;                 // the last look-around that found nothing more to do
  std::map<std::string, double> tried;      // when each reward around the board was last opened
  int pagesBrowsed = 0;  // cat-shop pages turned or bought on in this visit
  bool exchanged = false;        // the open exchange dialog has done its exchange
  bool exchangesAll = false;     // the open exchange is for a Coca price: all the coins go
  bool balloonDeclined = false;  // the balloon on show wants a video this player does not watch
};

// A purchase in the cat shop: buy or upgrade `level`, in coins or diamonds.
struct SimShopPlan {
  enum class Act { None, Buy, Upgrade, BuyWithDiamonds } act = Act::None;
  int level = 0;
  double log10Price = 0;  // coins as log10 (diamonds as the count for BuyWithDiamonds)
};

// The cat the player would buy for coins: of the four highest coin levels, those within one
// purchase's step of the best price per level-1 cat's worth are nearly as good; the best of them
// the coins pay now, else the cheapest of them. And the upgrade it would take (shortest payback on
// its runners, within its limit), whether or not it can pay for it now. None where there is none.
SimShopPlan SimWantedCat(const nlohmann::json& state);
SimShopPlan SimWantedUpgrade(const nlohmann::json& state, const SimPlayer& player);
// What a shop visit does now: a diamond cat first (if diamonds go to cats), then the upgrade when
// it is cheaper than the cat, then the cat; only what can be paid now and has room on the board.
SimShopPlan SimShopChoice(const nlohmann::json& state, const SimPlayer& player);

// Whether the coins should go into Coca now: an open equipment row priced in Coca that the Coca
// held does not cover and the coins would, once the cat shop has nothing it would buy.
bool SimExchangesForEquipment(const nlohmann::json& state, const SimPlayer& player);

// `now` is the seconds played so far. Empty: nothing to do this time.
std::vector<std::string> DecideSimAction(const nlohmann::json& state, const SimPlayer& player, SimMemory& memory, double now);
