#pragma once
// The game's messages to the engine's log.
#include <string_view>

struct LogGame {
  static void Log(std::string_view text);    // information
  static void Error(std::string_view text);
  static void Alert(std::string_view text);  // warning
};
