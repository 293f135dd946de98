#pragma once
// A scripted player for the economy simulator, read from its JSON file.
#include <filesystem>
#include <optional>
#include <string>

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
};

// False with `error` naming the file and the key at fault.
std::optional<SimPlayer> LoadSimPlayer(const std::filesystem::path& file, std::string& error);
std::optional<SimPlayer> ParseSimPlayer(const std::string& text, const std::string& fileName, std::string& error);
