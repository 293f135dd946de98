// Stored moments and duration texts, independent of the device's locale, and the frame tick.
#include <gtest/gtest.h>

#include <clocale>

#include "engine/core/Clock.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/core/Helper.h"
#include "game/core/TimeManager.h"

namespace {

using namespace std::chrono;

// Checks time texts and elapsed seconds against a clock pinned to a parsed stamp, which makes
// exact differences possible. The duration texts depend on their argument alone, and the last test
// moves engine time by hand and drives a TimeManager through the scene update. The clock source,
// the scenes and engine time are global, so the tests that touch them put them back.
class FixedClock : public ::testing::Test {
 protected:
  void At(const char* stamp) {
    Helper::UtcTime t;
    ASSERT_TRUE(Helper::TryParseUtcTime(stamp, t)) << stamp;
    // The lambda copies the moment, because t ends with this call while the clock goes on using
    // the source.
    engine::Clock::SetSource([t] { return t; });
  }
  void TearDown() override { engine::Clock::SetSource(nullptr); }
};

TEST_F(FixedClock, StampsRoundTripAndCountAcrossTheYearEnd) {
  std::setlocale(LC_ALL, "C.UTF-8");
  At("01/01/2024 00:00:09");
  EXPECT_EQ(Helper::GetUtcTimeString(), "01/01/2024 00:00:09");
  EXPECT_EQ(Helper::GetUtcTimeStringNonHours(), "01/01/2024");
  EXPECT_DOUBLE_EQ(Helper::SecondsSince("12/31/2023 23:59:59"), 10.0);
  At("03/01/2024 12:00:00");
  // From noon on 28 February to noon on 1 March is two days in 2024, as the 29th lies between.
  EXPECT_DOUBLE_EQ(Helper::SecondsSince("02/28/2024 12:00:00"), 2 * 86400.0) << "leap day counted";
}

TEST_F(FixedClock, DefaultAndBrokenStampsReadAsLongAgo) {
  At("06/15/2030 08:00:00");
  EXPECT_EQ(Helper::ParseUtcTime("01/01/2000"), Helper::UtcTime(sys_days{year{2000} / January / 1}));
  // Measured under the same pinned clock, so a stamp that falls back to the default must give
  // exactly this number.
  const double since_2000 = Helper::SecondsSince(Helper::GetDefaultUTCTimeString());
  // Besides malformed text, the list holds well-formed dates outside the accepted range, such as
  // the last second of 9999 and a moment just before 1970.
  for (const char* broken : {"", "garbage", "13/01/2024 00:00:00", "02/30/2024", "01/01/2024 24:00:00", "1/1/2024",
                             "01-01-2024 10:00:00", "01/01/2024 10:00", "01/01/0000 00:00:00", "12/31/9999 23:59:59",
                             "01/01/1969 23:59:59"}) {
    Helper::UtcTime t;
    EXPECT_FALSE(Helper::TryParseUtcTime(broken, t)) << broken;
    EXPECT_DOUBLE_EQ(Helper::SecondsSince(broken), since_2000) << broken;
  }
}

TEST(DurationText, WholeAndFractionalForms) {
  // The argument's type selects the form: an int gives minutes and seconds with minutes running
  // past 59, so 3725 is 62:05, while a double gives hours as well, so 90061 is 25:01:01.
  const struct {
    int seconds;
    const char* text;
  } whole[] = {{0, "00:00"}, {9, "00:09"}, {600, "10:00"}, {3725, "62:05"}, {-5, "00:00"}};
  for (const auto& c : whole) EXPECT_EQ(Helper::ConvertToTime(c.seconds), c.text) << c.seconds;
  const struct {
    double seconds;
    const char* text;
  } fractional[] = {{59, "00:00:59"}, {59.5, "00:00:60"}, {90061, "25:01:01"}, {3600, "01:00:00"}, {-3, "00:00:00"}};
  for (const auto& c : fractional) EXPECT_EQ(Helper::ConvertToTime(c.seconds), c.text) << c.seconds;
}

TEST(TimeManagerTick, CallsEveryListenerEachFrameAndAccumulatesGameTime) {
  engine::SceneManager::Instance().UnloadAll();
  engine::Time::Reset();
  auto& tm = engine::GameObject::Create("time").AddComponent<TimeManager>();
  int calls = 0;
  // Declared before it is assigned, because the callback captures it by reference to unregister
  // itself.
  TimeCallback listener;
  listener = MakeTimeCallback([&] {
    // Removal happens while the tick is calling its listeners, so the count must stay at 2 over
    // the four frames.
    if (++calls == 2) tm.UnregisterTimeUpdate(listener);
  });
  tm.RegisterTimeUpdate(listener);
  for (int i = 0; i < 4; ++i) {
    engine::Time::Advance(0.5f);
    engine::SceneManager::Instance().Update();
  }
  EXPECT_EQ(calls, 2);
  // Four frames of 0.5 add up to 2.0; game time goes on after the listener has left.
  EXPECT_FLOAT_EQ(tm.currentTime(), 2.0f);
  engine::SceneManager::Instance().UnloadAll();
  engine::Time::Reset();
}

}  // namespace
