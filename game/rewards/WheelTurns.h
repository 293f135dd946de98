#pragma once
// The wheel's turn stock and its clock, free of widgets: up to 3 turns, one back for each whole
// 600 s since the saved stamp, counted over at most 1800 s. A clock moved back counts as no time
// and a stamp in the future is replaced by now, so the wait shown is never negative or longer
// than one period.
#include <string>

#include "game/core/Helper.h"

namespace WheelTurns {

inline constexpr int kMaxTurns = 3;
inline constexpr int kSecondsPerTurn = 600;
inline constexpr int kLongestAbsence = kMaxTurns * kSecondsPerTurn;

struct Refreshed {
  int turns = 0;
  int wait = 0;               // whole seconds until the next turn; 0 with a full stock
  bool restartClock = false;  // the stamp becomes now
  bool countdown = false;     // the next-turn countdown runs
};
// The stock after `elapsed` seconds since the stamp.
Refreshed Refresh(int turns, double elapsed);
// Seconds from the stamp to now; a stamp in the future gives a negative value.
double ElapsedSince(const std::string& stamp, Helper::UtcTime now);

}  // namespace WheelTurns
