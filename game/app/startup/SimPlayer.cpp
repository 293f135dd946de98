/*
 * Turns a player's JSON text into a SimPlayer, or refuses it whole with a message that names the
 * file. LoadSimPlayer checks and reads the file, then ParseSimPlayer checks the keys, the values
 * and last how the values fit together. A key left out keeps the default set in SimPlayer, and
 * within the values the first problem found is the one reported.
 */
#include "game/app/startup/SimPlayer.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

namespace {

// A player file is a handful of settings; anything bigger is not one.
constexpr std::uintmax_t kMaxBytes = 64 * 1024;

// An absent key succeeds and leaves `out` alone, which is how defaults survive. The limits are
// inclusive and count only for numbers; for a bool they are ignored.
template <typename T>
bool Read(const nlohmann::json& j, const char* key, T& out, double lo, double hi, std::string& problem) {
  if (!j.contains(key)) return true;
  const nlohmann::json& v = j[key];
  if constexpr (std::is_same_v<T, bool>) {
    if (!v.is_boolean()) {
      problem = std::string("'") + key + "' must be true or false";
      return false;
    }
    out = v.get<bool>();
  } else {
    if (!v.is_number() || v.get<double>() < lo || v.get<double>() > hi) {
      problem = std::string("'") + key + "' must be a number from " + std::to_string(lo) + " to " + std::to_string(hi);
      return false;
    }
    // The range was checked on the double, so the cast cannot overflow the field. Whole-number
    // fields drop the fraction: 2.9 sessions per day become 2.
    out = static_cast<T>(v.get<double>());
  }
  return true;
}

// The things diamonds buy, in the player's order; each at most once.
bool ReadSpending(const nlohmann::json& j, std::vector<std::string>& out, std::string& problem) {
  if (!j.contains("diamonds_for")) return true;
  static const char* const kKinds[] = {"time_jump", "cat", "equipment", "speed_up", "wheel"};
  const nlohmann::json& v = j["diamonds_for"];
  const char* wanted = "'diamonds_for' must be a list of distinct \"time_jump\", \"cat\", \"equipment\", \"speed_up\", \"wheel\"";
  if (!v.is_array()) {
    problem = wanted;
    return false;
  }
  for (const nlohmann::json& e : v) {
    // An entry that is not a string becomes the empty text, which matches no kind and is refused
    // below.
    const std::string kind = e.is_string() ? e.get<std::string>() : std::string();
    const bool known = std::find(std::begin(kKinds), std::end(kKinds), kind) != std::end(kKinds);
    // `out` holds the entries accepted so far, so a repeat is found there. The order is kept
    // because SimPolicy saves diamonds for earlier uses before it pays for later ones.
    if (!known || std::find(out.begin(), out.end(), kind) != out.end()) {
      problem = wanted;
      return false;
    }
    out.push_back(kind);
  }
  return true;
}

}  // namespace

std::optional<SimPlayer> ParseSimPlayer(const std::string& text, const std::string& fileName, std::string& error) {
  // The last argument turns exceptions off: malformed text comes back as a discarded value, tested
  // next.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = fileName + ": not a JSON object";
    return std::nullopt;
  }
  SimPlayer p;
  std::string problem;
  // A misspelt key would play another player than the one described.
  static const char* const kKeys[] = {"name", "about", "days", "sessions_per_day", "session_minutes", "watches_videos", "buys",
                                      "merges", "upgrades", "sends_to_track", "opens_boxes", "shop_every_seconds",
                                      "upgrade_every_seconds", "decide_every_seconds", "step", "seed", "upgrades_cats",
                                      "upgrade_payback_minutes", "extras_every_seconds", "spins_wheel", "collects_missions",
                                      "taps_balloons", "speeds_up", "more_cash", "free_pack_every_minutes", "exchange_every_minutes",
                                      "keeps_diamonds", "diamonds_for"};
  // "about" is accepted but not read, so a file can carry a description. The lambda names `key` in
  // an init capture because C++17 does not let it capture a structured binding directly.
  for (const auto& [key, value] : j.items())
    if (std::find_if(std::begin(kKeys), std::end(kKeys), [&key = key](const char* k) { return key == k; }) == std::end(kKeys)) {
      error = fileName + ": '" + key + "' is not a key of a player file";
      return std::nullopt;
    }
  if (j.contains("name")) {
    if (!j["name"].is_string() || j["name"].get<std::string>().empty()) problem = "'name' must be a text";
    else p.name = j["name"].get<std::string>();
  }
  double sessionLow = p.sessionMinMinutes, sessionHigh = p.sessionMaxMinutes;
  if (j.contains("session_minutes")) {
    const nlohmann::json& s = j["session_minutes"];
    // The order matters: array, size and number type are settled before any get<double>(). Equal
    // ends such as [10, 10] are allowed.
    if (!s.is_array() || s.size() != 2 || !s[0].is_number() || !s[1].is_number() || s[0].get<double>() < 0.1 ||
        s[1].get<double>() < s[0].get<double>() || s[1].get<double>() > 24 * 60)
      problem = "'session_minutes' must be [LEAST, MOST] minutes, 0.1 <= LEAST <= MOST <= 1440";
    else
      sessionLow = s[0].get<double>(), sessionHigh = s[1].get<double>();
  }
  // Starting with problem.empty() keeps an earlier message about the name or the sessions from
  // being overwritten, and && stops at the first bad key. The upper limits for "seed" and
  // "keeps_diamonds" also keep the casts within a 32-bit unsigned and int. A new key needs an
  // entry in kKeys as well as a Read here.
  const bool ok = problem.empty() && Read(j, "days", p.days, 0.001, 365, problem) &&
                  Read(j, "sessions_per_day", p.sessionsPerDay, 1, 96, problem) &&
                  Read(j, "watches_videos", p.watchesVideos, 0, 0, problem) && Read(j, "buys", p.buys, 0, 0, problem) &&
                  Read(j, "merges", p.merges, 0, 0, problem) && Read(j, "upgrades", p.upgrades, 0, 0, problem) &&
                  Read(j, "sends_to_track", p.sendsToTrack, 0, 0, problem) &&
                  Read(j, "opens_boxes", p.opensBoxes, 0, 0, problem) &&
                  Read(j, "shop_every_seconds", p.shopEverySeconds, 1, 86400, problem) &&
                  Read(j, "upgrade_every_seconds", p.upgradeEverySeconds, 1, 86400, problem) &&
                  Read(j, "decide_every_seconds", p.decideEverySeconds, 0.05, 60, problem) &&
                  Read(j, "step", p.step, 0.001, 0.25, problem) && Read(j, "seed", p.seed, 0, 4294967295.0, problem) &&
                  Read(j, "upgrades_cats", p.upgradesCats, 0, 0, problem) &&
                  Read(j, "upgrade_payback_minutes", p.upgradePaybackMinutes, 0, 100000, problem) &&
                  Read(j, "extras_every_seconds", p.extrasEverySeconds, 1, 86400, problem) &&
                  Read(j, "spins_wheel", p.spinsWheel, 0, 0, problem) &&
                  Read(j, "collects_missions", p.collectsMissions, 0, 0, problem) &&
                  Read(j, "taps_balloons", p.tapsBalloons, 0, 0, problem) && Read(j, "speeds_up", p.speedsUp, 0, 0, problem) &&
                  Read(j, "more_cash", p.moreCash, 0, 0, problem) &&
                  Read(j, "free_pack_every_minutes", p.freePackEveryMinutes, 0, 100000, problem) &&
                  Read(j, "exchange_every_minutes", p.exchangeEveryMinutes, 0, 100000, problem) &&
                  Read(j, "keeps_diamonds", p.keepsDiamonds, 0, 1e9, problem) && ReadSpending(j, p.diamondsFor, problem);
  if (!ok || !problem.empty()) {
    error = fileName + ": " + problem;
    return std::nullopt;
  }
  // Sessions and the gaps between them must fit in a day.
  if (sessionHigh * p.sessionsPerDay > 24 * 60) {
    // Each value can be in range and still fail here: 96 sessions with the default longest of 20
    // minutes make 1920 minutes, over the 1440 of a day. The default counts too when the file sets
    // only one of the two keys.
    error = fileName + ": 'sessions_per_day' sessions of up to 'session_minutes' minutes do not fit in a day";
    return std::nullopt;
  }
  p.sessionMinMinutes = sessionLow;
  p.sessionMaxMinutes = sessionHigh;
  // An empty "name" was refused above, so this is reached only without the key:
  // "players/idle.json" gives "idle".
  if (p.name.empty()) p.name = std::filesystem::path(fileName).stem().string();
  return p;
}

std::optional<SimPlayer> LoadSimPlayer(const std::filesystem::path& file, std::string& error) {
  std::error_code ec;
  // The error_code overloads do not throw. If the size cannot be read, file_size returns the
  // largest uintmax_t, which the same comparison refuses.
  if (!std::filesystem::is_regular_file(file, ec) || std::filesystem::file_size(file, ec) > kMaxBytes) {
    error = file.string() + ": not a player file (a JSON file of at most 64 KiB)";
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  // The extra parentheses keep this from being parsed as a function declaration. A file that
  // cannot be opened yields empty text, which ParseSimPlayer refuses as not being JSON.
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return ParseSimPlayer(text, file.string(), error);
}
