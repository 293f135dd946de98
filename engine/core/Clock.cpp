/*
 * Adds a movable offset to the time from a replaceable source, or from the system clock when none
 * is set. Source and offset are shared by the whole program and are changed separately.
 */
#include "engine/core/Clock.h"

#include <cmath>

namespace engine {

std::function<Clock::TimePoint()>& Clock::Source() {
  static std::function<TimePoint()> source;
  return source;
}

Clock::TimePoint Clock::UtcNow() {
  const auto& source = Source();
  return (source ? source() : std::chrono::system_clock::now()) + offset_;
}

void Clock::SetSource(std::function<TimePoint()> source) { Source() = std::move(source); }

bool Clock::Move(double seconds) {
  using namespace std::chrono;
  if (!std::isfinite(seconds)) return false;
  // Checked in seconds as doubles, before anything is converted to nanoseconds.
  const double now = duration<double>(UtcNow().time_since_epoch()).count();
  const double first = duration<double>(sys_days{year{kFirstYear} / January / 1}.time_since_epoch()).count();
  const double end = duration<double>(sys_days{year{kLastYear + 1} / January / 1}.time_since_epoch()).count();
  const double moved = now + seconds;
  // Turns away a value such as 1e300 before the conversion below, which could not hold it.
  if (!(moved >= first && moved < end)) return false;
  // Moves add up: 60 and then -20 leave the clock 40 seconds ahead.
  offset_ += duration_cast<system_clock::duration>(duration<double>(seconds));
  return true;
}

void Clock::ResetOffset() { offset_ = {}; }

}  // namespace engine
