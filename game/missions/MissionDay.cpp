/*
 * Turns clock times into local calendar day numbers and decides what a stored day means today.
 * DayNumber adds the offset before dividing, so the number changes at local midnight. CheckDay
 * reads a stored stamp back with offset 0, since the stamp already holds a local date.
 * SecondsToNextDay uses the same division to count down to the next change.
 */
#include "game/missions/MissionDay.h"

#include <chrono>
#include <ctime>

namespace MissionDay {

namespace {
constexpr long long kDay = 86400;
// A stored day up to this far ahead is kept; further is a broken clock.
constexpr long long kKeepAheadDays = 30;

// Rounds down where plain division rounds toward zero: one second before 1970, -1 / 86400 gives 0
// and the correction makes it -1.
long long FloorDiv(long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

long long LocalSeconds(Helper::UtcTime now, long offset) {
  return std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count() + offset;
}
}  // namespace

long long DayNumber(Helper::UtcTime now, long utcOffsetSeconds) { return FloorDiv(LocalSeconds(now, utcOffsetSeconds), kDay); }

long LocalOffset(Helper::UtcTime now) {
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  if (!localtime_r(&t, &local)) return 0;
  return local.tm_gmtoff;
}

long long Today(Helper::UtcTime now) { return DayNumber(now, LocalOffset(now)); }

std::string DayStamp(long long dayNumber) {
  return Helper::FormatDayStamp(Helper::UtcTime{} + std::chrono::seconds(dayNumber * kDay));
}

Check CheckDay(std::string_view stored, long long today) {
  Helper::UtcTime last;
  if (!Helper::TryParseUtcTime(stored, last)) return {true, true};
  const long long lastDay = DayNumber(last, 0);  // the stamp holds the local date as written
  if (today > lastDay) return {true, true};
  // With day 130 stored, today 100 keeps the stamp, while today 99 replaces it without a reset.
  if (today < lastDay - kKeepAheadDays) return {false, true};
  return {};
}

double SecondsToNextDay(Helper::UtcTime now, long utcOffsetSeconds) {
  const long long local = LocalSeconds(now, utcOffsetSeconds);
  return static_cast<double>(kDay - (local - FloorDiv(local, kDay) * kDay));
}

}  // namespace MissionDay
