#pragma once
// The milestones of a simulated player: each player level, each first cat level and each
// equipment level as it is reached, with the time played and the calendar time to it, what the
// player held and earned, its equipment levels, and the longest stretch of play before it in which
// the coins fell short of the next purchase it wanted (the cat it would buy or the upgrade it
// would take), with that purchase. Also a series of balance, earning and level against time, and
// its plot as SVG.
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/app/startup/SimPlayer.h"

struct SimMilestone {
  std::string what;  // "player level", "cat level", "equipment <id>"
  int level = 0;
  double played = 0, calendar = 0;  // seconds
  std::string coins, coca, earning;
  int diamonds = 0;
  std::string equipment;     // every equipment row's level, in the shop's order ("3 1 8")
  double longestShort = 0;   // seconds played short of the next purchase, since the last milestone
  std::string shortOf;       // that purchase and its price
};

// One sample of the run for the plot.
struct SimSample {
  double played = 0, calendar = 0;  // seconds
  double log10Coins = -1, log10Earning = -1;
  int level = 1;
};

class SimMilestones {
 public:
  // The player whose limits say which upgrades it wants (its payback).
  void Follow(const SimPlayer& player) { player_ = player; }
  // Once per look at the game; `played` and `calendar` are seconds since the start.
  void Observe(const nlohmann::json& state, double played, double calendar);
  const std::vector<SimMilestone>& rows() const { return rows_; }
  const std::vector<SimSample>& samples() const { return samples_; }
  // The first row of `what` at `level` or higher; null when not reached.
  const SimMilestone* Reached(const std::string& what, int level) const;

  std::string Text(const std::string& title) const;
  std::string Csv() const;
  // Balance (log scale), earning per second (log scale) and player level against calendar days.
  std::string Svg(const std::string& title) const;

 private:
  void Add(const nlohmann::json& state, std::string what, int level, double played, double calendar);
  void FollowShortfall(const nlohmann::json& state, double played);

  SimPlayer player_;
  std::vector<SimMilestone> rows_;
  std::vector<SimSample> samples_;
  std::map<std::string, int> seen_;  // the level last recorded per kind
  std::vector<std::string> equipmentIds_;
  double shortSince_ = -1;            // played seconds at which the coins fell short; -1: not short
  std::string shortOf_;               // what they fell short of then
  double longestShort_ = 0;
  std::string longestShortOf_;
};

// h:mm:ss played, days+hh:mm calendar.
std::string SimDuration(double seconds);
