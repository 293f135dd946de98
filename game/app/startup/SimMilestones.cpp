#include "game/app/startup/SimMilestones.h"

#include <cmath>
#include <cstdio>

namespace {

// Coins as a single comparable figure: the mantissa scaled by its unit (a thousand each).
double Log10Of(const nlohmann::json& money) {
  const double m = money.value("mantissa", 0.0);
  const int unit = money.value("unit", 0);
  return m <= 0 ? -1 : std::log10(m) + 3.0 * unit;
}

std::string Cell(std::string s, std::size_t width) {
  if (s.size() < width) s.append(width - s.size(), ' ');
  return s;
}

std::string CsvField(const std::string& s) {
  if (s.find_first_of(",\"\n") == std::string::npos) return s;
  std::string out = "\"";
  for (char c : s) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

}  // namespace

std::string SimDuration(double seconds) {
  const long s = std::lround(seconds < 0 ? 0 : seconds);
  char text[48];
  if (s >= 86400)
    std::snprintf(text, sizeof text, "%ldd %02ld:%02ld:%02ld", s / 86400, s / 3600 % 24, s / 60 % 60, s % 60);
  else
    std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
  return text;
}

void SimMilestones::Add(const nlohmann::json& state, std::string what, int level, double played, double calendar) {
  SimMilestone m;
  m.what = std::move(what);
  m.level = level;
  m.played = played;
  m.calendar = calendar;
  const nlohmann::json& player = state["player"];
  m.coins = player["coins"].value("text", "");
  m.coca = player["coca"].value("text", "");
  m.diamonds = player.value("diamonds", 0);
  m.longestWait = std::max(longestWait_, played - lastSpend_);
  m.waitedFor = waitedFor_.empty() ? state["shop"].value("price_text", "") : waitedFor_;
  rows_.push_back(std::move(m));
  longestWait_ = 0;
  waitedFor_.clear();
}

void SimMilestones::Observe(const nlohmann::json& state, double played, double calendar) {
  if (!state.contains("player") || !state.contains("shop")) return;
  const nlohmann::json& player = state["player"];
  const double coins = Log10Of(player["coins"]);
  if (started_ && coins < coinsSeen_ - 1e-9) {
    if (played - lastSpend_ > longestWait_) {
      longestWait_ = played - lastSpend_;
      waitedFor_ = state["shop"].value("price_text", "");
    }
    lastSpend_ = played;
  }
  coinsSeen_ = coins;
  // The start is a row for the levels; equipment rows appear as they are first bought.
  auto check = [&](const std::string& what, int level, bool rowAtStart) {
    auto [it, fresh] = seen_.try_emplace(what, level);
    if (fresh) {
      if (rowAtStart) Add(state, what, level, played, calendar);
    } else if (level > it->second) {
      it->second = level;
      Add(state, what, level, played, calendar);
    }
  };
  check("player level", player.value("level", 1), true);
  check("cat level", player.value("last_level_unlocked", 1), true);
  if (state.contains("equipment") && state["equipment"]["rows"].is_array())
    for (const auto& row : state["equipment"]["rows"]) check("equipment " + row.value("id", std::string("?")), row.value("level", 0), false);
  started_ = true;
}

const SimMilestone* SimMilestones::Reached(const std::string& what, int level) const {
  for (const SimMilestone& m : rows_)
    if (m.what == what && m.level >= level) return &m;
  return nullptr;
}

std::string SimMilestones::Text(const std::string& title) const {
  std::string out = title + "\n" + Cell("milestone", 40) + Cell("played", 12) + Cell("calendar", 14) + Cell("coins", 12) +
                    Cell("diamonds", 10) + Cell("coca", 10) + "longest stretch without spending (shop asked)\n";
  for (const SimMilestone& m : rows_)
    out += Cell(m.what + " " + std::to_string(m.level), 40) + Cell(SimDuration(m.played), 12) + Cell(SimDuration(m.calendar), 14) +
           Cell(m.coins, 12) + Cell(std::to_string(m.diamonds), 10) + Cell(m.coca, 10) + SimDuration(m.longestWait) + " (" +
           m.waitedFor + ")\n";
  return out;
}

std::string SimMilestones::Csv() const {
  std::string out = "milestone,level,played_s,calendar_s,coins,diamonds,coca,longest_wait_s,shop_price\n";
  char number[64];
  for (const SimMilestone& m : rows_) {
    out += CsvField(m.what) + "," + std::to_string(m.level) + ",";
    std::snprintf(number, sizeof number, "%.1f,%.1f,", m.played, m.calendar);
    out += number + CsvField(m.coins) + "," + std::to_string(m.diamonds) + "," + CsvField(m.coca) + ",";
    std::snprintf(number, sizeof number, "%.1f,", m.longestWait);
    out += number + CsvField(m.waitedFor) + "\n";
  }
  return out;
}
