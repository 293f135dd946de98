// The clock rules of the timed boosts: what is left of saved seconds, whatever the device clock
// did, and grants on top of what is left.
#include <gtest/gtest.h>

#include <chrono>
#include <limits>

#include "game/core/BoostClock.h"

namespace {

using std::chrono::seconds;

// Checks the arithmetic that turns saved seconds and a time stamp into the seconds left, and the
// grants added to them. Now is a fixed time and the stamps are formatted from offsets to it, so no
// result depends on the real clock.
TEST(BoostClock, WhatIsLeftNeverRunsBelowZeroOrPastTheCap) {
  const Helper::UtcTime now = Helper::ParseUtcTime("06/15/2026 12:00:00");
  struct Case {
    const char* what;
    int stored;
    long long stampFromNow;  // seconds; positive: in the future
    int expected;
  };
  // The cap applies before the elapsed time is taken off: 100000 saved 100 s ago gives 480 - 100 =
  // 380, where capping last would give 480.
  const Case cases[] = {
      {"counted on from the stamp", 150, -60, 90},
      {"the clock moved back: a stamp in the future counts no time", 150, 86400, 150},
      {"the clock moved forward past the time left", 150, -10 * 365 * 86400LL, 0},
      {"saved past the cap (edited save)", 100000, 0, 480},
      {"saved past the cap and partly spent", 100000, -100, 380},
      {"saved below zero", -20, 0, 0},
  };
  for (const Case& c : cases) {
    const std::string stamp = Helper::FormatTimeStamp(now + seconds(c.stampFromNow));
    EXPECT_EQ(BoostClock::Remaining(c.stored, stamp, 480, now), c.expected) << c.what;
  }
  EXPECT_EQ(BoostClock::Remaining(100, "not a stamp", 480, now), 0) << "an unreadable stamp is the year 2000";
  EXPECT_EQ(BoostClock::ElapsedSeconds(Helper::FormatTimeStamp(now + seconds(5)), now), 0);
  EXPECT_EQ(BoostClock::ElapsedSeconds(Helper::FormatTimeStamp(now - seconds(5)), now), 5);
}

TEST(BoostClock, AGrantAddsToWhatIsLeftUpToTheCap) {
  struct Case {
    int remaining, grant, expected;
  };
  // The largest int added to 1 would overflow a plain int sum, and a negative grant stops at 0.
  const Case cases[] = {{0, 150, 150},   {400, 150, 480}, {330, 150, 480},
                        {100, -500, 0},  {480, 150, 480}, {1, std::numeric_limits<int>::max(), 480}};
  for (const Case& c : cases) EXPECT_EQ(BoostClock::Add(c.remaining, c.grant, 480), c.expected) << c.remaining << " + " << c.grant;
}

}  // namespace
