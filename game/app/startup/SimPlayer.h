#pragma once
// A scripted player for the economy simulator, read from its JSON file.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct SimPlayer {
  std::string name;
  double days = 7;                 // calendar days played through
  int sessionsPerDay = 8;
  double sessionMinMinutes = 5, sessionMaxMinutes = 20;
  bool watchesVideos = false;
  bool buys = true, merges = true, upgrades = true, sendsToTrack = true, opensBoxes = true;
  double shopEverySeconds = 20;     // how often it looks into the cat shop
  double upgradeEverySeconds = 60;  // how often it looks into the equipment shop
  double decideEverySeconds = 0.5;  // time between two of its actions
  double step = 1.0 / 30;           // the fixed frame step the game is played at
  unsigned seed = 1;
  // The cat page's upgrades: taken for a level out on the track when the upgrade pays for itself
  // within this many minutes of that level's runners.
  bool upgradesCats = true;
  double upgradePaybackMinutes = 10;
  // The rewards around the board, looked at every `extrasEverySeconds`.
  double extrasEverySeconds = 30;
  bool spinsWheel = true;         // free turns (each needs a video first) or, if listed below, diamonds
  bool collectsMissions = true;   // daily and standing missions, as they complete
  bool tapsBalloons = true;       // bonus balloons as they show (the video kinds only for a watcher)
  bool speedsUp = true;           // the speed-up, by video (a watcher) or diamonds (if listed below)
  bool moreCash = true;           // more cash by video (a watcher only)
  double freePackEveryMinutes = 0;  // 0: never; else the free diamond pack by video this often (a watcher only)
  double exchangeEveryMinutes = 0;  // 0: never; else the least exchange of coins for Coca this often
  // What diamonds are spent on, in order: "time_jump" (the dearest jump covered), "cat" (the best
  // cat sold for diamonds), "equipment" (the row paid in diamonds), "speed_up", "wheel". A use is
  // paid from what is left once the uses listed before it are saved for; empty: all kept.
  std::vector<std::string> diamondsFor;
  int keepsDiamonds = 0;  // never spent below this
};

// False with `error` naming the file and the key at fault.
std::optional<SimPlayer> LoadSimPlayer(const std::filesystem::path& file, std::string& error);
std::optional<SimPlayer> ParseSimPlayer(const std::string& text, const std::string& fileName, std::string& error);
