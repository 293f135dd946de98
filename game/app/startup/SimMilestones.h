#pragma once
// The milestones of a simulated player: each player level, each first cat level and each
// equipment level as it is reached, with the time played and the calendar time to it, what the
// player held, and the longest stretch before it in which it spent nothing (and what the shop
// asked at the end of that stretch).
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct SimMilestone {
  std::string what;  // "player level", "cat level", "equipment <id>"
  int level = 0;
  double played = 0, calendar = 0;  // seconds
  std::string coins, coca;
  int diamonds = 0;
  double longestWait = 0;      // seconds played without spending, since the last milestone
  std::string waitedFor;       // the cat shop's price at the end of that wait
};

class SimMilestones {
 public:
  // Once per look at the game; `played` and `calendar` are seconds since the start.
  void Observe(const nlohmann::json& state, double played, double calendar);
  const std::vector<SimMilestone>& rows() const { return rows_; }
  // The first row of `what` at `level` or higher; null when not reached.
  const SimMilestone* Reached(const std::string& what, int level) const;

  std::string Text(const std::string& title) const;
  std::string Csv() const;

 private:
  void Add(const nlohmann::json& state, std::string what, int level, double played, double calendar);

  std::vector<SimMilestone> rows_;
  std::map<std::string, int> seen_;  // the level last recorded per kind
  bool started_ = false;
  double coinsSeen_ = 0;             // the coins as log10, to tell spending
  double lastSpend_ = 0, longestWait_ = 0;
  std::string waitedFor_;
};

// h:mm:ss played, days+hh:mm calendar.
std::string SimDuration(double seconds);
