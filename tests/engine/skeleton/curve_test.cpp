/*
 * Checks that CurveProgress turns the share of time passed between two keys into the share of the
 * change made, for Bezier, linear and stepped curves.
 */
#include "engine/skeleton/Curve.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Two control points, then the time fraction x put in and the progress y expected, which may leave
// 0..1 when a curve overshoots.
struct BezierCase {
  float x1, y1, x2, y2, x, y;
};

// Reference values from an independent bisection at double precision.
class BezierProgress : public ::testing::TestWithParam<BezierCase> {};

TEST_P(BezierProgress, FollowsTheCurveAtTheAuthoredPace) {
  const BezierCase c = GetParam();
  EXPECT_NEAR(CurveProgress(Curve::Bezier(c.x1, c.y1, c.x2, c.y2), c.x), c.y, 1e-4);
}

// For (1, 0, 0, 1) the slope of x is zero halfway along the curve, where a solver dividing by it
// breaks down. Control points (0, 0) and (1, 1) lie on the diagonal, so 0.3 gives 0.3.
INSTANTIATE_TEST_SUITE_P(Curves, BezierProgress,
                         ::testing::Values(BezierCase{0.42f, 0, 0.58f, 1, 0.25f, 0.129162f},   // ease-in-out
                                           BezierCase{0.42f, 0, 0.58f, 1, 0.9f, 0.980278f},
                                           BezierCase{0.25f, 0.1f, 0.25f, 1, 0.5f, 0.802403f},  // CSS "ease"
                                           BezierCase{0.1f, 0.9f, 0.2f, 1, 0.1f, 0.585273f},    // fast start
                                           BezierCase{0.9f, 0.1f, 1, 0.2f, 0.75f, 0.170163f},   // slow start
                                           BezierCase{1, 0, 0, 1, 0.25f, 0.029725f},            // flat middle
                                           BezierCase{1, 0, 0, 1, 0.9f, 0.996238f},
                                           BezierCase{0.5f, -0.5f, 0.5f, 1.5f, 0.1f, -0.070756f},  // overshoot
                                           BezierCase{0, 0, 1, 1, 0.3f, 0.3f}));

TEST(CurveProgress, LinearIsIdentityAndSteppedHolds) {
  for (float t : {0.0f, 0.3f, 0.99f}) {
    EXPECT_FLOAT_EQ(CurveProgress(Curve::Linear(), t), t);
    // Still 0 at 0.99: a stepped key holds its value until the next key takes over.
    EXPECT_FLOAT_EQ(CurveProgress(Curve::Stepped(), t), 0);
  }
}

TEST(CurveProgress, BezierMeetsItsEnds) {
  const Curve c = Curve::Bezier(0.5f, -0.5f, 0.5f, 1.5f);
  EXPECT_FLOAT_EQ(CurveProgress(c, 0), 0);
  EXPECT_FLOAT_EQ(CurveProgress(c, 1), 1);
}

}  // namespace
}  // namespace engine
