/*
 * Follows a simulated game through its JSON state and writes what it saw as a text table, a CSV
 * and an SVG plot. Observe first updates how long the next purchase has been out of reach, then
 * adds a row when a followed level rises, and at intervals a sample. Each row takes the longest
 * shortfall since the row before and restarts the count, so the shortfall is updated ahead of the
 * level checks. Calls must come in order of time, since stretches are differences between calls.
 * Text and Csv print the rows, Svg the samples.
 */
#include "game/app/startup/SimMilestones.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/app/startup/SimOffers.h"
#include "game/app/startup/SimPolicy.h"
#include "game/content/Content.h"
#include "game/core/MoneyText.h"

namespace {

// A sample of the plot's series at most this often (seconds played), and at every level.
constexpr double kSampleEvery = 30;

// A text longer than the width is kept whole, and pushes the columns after it to the right.
std::string Pad(std::string s, std::size_t width) {
  if (s.size() < width) s.append(width - s.size(), ' ');
  return s;
}

// Quotes a field only when it holds a comma, a quote or a line break, and doubles the quotes
// inside: 5" becomes "5""".
std::string CsvField(const std::string& s) {
  if (s.find_first_of(",\"\n") == std::string::npos) return s;
  std::string out = "\"";
  for (char c : s) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

// The format must take exactly one double. A result longer than the buffer is cut off.
std::string Number(const char* format, double v) {
  char text[64];
  std::snprintf(text, sizeof text, format, v);
  return text;
}

// A price as the game writes it.
std::string PriceText(double log10Price) {
  static const Unit none;
  int unit = 0;
  // Each step below divides by a thousand and raises the unit by one, so 10^7.5 goes from about
  // 31.6 million to 31623 of the next unit, until the value is under kRaiseAbove. The bound on the
  // unit ends the loop even for an infinite value, which division never brings down.
  double value = std::pow(10.0, log10Price);
  while (value >= Money::kRaiseAbove && unit < 200) value /= 1000, ++unit;
  StringFast buffer(32);
  return MoneyText::AppendFromCashUnit(buffer, Content::Loaded() ? Content::Get().units : none, Money{value, unit});
}

// Gives bare levels in row order, such as 3 1 0. Text names the ids once in its heading, so the
// order of the rows has to stay the same through a run.
std::string EquipmentLevels(const nlohmann::json& state) {
  std::string out;
  const nlohmann::json& rows = SimAt(SimAt(state, "equipment"), "rows");
  for (std::size_t i = 0; rows.is_array() && i < rows.size(); ++i) out += (i ? " " : "") + std::to_string(rows[i].value("level", 0));
  return out;
}

// Escapes what matters between tags. Quotes pass unchanged, so this is not enough for an attribute
// value.
std::string XmlText(const std::string& s) {
  std::string out;
  for (char c : s) out += c == '<' ? "&lt;" : c == '>' ? "&gt;" : c == '&' ? "&amp;" : std::string(1, c);
  return out;
}

}  // namespace

std::string SimDuration(double seconds) {
  // Rounding comes before the split into parts, so 59.6 gives 0:01:00 and not 0:00:60. Negative
  // input counts as zero, and 93784 gives 1d 02:03:04.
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
  const nlohmann::json& player = SimAt(state, "player");
  m.coins = SimAt(player, "coins").value("text", "");
  m.coca = SimAt(player, "coca").value("text", "");
  m.earning = state.value("earning_per_sec", "");
  m.diamonds = player.value("diamonds", 0);
  m.equipment = EquipmentLevels(state);
  m.longestShort = longestShort_;
  m.shortOf = longestShortOf_;
  // A stretch still open counts too. With 40 s as the longest finished one and another open since
  // 100, a row at 190 reports 90 s and what that open stretch waits for.
  if (shortSince_ >= 0 && played - shortSince_ > m.longestShort) m.longestShort = played - shortSince_, m.shortOf = shortOf_;
  rows_.push_back(std::move(m));
  // The next row counts its own stretch, from here.
  longestShort_ = 0;
  longestShortOf_.clear();
  // The open stretch goes on from this moment, so its seconds don't appear in two rows.
  if (shortSince_ >= 0) shortSince_ = played;
}

void SimMilestones::FollowShortfall(const nlohmann::json& state, double played) {
  const SimShopPlan cat = SimWantedCat(state);
  const SimShopPlan upgrade = SimWantedUpgrade(state, player_);
  const SimShopPlan* next = nullptr;
  if (cat.act != SimShopPlan::Act::None) next = &cat;
  // The cheaper of the two is the next purchase; at equal prices the cat stays.
  if (upgrade.act != SimShopPlan::Act::None && (!next || upgrade.log10Price < next->log10Price)) next = &upgrade;
  const double coins = SimLog10(SimAt(SimAt(state, "player"), "coins"));
  // Having nothing to buy counts as short. The small tolerance keeps rounding in the logarithms
  // from making an exact amount look too little.
  const bool isShort = !next || coins + 1e-9 < next->log10Price;
  if (!isShort) {
    // The stretch ends at the first call that finds enough coins, so it is only as exact as the
    // spacing of the calls.
    if (shortSince_ >= 0 && played - shortSince_ > longestShort_) longestShort_ = played - shortSince_, longestShortOf_ = shortOf_;
    shortSince_ = -1;
    return;
  }
  // Zero is a valid start time, so a negative value marks that no stretch is open. The start is
  // kept while the label below is renewed at each call, so a stretch is named after the last thing
  // it waited for.
  if (shortSince_ < 0) shortSince_ = played;
  shortOf_ = !next ? "nothing for coins"
                   : (next == &cat ? "cat " : "upgrade of cat ") + std::to_string(next->level) + " " + PriceText(next->log10Price);
}

void SimMilestones::Observe(const nlohmann::json& state, double played, double calendar) {
  if (!state.contains("player") || !state.contains("shop")) return;
  const nlohmann::json& player = SimAt(state, "player");
  FollowShortfall(state, played);
  // The start is a row for the levels; equipment rows appear as they are first bought.
  auto check = [&](const std::string& what, int level, bool rowAtStart) {
    // The first sight only stores the level. Later a higher level adds one row, even for a jump
    // from 3 to 5, and a lower one is ignored.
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
  if (state.contains("equipment") && SimAt(SimAt(state, "equipment"), "rows").is_array())
    for (const auto& row : SimAt(SimAt(state, "equipment"), "rows"))
      check("equipment " + row.value("id", std::string("?")), row.value("level", 0), false);
  // The ids are taken once, from the first state that has some.
  if (equipmentIds_.empty() && SimAt(SimAt(state, "equipment"), "rows").is_array())
    for (const auto& row : SimAt(SimAt(state, "equipment"), "rows")) equipmentIds_.push_back(row.value("id", std::string("?")));

  const int level = player.value("level", 1);
  // Besides played time and level, 20 times the interval in calendar time, 600 s, also brings a
  // sample. The plot runs over calendar days, so time away from play needs points too.
  if (samples_.empty() || played - samples_.back().played >= kSampleEvery || level != samples_.back().level ||
      calendar - samples_.back().calendar >= kSampleEvery * 20) {
    // A runner called back for a merge leaves the line at nothing for a moment: the plot keeps
    // the earning it had.
    double earning = SimLog10(SimAt(state, "earning_per_sec_value"));
    // The very first sample has none before it and keeps its negative value, which the plot clamps
    // to its bottom line.
    if (earning < 0 && !samples_.empty()) earning = samples_.back().log10Earning;
    samples_.push_back({played, calendar, SimLog10(SimAt(player, "coins")), earning, level});
  }
}

// Rows are in order of time, so the first match is the earliest. A higher level also matches, as a
// jump leaves no row for the level skipped: with rows 3 and 5, asking for 4 gives 5. The pointer
// leads into rows_, so don't keep it across another Observe.
const SimMilestone* SimMilestones::Reached(const std::string& what, int level) const {
  for (const SimMilestone& m : rows_)
    if (m.what == what && m.level >= level) return &m;
  return nullptr;
}

std::string SimMilestones::Text(const std::string& title) const {
  std::string ids;
  for (const std::string& id : equipmentIds_) ids += (ids.empty() ? "" : ", ") + id;
  // The title is joined on without a line break and must bring its own. The widths here must match
  // those of the rows below.
  std::string out = title + (ids.empty() ? "" : "equipment levels in the order " + ids + "\n") + "\n" + Pad("milestone", 36) +
                    Pad("played", 10) + Pad("calendar", 13) + Pad("coins", 11) + Pad("earning", 13) + Pad("diamonds", 9) +
                    Pad("coca", 7) + Pad("equipment", 10) + "longest short of the next purchase (what it was)\n";
  for (const SimMilestone& m : rows_)
    out += Pad(m.what + " " + std::to_string(m.level), 36) + Pad(SimDuration(m.played), 10) + Pad(SimDuration(m.calendar), 13) +
           Pad(m.coins, 11) + Pad(m.earning, 13) + Pad(std::to_string(m.diamonds), 9) + Pad(m.coca, 7) + Pad(m.equipment, 10) +
           SimDuration(m.longestShort) + (m.shortOf.empty() ? "" : " (" + m.shortOf + ")") + "\n";
  return out;
}

std::string SimMilestones::Csv() const {
  std::string out = "milestone,level,played_s,calendar_s,coins,earning,diamonds,coca,equipment,longest_short_s,short_of\n";
  for (const SimMilestone& m : rows_)
    out += CsvField(m.what) + "," + std::to_string(m.level) + "," + Number("%.1f", m.played) + "," + Number("%.1f", m.calendar) + "," +
           CsvField(m.coins) + "," + CsvField(m.earning) + "," + std::to_string(m.diamonds) + "," + CsvField(m.coca) + "," +
           CsvField(m.equipment) + "," + Number("%.1f", m.longestShort) + "," + CsvField(m.shortOf) + "\n";
  return out;
}

std::string SimMilestones::Svg(const std::string& title) const {
  constexpr double kWidth = 960, kLeft = 90, kRight = 30, kTop = 50, kPanel = 200, kGap = 50;
  const double plotWidth = kWidth - kLeft - kRight;
  const double height = kTop + 3 * kPanel + 2 * kGap + 50;
  // These starting values keep each plotted range above zero even with no samples, so the
  // divisions below hold.
  double days = 0, logTop = 1, levelTop = 2;
  for (const SimSample& s : samples_) {
    days = std::max(days, s.calendar / 86400);
    logTop = std::max({logTop, s.log10Coins, s.log10Earning});
    levelTop = std::max(levelTop, static_cast<double>(s.level));
  }
  days = std::max(1.0, std::ceil(days));
  // Rounds up to a whole power of a thousand, so 7.2 becomes 9 and the top edge falls on a grid
  // line.
  logTop = std::ceil(logTop / 3) * 3;
  const auto x = [&](double calendar) { return kLeft + plotWidth * calendar / 86400 / days; };
  std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Number("%.0f", kWidth) + "\" height=\"" +
                    Number("%.0f", height) + "\" font-family=\"sans-serif\" font-size=\"13\">\n" +
                    "<rect width=\"100%\" height=\"100%\" fill=\"#fffaf0\"/>\n<text x=\"" + Number("%.0f", kLeft) +
                    "\" y=\"28\" font-size=\"18\" font-weight=\"bold\">" + XmlText(title) + "</text>\n";
  struct Panel {
    const char* name;
    const char* colour;
    double top, low, high;  // plotted range
    bool log;
  };
  const Panel panels[] = {{"coins held", "#c07a00", kTop, 0, logTop, true},
                          {"earning per second", "#2a7f62", kTop + kPanel + kGap, 0, logTop, true},
                          {"player level", "#3b5fa8", kTop + 2 * (kPanel + kGap), 0, std::ceil(levelTop / 5) * 5, false}};
  for (const Panel& p : panels) {
    // SVG counts y downwards, hence the subtraction. In the top panel with a range of 0 to 9, the
    // value 3 lands at 50 + 200 - 66.7 = 183.3.
    const auto y = [&](double v) { return p.top + kPanel - kPanel * (std::clamp(v, p.low, p.high) - p.low) / (p.high - p.low); };
    out += "<rect x=\"" + Number("%.0f", kLeft) + "\" y=\"" + Number("%.0f", p.top) + "\" width=\"" + Number("%.0f", plotWidth) +
           "\" height=\"" + Number("%.0f", kPanel) + "\" fill=\"white\" stroke=\"#5b4636\"/>\n";
    out += "<text x=\"" + Number("%.0f", kLeft + 8) + "\" y=\"" + Number("%.0f", p.top + 18) + "\" fill=\"" + p.colour +
           "\" font-weight=\"bold\">" + p.name + (p.log ? " (log scale)" : "") + "</text>\n";
    // Grid lines: every power of a thousand, or every five levels.
    const double step = p.log ? 3 : 5;
    for (double v = p.low; v <= p.high + 1e-9; v += step) {
      out += "<line x1=\"" + Number("%.0f", kLeft) + "\" x2=\"" + Number("%.0f", kLeft + plotWidth) + "\" y1=\"" + Number("%.1f", y(v)) +
             "\" y2=\"" + Number("%.1f", y(v)) + "\" stroke=\"#e5dccd\"/>\n";
      out += "<text x=\"" + Number("%.0f", kLeft - 6) + "\" y=\"" + Number("%.1f", y(v) + 4) + "\" text-anchor=\"end\">" +
             (p.log ? (v == 0 ? std::string("1") : "1e" + Number("%.0f", v)) : Number("%.0f", v)) + "</text>\n";
    }
    std::string points;
    for (const SimSample& s : samples_) {
      // The series is picked by the panel's place in the array, so reordering the panels means
      // changing this line.
      const double v = &p == &panels[0] ? s.log10Coins : &p == &panels[1] ? s.log10Earning : s.level;
      points += Number("%.1f", x(s.calendar)) + "," + Number("%.1f", y(v)) + " ";
    }
    out += "<polyline fill=\"none\" stroke=\"" + std::string(p.colour) + "\" stroke-width=\"1.5\" points=\"" + points + "\"/>\n";
  }
  const double axis = kTop + 3 * kPanel + 2 * kGap;
  // Keeps the day labels to about ten: 25 days give a step of 3, with labels from 0 to 24.
  const double tick = days <= 10 ? 1 : std::ceil(days / 10);
  for (double d = 0; d <= days + 1e-9; d += tick)
    out += "<text x=\"" + Number("%.1f", x(d * 86400)) + "\" y=\"" + Number("%.0f", axis + 18) + "\" text-anchor=\"middle\">" +
           Number("%.0f", d) + "</text>\n";
  out += "<text x=\"" + Number("%.0f", kLeft + plotWidth / 2) + "\" y=\"" + Number("%.0f", axis + 40) +
         "\" text-anchor=\"middle\">calendar days</text>\n</svg>\n";
  return out;
}
