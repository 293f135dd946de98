// The box button's timer: taps bring the next box nearer, a full ring delivers on the next frame
// (or tap), and a full board holds the ring full only until a cell frees.
#include <gtest/gtest.h>

#include <string>

#include "game/app/hud/BoxTimer.h"

namespace {

// A board with `free` cells; every delivery takes one.
struct Board {
  int free = 10;
  int delivered = 0;
  bool operator()() {
    if (free == 0) return false;
    --free;
    ++delivered;
    return true;
  }
};

// One step of a sequence: 't' a tap, or a number of seconds the timer runs, in frames of 0.25 s
// (exact in binary, so that the sums hold no rounding).
struct Step {
  char kind;
  float seconds = 0;
};

struct Case {
  const char* name;
  float start;
  std::vector<Step> steps;
  float left;
  int delivered;
};

class TapSequences : public ::testing::TestWithParam<Case> {};

TEST_P(TapSequences, LeaveTheTimerAndTheBoxesAsExpected) {
  const Case& c = GetParam();
  BoxTimer timer;
  timer._CurrentProcessTimeGetReward = c.start;
  Board board;
  for (const Step& s : c.steps) {
    if (s.kind == 't') {
      timer.Tap(std::ref(board));
    } else {
      for (int i = 0, n = static_cast<int>(s.seconds / 0.25f); i < n; ++i) timer.Tick(0.25f, std::ref(board));
    }
  }
  EXPECT_NEAR(timer._CurrentProcessTimeGetReward, c.left, 1e-4f);
  EXPECT_EQ(board.delivered, c.delivered);
}

const Step T{'t'};
Step Run(float s) { return {'r', s}; }

INSTANTIATE_TEST_SUITE_P(
    BoxTimer, TapSequences,
    ::testing::Values(Case{"FiveSecondsLeftLosesOneAndAHalf", 5, {T}, 3.5f, 0},
                      Case{"SixTapsFromEightEmptyItWithoutDelivering", 8, {T, T, T, T, T, T}, 0, 0},
                      Case{"TheSeventhTapDeliversAndRestarts", 8, {T, T, T, T, T, T, T}, 8, 1},
                      // The ring tapped full drops the box on the next frame and starts again.
                      Case{"AnEmptiedTimerDeliversOnTheNextFrame", 8, {T, T, T, T, T, T, Run(3)}, 5.25f, 1},
                      Case{"ItDeliversByItselfEveryEightSeconds", 8, {Run(8), Run(7.75f), Run(0.25f)}, 8, 2},
                      Case{"TapsWhileRunningShortenTheWait", 8, {Run(2), T, T, Run(2.75f)}, 0.25f, 0},
                      Case{"TapsWhileRunningBringTheBoxSooner", 8, {Run(2), T, T, Run(3)}, 8, 1},
                      // 1.55 - 1.5 would leave 0.05 s that the frame step never counts down.
                      Case{"ALeftoverUnderTheRestThresholdCountsAsEmpty", 1.55f, {T}, 0, 0},
                      Case{"ALeftoverUnderTheRestThresholdDeliversOnTheNextTap", 1.55f, {T, T}, 8, 1}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(BoxTimerFullBoard, HoldsTheRingFullUntilACellFreesThenDrops) {
  BoxTimer timer;
  Board board{0};
  for (int i = 0; i < 200; ++i) timer.Tick(0.05f, std::ref(board));
  EXPECT_EQ(timer._CurrentProcessTimeGetReward, 0);
  EXPECT_TRUE(timer.is_max_time_touch) << "the ring says the board is full";
  EXPECT_EQ(timer.Fill(), 1);
  EXPECT_EQ(timer.Tap(std::ref(board)), BoxTimer::TapResult::BoardFull);
  EXPECT_EQ(board.delivered, 0);

  board.free = 1;  // a cat was merged away
  timer.Tick(0.05f, std::ref(board));
  EXPECT_EQ(board.delivered, 1) << "the box waiting in the full ring drops at once";
  EXPECT_EQ(timer._CurrentProcessTimeGetReward, 8);
  EXPECT_FALSE(timer.is_max_time_touch);
  EXPECT_EQ(timer.Fill(), 0);
}

// A box every eight seconds whatever the frames: the twentieth comes at 160 s, within the frame
// that holds it, at 60 fps as in steps of seconds (a period restarted at the end of the frame
// that ran it out would come a part of a frame later each time).
TEST(BoxTimerPeriod, HoldsAtAnyFrameLength) {
  for (const float dt : {1.0f / 60, 1.0f / 30, 0.25f, 0.5f, 1.3f, 3.0f}) {
    BoxTimer timer;
    Board board{1000};
    double now = 0;
    while (board.delivered < 20 && now < 400) {
      now += dt;
      timer.Tick(dt, std::ref(board));
    }
    EXPECT_EQ(board.delivered, 20) << dt;
    EXPECT_GE(now, 160 - 1e-3) << "frames of " << dt << " s";
    EXPECT_LT(now, 160 + dt + 1e-3) << "frames of " << dt << " s";
  }
}

TEST(BoxTimerFill, RisesFromEmptyToFullAsTheTimerRunsOut) {
  BoxTimer timer;
  Board board;
  EXPECT_FLOAT_EQ(timer.Fill(), 0);
  timer.Tick(2, std::ref(board));
  EXPECT_FLOAT_EQ(timer.Fill(), 0.25f);
  timer.Tap(std::ref(board));
  EXPECT_FLOAT_EQ(timer.Fill(), 1 - 4.5f / 8);
}

}  // namespace
