/*
 * Works out the boost time left from a saved amount and its stamp, and runs a countdown on it.
 * Restore, Grant and the end of a run go through Save, which renews amount and stamp together.
 */
#include "game/core/BoostClock.h"

#include <algorithm>
#include <chrono>

#include "game/core/Prefs.h"

namespace BoostClock {

long long ElapsedSeconds(std::string_view stamp, Helper::UtcTime now) {
  const auto elapsed = std::chrono::duration_cast<std::chrono::seconds>(now - Helper::ParseUtcTime(stamp)).count();
  return std::max<long long>(0, elapsed);
}

int Remaining(int stored, std::string_view stamp, int cap, Helper::UtcTime now) {
  // The cap is applied before the elapsed time comes off: 500 stored, a cap of 300 and 100 s away
  // leave 200, not 300.
  const long long left = static_cast<long long>(std::clamp(stored, 0, std::max(cap, 0))) - ElapsedSeconds(stamp, now);
  return static_cast<int>(std::clamp<long long>(left, 0, std::max(cap, 0)));
}

int Add(int remaining, int seconds, int cap) {
  return static_cast<int>(std::clamp<long long>(static_cast<long long>(remaining) + seconds, 0, std::max(cap, 0)));
}

}  // namespace BoostClock

void BoostCountdown::Save() {
  *slot_.total = current_;
  *slot_.stamp = Helper::GetUtcTimeString();
  Prefs::Batch batch;
  slot_.saveTotal();
  slot_.saveStamp();
}

bool BoostCountdown::Restore() {
  current_ = BoostClock::Remaining(*slot_.total, *slot_.stamp, slot_.cap, Helper::GetUtcTime());
  running_ = current_ >= 1;
  Save();
  return running_;
}

int BoostCountdown::Grant(int seconds) {
  current_ = BoostClock::Add(current_, seconds, slot_.cap);
  running_ = true;
  Save();
  return current_;
}

BoostCountdown::Tick BoostCountdown::Step() {
  if (!running_) return Tick::Idle;
  // Reaching 0 still reports Counted: from 2 seconds the steps give Counted, Counted, Ended, then
  // Idle.
  if (current_ != 0) {
    --current_;
    *slot_.total = current_;  // memory only: the stamp of the save stays true for the saved value
    return Tick::Counted;
  }
  running_ = false;
  Save();
  return Tick::Ended;
}
