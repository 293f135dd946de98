#pragma once
// The clock rules every timed boost and the offline earnings keep. The device clock can be moved
// by the player: time that runs backwards counts as none, and a stamp in the future is taken as
// now; no time left ever exceeds its cap or falls below zero.
//
// A boost's time is saved as a pair: the seconds left and the stamp of the moment they were left
// (both written in one store batch). After a restart, a kill or a trip to the background the
// seconds are counted on from that stamp, so no second is counted twice and none is lost.
#include <string>
#include <string_view>

#include "game/core/Helper.h"

namespace BoostClock {

// Whole seconds from `stamp` to `now`; 0 when the stamp lies in the future.
long long ElapsedSeconds(std::string_view stamp, Helper::UtcTime now);
// What is left of `stored` seconds counted from `stamp`: 0..cap.
int Remaining(int stored, std::string_view stamp, int cap, Helper::UtcTime now);
// `remaining` plus `seconds`, cut to 0..cap (a huge grant does not wrap round).
int Add(int remaining, int seconds, int cap);

}  // namespace BoostClock

// The countdown of one timed boost over its two saved values (a PlayerData field each). The
// manager ticks it once a second of play; the save is written when the time is restored, granted,
// over, and when play stops (pause, destruction), never every second.
class BoostCountdown {
 public:
  struct Slot {
    int* total = nullptr;                // seconds left at the stamp
    std::string* stamp = nullptr;        // when they were left
    void (*saveTotal)() = nullptr;
    void (*saveStamp)() = nullptr;
    int cap = 0;
  };
  enum class Tick { Idle, Counted, Ended };

  explicit BoostCountdown(Slot slot) : slot_(slot) {}

  // Counts the saved seconds on to now and saves them with a fresh stamp; true when time is left.
  bool Restore();
  // Adds seconds on top of what is left (capped), saves, and runs; returns the seconds left.
  int Grant(int seconds);
  // One second of play: counts down while running; the second after reaching 0 ends the run
  // (the saved time becomes 0) and reports Ended once.
  Tick Step();
  // Writes the seconds left now with the stamp of now.
  void Save();

  int current() const { return current_; }
  bool running() const { return running_; }

 private:
  Slot slot_;
  int current_ = 0;
  bool running_ = false;
};
