#pragma once
// The daily quests' day: a calendar day of the player's local time. The last reset is stored as
// that day's stamp ("MM/dd/yyyy"); a day after it resets the quests once. A stored day after
// today (the clock was moved back) resets nothing: up to a month ahead (a time-zone change, a
// clock set back for a while) it is kept, so that the clock coming forward again does not start
// the same day's quests a second time; further ahead is a broken clock and the stamp becomes today.
#include <string>
#include <string_view>

#include "game/core/Helper.h"

namespace MissionDay {

// Days since 1970-01-01 of the calendar date at `now` shifted by `utcOffsetSeconds`.
long long DayNumber(Helper::UtcTime now, long utcOffsetSeconds);
// The local offset of the device at `now` (seconds east of UTC).
long LocalOffset(Helper::UtcTime now);
// Today's local day number and its stamp.
long long Today(Helper::UtcTime now);
std::string DayStamp(long long dayNumber);

struct Check {
  bool reset = false;   // the daily quests start again
  bool restamp = false;  // the stored day is replaced by today
};
// What a stored stamp means on `today`. An unreadable stamp counts as long ago.
Check CheckDay(std::string_view stored, long long today);

// Seconds from `now` to the next local midnight (1 to 86400).
double SecondsToNextDay(Helper::UtcTime now, long utcOffsetSeconds);

}  // namespace MissionDay
