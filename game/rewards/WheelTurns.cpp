/*
 * Pure arithmetic on the turn stock: ElapsedSince measures the absence, Refresh turns it into
 * turns and a wait, and neither saves anything.
 */
#include "game/rewards/WheelTurns.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace WheelTurns {

Refreshed Refresh(int turns, double elapsed) {
  if (!std::isfinite(elapsed) || elapsed < 0) elapsed = 0;
  elapsed = std::min(elapsed, static_cast<double>(kLongestAbsence));
  const int gained = static_cast<int>(elapsed / kSecondsPerTurn);
  Refreshed r;
  r.turns = std::clamp(turns + gained, 0, kMaxTurns);
  // From 1 turn, 250 s leave a wait of 350; 700 s give a second turn and a fresh 600.
  double wait = kSecondsPerTurn - elapsed;
  if (r.turns == kMaxTurns) wait = 0;
  if (r.turns < kMaxTurns && wait <= 0) {
    // The part of the absence beyond the periods granted is dropped.
    r.restartClock = true;
    wait = kSecondsPerTurn;
  }
  r.wait = std::clamp(static_cast<int>(wait), 0, kSecondsPerTurn);
  // After 599.5 s the wait is cut to 0, yet the countdown must run on.
  r.countdown = r.wait > 0 || r.turns < kMaxTurns;
  return r;
}

double ElapsedSince(const std::string& stamp, Helper::UtcTime now) {
  const Helper::UtcTime then = Helper::ParseUtcTime(stamp);
  return std::chrono::duration<double>(now - then).count();
}

}  // namespace WheelTurns
