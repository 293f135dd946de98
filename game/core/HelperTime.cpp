/*
 * Converts clock moments to stamp texts and back, and durations to timer texts. FormatTimeStamp
 * extends the day text from FormatDayStamp; TryParseUtcTime reads both forms, ParseUtcTime adds a
 * default for bad text, and SecondsSince builds on that. Both ConvertToTime overloads compose
 * their text in the shared Helper::Buffer and return a copy.
 */
#include <charconv>
#include <cmath>

#include "engine/core/Clock.h"
#include "game/core/Helper.h"

namespace {

using namespace std::chrono;

// Writes the last two digits with a leading zero, so 7 gives "07"; a year such as 2024 goes out as
// 20 and then 24.
void Two(std::string& out, int v) {
  out.push_back(static_cast<char>('0' + (v / 10) % 10));
  out.push_back(static_cast<char>('0' + v % 10));
}

// Digits are checked first because std::from_chars would accept a minus sign and stop quietly at
// the first other character.
bool ReadInt(std::string_view text, std::size_t pos, std::size_t len, int& out) {
  if (pos + len > text.size()) return false;
  for (std::size_t i = pos; i < pos + len; ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  std::from_chars(text.data() + pos, text.data() + pos + len, out);
  return true;
}

// A field of the duration text: leading zero below 10, rounded with ties to even.
void AppendField(StringFast& out, double v) {
  if (v < 10) out.Append('0');
  Helper::AppendRounded(out, v);
}

}  // namespace

Helper::UtcTime Helper::GetUtcTime() { return engine::Clock::UtcNow(); }
std::string Helper::GetUtcTimeString() { return FormatTimeStamp(GetUtcTime()); }
std::string Helper::GetUtcTimeStringNonHours() { return FormatDayStamp(GetUtcTime()); }

std::string Helper::FormatDayStamp(UtcTime t) {
  // Rounding down rather than towards zero keeps a moment before 1970 on its own day.
  const year_month_day ymd{floor<days>(t)};
  std::string out;
  out.reserve(10);
  Two(out, static_cast<int>(static_cast<unsigned>(ymd.month())));
  out.push_back('/');
  Two(out, static_cast<int>(static_cast<unsigned>(ymd.day())));
  out.push_back('/');
  const int y = static_cast<int>(ymd.year());
  Two(out, y / 100);
  Two(out, y % 100);
  return out;
}

std::string Helper::FormatTimeStamp(UtcTime t) {
  std::string out = FormatDayStamp(t);
  const auto day_start = floor<days>(t);
  // Splits the time since UTC midnight; fractions of a second are dropped.
  const hh_mm_ss<seconds> hms{floor<seconds>(t - day_start)};
  out.push_back(' ');
  Two(out, static_cast<int>(hms.hours().count()));
  out.push_back(':');
  Two(out, static_cast<int>(hms.minutes().count()));
  out.push_back(':');
  Two(out, static_cast<int>(hms.seconds().count()));
  return out;
}

bool Helper::TryParseUtcTime(std::string_view text, UtcTime& out) {
  int mo = 0, d = 0, y = 0, h = 0, mi = 0, s = 0;
  // The length picks the form, day only or day with time, and also keeps the fixed positions read
  // below inside the text.
  if (text.size() != 10 && text.size() != 19) return false;
  if (!ReadInt(text, 0, 2, mo) || text[2] != '/' || !ReadInt(text, 3, 2, d) || text[5] != '/' || !ReadInt(text, 6, 4, y))
    return false;
  if (text.size() == 19) {
    if (text[10] != ' ' || !ReadInt(text, 11, 2, h) || text[13] != ':' || !ReadInt(text, 14, 2, mi) || text[16] != ':' ||
        !ReadInt(text, 17, 2, s))
      return false;
    if (h > 23 || mi > 59 || s > 59) return false;
  }
  // The clock counts nanoseconds, which reach only the years 1678 to 2262; no stamp this game
  // writes lies outside 1970 to 2200, and one that does would overflow the conversion.
  if (y < 1970 || y > 2200) return false;
  const year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
  // Catches dates that have the right shape but do not exist, such as month 13 or 02/30.
  if (!ymd.ok()) return false;
  out = sys_days{ymd} + hours{h} + minutes{mi} + seconds{s};
  return true;
}

Helper::UtcTime Helper::DefaultUtcTime() { return sys_days{year{2000} / January / 1}; }

Helper::UtcTime Helper::ParseUtcTime(std::string_view text) {
  UtcTime t = DefaultUtcTime();
  // The result can be ignored because a failed parse leaves t at the default it was given above.
  TryParseUtcTime(text, t);
  return t;
}

// A stamp later than now gives a negative number, and an unreadable one counts from the start of
// 2000, so it looks long expired.
double Helper::SecondsSince(std::string_view stamp) {
  return duration<double>(GetUtcTime() - ParseUtcTime(stamp)).count();
}

std::string Helper::ConvertToTime(int time) {
  // A negative remaining time would print "-1:-5"; a timer that is over shows zero.
  if (time < 0) time = 0;
  // For example, 3725 seconds give 62 minutes and 5 seconds, written "62:05".
  const int minutes = time / 60;
  const int seconds = time - minutes * 60;
  StringFast& b = Buffer();
  b.Clear();
  if (minutes < 10) b.Append('0');
  AppendInt(b, minutes);
  b.Append(':');
  if (seconds < 10) b.Append('0');
  AppendInt(b, seconds);
  return std::string(b.view());
}

std::string Helper::ConvertToTime(double time) {
  if (!(time > 0)) time = 0;  // negative or NaN: the timer is over
  // Peels the fields off from the smallest up: 3725 leaves 5 seconds and a rest of 3720, then 62
  // minutes wrap to 2, and (3720 - 120) / 3600 is 1 hour, giving "01:02:05".
  const double seconds = std::fmod(time, 60.0);
  const double rest = time - seconds;
  const double minutes = std::fmod(rest / 60.0, 60.0);
  const double hours = (rest - minutes * 60.0) / 3600.0;
  StringFast& b = Buffer();
  b.Clear();
  AppendField(b, hours);
  b.Append(':');
  AppendField(b, minutes);
  b.Append(':');
  AppendField(b, seconds);
  return std::string(b.view());
}
