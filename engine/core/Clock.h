#pragma once
// The device's UTC clock. Replaceable and movable so that tests and scripts can travel in time.
#include <chrono>
#include <functional>

namespace engine {

class Clock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  static TimePoint UtcNow();
  // Replaces the source (nullptr restores the system clock); the offset stays.
  static void SetSource(std::function<TimePoint()> source);
  // Moves every later reading by `seconds` (negative moves the clock back). False, and the clock
  // left where it was, when `seconds` is not a number or the moved clock would leave the years
  // kFirstYear to kLastYear: what the saved time stamps hold (the nanosecond count itself ends
  // in 1678 and 2262).
  static bool Move(double seconds);
  static constexpr int kFirstYear = 1970, kLastYear = 2200;
  static void ResetOffset();

 private:
  static std::function<TimePoint()>& Source();
  static inline std::chrono::system_clock::duration offset_{};
};

}  // namespace engine
