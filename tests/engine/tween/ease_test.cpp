/*
 * Checks EaseValue, which maps a time from 0 to 1 onto an eased progress value. Fixed points pin
 * the shape of each curve, and the other tests check rules that hold over a whole range: exact
 * ends, clamping, the size of the overshoot, and curves that never turn back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Ease.h"

namespace engine {
namespace {

// The test of the end values loops over this list, so a new curve gets that check only once it is
// added here.
constexpr Ease kAll[] = {Ease::Linear,   Ease::InQuad,    Ease::OutQuad,   Ease::InOutQuad, Ease::InCubic,
                         Ease::OutCubic, Ease::InOutCubic, Ease::InBack,   Ease::OutBack,   Ease::InOutBack,
                         Ease::InSine,   Ease::OutSine,   Ease::InOutSine, Ease::OutBounce, Ease::OutElastic};

struct Point {
  Ease ease;
  float t;
  float expected;
};

// Values worked out independently from the textbook curves (s = 1.70158; elastic amplitude
// 1.70158, period 0.3).
constexpr Point kPoints[] = {
    {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},        {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::OutQuad, 0.25f, 0.4375f},    {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InCubic, 0.5f, 0.125f},      {Ease::OutCubic, 0.5f, 0.875f},     {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InOutCubic, 0.75f, 0.9375f}, {Ease::InBack, 0.25f, -0.0641366f}, {Ease::InBack, 0.5f, -0.0876975f},
    {Ease::InBack, 0.9f, 0.591172f},    {Ease::OutBack, 0.1f, 0.408828f},   {Ease::OutBack, 0.5f, 1.0876975f},
    {Ease::OutBack, 0.75f, 1.0641366f}, {Ease::InOutBack, 0.25f, -0.0996818f}, {Ease::InOutBack, 0.5f, 0.5f},
    {Ease::InOutBack, 0.75f, 1.0996818f}, {Ease::InSine, 0.25f, 0.0761205f}, {Ease::OutSine, 0.25f, 0.3826834f},
    {Ease::InOutSine, 0.25f, 0.1464466f}, {Ease::InOutSine, 0.5f, 0.5f},    {Ease::OutBounce, 0.1f, 0.075625f},
    {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::OutBounce, 0.75f, 0.9726562f}, {Ease::OutBounce, 0.9f, 0.988125f},
    {Ease::OutElastic, 0.1f, 1.8461398f}, {Ease::OutElastic, 0.25f, 0.7008444f}, {Ease::OutElastic, 0.5f, 0.9783663f},
};

// One point by hand: OutBounce at 0.1 is still on its first arc, 7.5625 * 0.1 * 0.1 = 0.075625.
TEST(Ease, KnownPoints) {
  for (const Point& p : kPoints)
    EXPECT_NEAR(EaseValue(p.ease, p.t), p.expected, 2e-6f) << "ease " << static_cast<int>(p.ease) << " at " << p.t;
}

TEST(Ease, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
  for (Ease e : kAll) {
    EXPECT_EQ(EaseValue(e, 0), 0.0f) << static_cast<int>(e);
    // The ends are compared exactly, so a tween lands on its target with no rounding left over
    // from the formula.
    EXPECT_EQ(EaseValue(e, 1), 1.0f) << static_cast<int>(e);
    EXPECT_EQ(EaseValue(e, -0.5f), 0.0f) << "clamped below, " << static_cast<int>(e);
    EXPECT_EQ(EaseValue(e, 1.5f), 1.0f) << "clamped above, " << static_cast<int>(e);
    // NaN is neither below 0 nor above 1, so plain range comparisons would let it through to the
    // result.
    EXPECT_EQ(EaseValue(e, NAN), 0.0f) << "NaN time, " << static_cast<int>(e);
  }
}

TEST(Ease, BackCurvesOvershootByTenPercentAndMirrorEachOther) {
  float peak = 0, dip = 0;
  for (int i = 0; i <= 10000; ++i) {
    const float t = static_cast<float>(i) / 10000;
    peak = std::max(peak, EaseValue(Ease::OutBack, t));
    dip = std::min(dip, EaseValue(Ease::InBack, t));
    // OutBack is InBack turned half a turn about (0.5, 0.5).
    EXPECT_NEAR(EaseValue(Ease::OutBack, t), 1 - EaseValue(Ease::InBack, 1 - t), 1e-5f) << t;
  }
  EXPECT_NEAR(peak, 1.1f, 1e-3f);
  // InBack is t * t * (2.70158 * t - 1.70158). It is lowest near t = 0.42, where 0.1763 * -0.567
  // gives about -0.1.
  EXPECT_NEAR(dip, -0.1f, 1e-3f);
}

TEST(Ease, NonOvershootingCurvesRiseMonotonically) {
  // Back, bounce and elastic curves are left out because they do turn back: OutElastic is 1.846 at
  // 0.1 but 0.701 at 0.25.
  constexpr Ease kMonotone[] = {Ease::Linear,    Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic,
                                Ease::InOutCubic, Ease::InSine, Ease::OutSine, Ease::InOutSine};
  for (Ease e : kMonotone) {
    float previous = 0;
    for (int i = 1; i <= 1000; ++i) {
      const float v = EaseValue(e, static_cast<float>(i) / 1000);
      EXPECT_GE(v, previous) << static_cast<int>(e);
      EXPECT_LE(v, 1.0f);
      previous = v;
    }
  }
}

}  // namespace
}  // namespace engine
