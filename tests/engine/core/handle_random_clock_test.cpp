// Weak handles, the seeded random draws and the movable clock.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace {

// Covers four small core pieces: handles that read null once their object is gone, seeded random
// draws, a clock with a replaceable source and an offset, and frame time with a scale. Random,
// Clock and Time keep their state behind static calls, so the tests set it up first, and the clock
// and time tests reset it when done to keep it from leaking into others.
TEST(Handle, ReadsNullOnceItsObjectIsDestroyed) {
  engine::Handle<engine::GameObject> h;
  EXPECT_FALSE(h);
  {
    engine::Scene scene("t");
    engine::GameObject& go = scene.CreateObject("x");
    h = &go;
    engine::Handle<engine::Object> base = h;
    EXPECT_EQ(h.Get(), &go);
    EXPECT_TRUE(base);
  }
  EXPECT_FALSE(h);
  EXPECT_EQ(h.Get(), nullptr);
}

TEST(Random, IntegerDrawsStayInRangeAndCoverIt) {
  engine::Random::Seed(7);
  std::set<int> seen;
  // Enough draws that missing one of five values is practically impossible, and the fixed seed
  // makes each run draw the same.
  for (int i = 0; i < 2000; ++i) {
    const int v = engine::Random::Range(5);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 5);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 5u);
  // An empty or negative range gives its lower bound instead of dividing by zero or failing.
  EXPECT_EQ(engine::Random::Range(0), 0);
  EXPECT_EQ(engine::Random::Range(-3), 0);
  EXPECT_EQ(engine::Random::Range(4, 4), 4);
}

TEST(Random, FloatDrawsAreWithinZeroAndOneAndSeedRepeats) {
  engine::Random::Seed(42);
  float first[8];
  for (float& f : first) {
    f = engine::Random::Value();
    EXPECT_GE(f, 0.0f);
    EXPECT_LE(f, 1.0f);
  }
  engine::Random::Seed(42);
  // Exact equality is meant: the same seed must give the same sequence bit for bit.
  for (float f : first) EXPECT_EQ(engine::Random::Value(), f);
}

TEST(Clock, MovesByOffsetOverAReplacedSource) {
  const auto fixed = engine::Clock::TimePoint(std::chrono::seconds(1'700'000'000));
  // A source that stands still lets UtcNow() be compared exactly.
  engine::Clock::SetSource([fixed] { return fixed; });
  engine::Clock::Move(-86400);
  EXPECT_EQ(engine::Clock::UtcNow(), fixed - std::chrono::hours(24));
  engine::Clock::ResetOffset();
  EXPECT_EQ(engine::Clock::UtcNow(), fixed);
  engine::Clock::SetSource(nullptr);
}

// Moves are bounded by what the saved stamps hold (1970 to 2200), not by the nanosecond count
// (1e10 s used to wrap into 1734), and a refused move leaves the clock where it was.
TEST(Clock, RefusesMovesThatLeaveTheYearsTheStampsHold) {
  using namespace std::chrono;
  const auto start = engine::Clock::TimePoint(seconds(1'700'000'000));  // November 2023
  engine::Clock::SetSource([start] { return start; });
  struct Case {
    double seconds;
    bool moves;
  };
  // Start plus move must stay within the range. 1.7e9 + 5.5e9 = 7.2e9 s falls in 2198 and passes,
  // 5.6e9 more lands in 2201, and -1.8e9 ends before 1970.
  const Case cases[] = {
      {86400, true},         {-86400, true},         {10 * 365.25 * 86400, true}, {1e10, false},
      {-1e10, false},        {-1.8e9, false},        {5.5e9, true},               {5.6e9, false},
      {std::nan(""), false}, {HUGE_VAL, false},      {-HUGE_VAL, false},          {3e9, true},
  };
  for (const Case& c : cases) {
    // Moves accumulate, so each case starts again from no offset.
    engine::Clock::ResetOffset();
    EXPECT_EQ(engine::Clock::Move(c.seconds), c.moves) << c.seconds;
    const double moved = duration<double>(engine::Clock::UtcNow() - start).count();
    EXPECT_NEAR(moved, c.moves ? c.seconds : 0.0, 1e-3) << c.seconds;
  }
  // Moves add up; the one that would cross the end is refused on its own.
  engine::Clock::ResetOffset();
  EXPECT_TRUE(engine::Clock::Move(3e9));
  // 1.7e9 + 3e9 + 3e9 = 7.7e9 s is past 2200. The refused move adds nothing, so moving back by 3e9
  // returns to the start.
  EXPECT_FALSE(engine::Clock::Move(3e9));
  EXPECT_TRUE(engine::Clock::Move(-3e9));
  engine::Clock::ResetOffset();
  engine::Clock::SetSource(nullptr);
}

TEST(Time, ScaledAndUnscaledAdvanceSeparately) {
  engine::Time::Reset();
  engine::Time::SetTimeScale(0);
  engine::Time::Advance(0.1f);
  EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 0);
  EXPECT_FLOAT_EQ(engine::Time::unscaledDeltaTime(), 0.1f);
  engine::Time::SetTimeScale(2);
  engine::Time::Advance(0.1f);
  EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 0.2f);
  // Both frames count, including the one at scale 0.
  EXPECT_EQ(engine::Time::frameCount(), 2u);
  engine::Time::Reset();
}

}  // namespace
