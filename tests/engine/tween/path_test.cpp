/*
 * Checks closed Catmull-Rom paths and the tweens that follow them. The CatmullRom tests build a
 * path and read its points and length table directly. The PathTween tests mostly start an endless
 * linear lap through Lap, step it with Frames, and read the transform and the lap counter.
 * Progress goes by length along the curve, so a lap takes its set duration at even speed however
 * the waypoints are spaced.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/tween/Path.h"
#include "tests/engine/tween/TweenFixture.h"

namespace engine::testing {
namespace {

// Unevenly spaced on purpose: a path that moved by curve parameter instead of by length would
// crawl on the short segments and race on the long ones.
const std::vector<Vec3> kTrack = {{0, 0, 0}, {1, 0, 0}, {6, 0, 0}, {6, 3, 0}, {0, 3, 0}};
const std::vector<Vec3> kSquare = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}};

TEST(CatmullRom, PassesThroughEveryWaypointAndClosesOnTheFirst) {
  CatmullRomPath path;
  BuildPath(path, kTrack, true, 20);
  ASSERT_EQ(path.segments(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(PathPoint(path, {i, 0}), kTrack[static_cast<std::size_t>(i)]) << i;
  // A path position is a segment and a parameter from 0 to 1 within it. The end of the last
  // segment is the first waypoint again because the path is closed.
  EXPECT_EQ(PathPoint(path, {4, 1}), kTrack[0]);
  EXPECT_EQ(PathPoint(path, PathAtDistance(path, path.length())), kTrack[0]);
  // Twenty samples for each of five segments, plus the entry for the start, make 101.
  EXPECT_EQ(path.lengths.size(), 5u * 20 + 1);
}

TEST(CatmullRom, MidpointFollowsTheFormula) {
  // Segment 0 of the closed square: a = (0,4), b = (0,0), c = (4,0), d = (4,4); at u = 0.5 the
  // curve is 0.5 * ((-a+3b-3c+d)/8 + (2a-5b+4c-d)/4 + (-a+c)/2 + 2b) = (2, -0.5).
  CatmullRomPath path;
  BuildPath(path, kSquare, true, 20);
  // Closing the path makes the last waypoint the neighbour before the first. For y the formula
  // gives 0.5 * (0 + 1 - 2 + 0) = -0.5, so the curve bulges outside the square.
  const Vec3 mid = PathPoint(path, {0, 0.5f});
  EXPECT_NEAR(mid.x, 2.0f, 1e-6f);
  EXPECT_NEAR(mid.y, -0.5f, 1e-6f);
}

TEST(CatmullRom, LengthTableMeasuresTheCurve) {
  CatmullRomPath coarse, fine;
  BuildPath(coarse, kTrack, true, 20);
  BuildPath(fine, kTrack, true, 2000);
  // Twenty chords per segment come within a fraction of a percent of the true length.
  EXPECT_NEAR(coarse.length(), fine.length(), fine.length() * 0.003f);
  // The straight lines between the waypoints add up to 1 + 5 + 3 + 6 + 3 = 18, and a curve through
  // the same points cannot be shorter. The factor leaves one percent of slack.
  EXPECT_GT(coarse.length(), 2 * (6 + 3) * 0.99f);
}

class PathTween : public TweenTest {
 protected:
  // The step callback captures the fixture, so the endless tween must not outlive it; TearDown
  // clears the manager while the fixture still exists.
  Tween Lap(Transform& tf, float seconds, const std::vector<Vec3>& points, bool orient = false) {
    PathOptions options;
    options.orientToPath = orient;
    return DOLocalPath(tf, points, seconds, options).SetEase(Ease::Linear).SetLoops(-1).OnStepComplete([this] { ++laps; });
  }
  int laps = 0;
};

TEST_F(PathTween, LinearPathMovesAtConstantSpeed) {
  // Waypoints on an ellipse at uneven angles: segments from 20 to 100 degrees of arc.
  std::vector<Vec3> oval;
  for (float degrees : {0.0f, 20.0f, 60.0f, 150.0f, 200.0f, 300.0f})
    oval.push_back({6 * std::cos(degrees * kDegToRad), 3 * std::sin(degrees * kDegToRad), 0});
  CatmullRomPath path;
  BuildPath(path, oval, true, 20);
  // Compares the arc from 150 to 200 degrees with the one from 0 to 20, to prove the spacing is
  // uneven enough for the test to mean something.
  const float shortest = WaypointDistance(path, 1), longest = WaypointDistance(path, 4) - WaypointDistance(path, 3);
  ASSERT_GT(longest / shortest, 2.5f) << "moving by curve parameter would show up as uneven speed";

  GameObject& runner = Make("runner");
  constexpr float kDt = 1.0f / 240;
  Lap(runner.transform(), 3.0f, oval);
  // The first frame puts the runner on the path, so the jump there from its starting position is
  // not measured as a step.
  Frames(1, kDt);
  Vec3 previous = runner.transform().localPosition();
  float slowest = 1e9f, fastest = 0;
  // With the frame above this makes 701 of the 720 frames in a lap, so no step crosses the wrap.
  for (int i = 0; i < 700; ++i) {
    Frames(1, kDt);
    const float step = Vec3::Distance(runner.transform().localPosition(), previous);
    previous = runner.transform().localPosition();
    slowest = std::min(slowest, step);
    fastest = std::max(fastest, step);
  }
  EXPECT_LT(fastest / slowest, 1.02f);
  // A lap is 240 * 3 = 720 frames, so even the slowest step repeated that often must come close to
  // the full length.
  EXPECT_NEAR(slowest * 240 * 3, path.length(), path.length() * 0.02f);
}

TEST_F(PathTween, LapsTakeTheirDurationAndEachEndsWithOneCallback) {
  GameObject& runner = Make("runner");
  Tween t = Lap(runner.transform(), 2.0f, kTrack);
  constexpr int kLaps = 7, kFramesPerLap = 120;
  // Seven laps of 120 frames are 840. After 839 the seventh is still open, and the next frame must
  // close it.
  Frames(kLaps * kFramesPerLap - 1);
  EXPECT_EQ(laps, kLaps - 1);
  Frames(1);
  EXPECT_EQ(laps, kLaps);
  EXPECT_EQ(t.completedLoops(), kLaps);
  EXPECT_LT(Vec3::Distance(runner.transform().localPosition(), kTrack[0]), 1e-3f);
  EXPECT_TRUE(t.IsPlaying());
}

TEST_F(PathTween, StartingAtAWaypointPaysTheFirstLapAfterTheRestOfTheWay) {
  GameObject& runner = Make("runner");
  Tween t = Lap(runner.transform(), 2.0f, kTrack);
  t.GotoWaypoint(3);
  EXPECT_EQ(runner.transform().localPosition(), kTrack[3]) << "placed at once";
  CatmullRomPath path;
  BuildPath(path, kTrack, true, 20);
  const float rest = 2.0f * (1 - WaypointDistance(path, 3) / path.length());
  // Rounds up to the frame in which the lap ends. The small subtraction keeps a rounding error
  // just above a whole number from asking for one frame too many.
  const int frames = static_cast<int>(std::ceil(rest * 100 - 1e-3f));
  Frames(frames - 1, 0.01f);
  EXPECT_EQ(laps, 0);
  Frames(1, 0.01f);
  EXPECT_EQ(laps, 1);
  Frames(200, 0.01f);
  EXPECT_EQ(laps, 2) << "later laps take the full duration";
}

TEST_F(PathTween, StartDelayHoldsTheRunnerOnItsWaypoint) {
  GameObject& runner = Make("runner");
  Tween t = Lap(runner.transform(), 2.0f, kTrack);
  t.GotoWaypoint(2);
  t.SetDelay(0.3f);
  // Checks at 0.29 s and 0.31 s but not at 0.30 s, where the rounding of thirty added steps would
  // decide the result.
  Frames(29, 0.01f);
  EXPECT_EQ(runner.transform().localPosition(), kTrack[2]);
  Frames(2, 0.01f);
  EXPECT_NE(runner.transform().localPosition(), kTrack[2]);
}

TEST_F(PathTween, TurnsToFaceTheDirectionOfTravel) {
  // On the closed square the curve at a corner runs parallel to the line joining its neighbours.
  struct Case {
    int waypoint;
    float degrees;
  } cases[] = {{0, -45}, {1, 45}, {2, 135}, {3, -135}};
  for (const Case& c : cases) {
    GameObject& runner = Make("runner");
    Tween t = Lap(runner.transform(), 4.0f, kSquare, true);
    t.GotoWaypoint(c.waypoint);
    EXPECT_NEAR(runner.transform().localRotation(), c.degrees, 1e-3f) << c.waypoint;
    t.Kill();
  }
  // Mid-run the facing matches the way the figure actually moves.
  GameObject& runner = Make("runner");
  Lap(runner.transform(), 3.0f, kTrack, true);
  Frames(40);
  for (int i = 0; i < 100; ++i) {
    const Vec3 before = runner.transform().localPosition();
    Frames(1);
    const Vec3 step = runner.transform().localPosition() - before;
    const float moved = std::atan2(step.y, step.x) * kRadToDeg;
    // The remainder brings the difference into -180 to 180, so 179 against -179 counts as 2
    // degrees apart and not 358. Some tolerance is needed because the step is a chord over the
    // frame, while the rotation belongs to the frame's end.
    EXPECT_LT(std::fabs(std::remainder(moved - runner.transform().localRotation(), 360.0f)), 4.0f) << i;
  }
}

TEST_F(PathTween, TimeScaleChangesTheLapTime) {
  GameObject& runner = Make("runner");
  Tween t = Lap(runner.transform(), 2.0f, kTrack);
  t.SetTimeScale(1.5f);  // a speed-up boost: 2 s laps take 4/3 s
  // 2 / 1.5 is 1.333 s, so the lap is still open after 133 frames of 0.01 s and closed after 134.
  Frames(133, 0.01f);
  EXPECT_EQ(laps, 0);
  Frames(1, 0.01f);
  EXPECT_EQ(laps, 1);
}

TEST_F(PathTween, RampedStartLosesHalfTheRampTime) {
  // Time scale 0 brought to 1 over 0.25 s linearly covers 0.125 s of path: the first lap ends
  // at 2.125 s.
  GameObject& runner = Make("runner");
  Tween t = Lap(runner.transform(), 2.0f, kTrack);
  t.SetTimeScale(0);
  Tween ramp = t.DOTimeScale(1.0f, 0.25f).SetEase(Ease::Linear);
  Frames(212, 0.01f);
  EXPECT_EQ(laps, 0);
  // The scale changes once a frame, so the lap may end slightly off the ideal 2.125 s; two frames
  // leave room for that.
  Frames(2, 0.01f);
  EXPECT_EQ(laps, 1);
  EXPECT_FALSE(ramp.IsActive());
  EXPECT_FLOAT_EQ(t.timeScale(), 1.0f);
}

TEST_F(PathTween, ANewRampReplacesTheRunningOne) {
  GameObject& runner = Make("runner");
  Tween t = Lap(runner.transform(), 2.0f, kTrack).SetTimeScale(0);
  Tween first = t.DOTimeScale(1.0f, 0.25f).SetEase(Ease::Linear);
  Frames(10, 0.01f);
  Tween second = t.DOTimeScale(1.5f, 0.25f).SetEase(Ease::Linear);
  // Checked before another frame runs: starting the second ramp must itself end the first, or both
  // would write the same time scale.
  EXPECT_FALSE(first.IsActive());
  Frames(30, 0.01f);
  EXPECT_FLOAT_EQ(t.timeScale(), 1.5f);
  EXPECT_FALSE(second.IsActive());
}

TEST_F(PathTween, KillingThePathEndsItsRampAndCallbacks) {
  GameObject& runner = Make("runner");
  Tween t = Lap(runner.transform(), 0.5f, kTrack);
  Tween ramp = t.DOTimeScale(2.0f, 1.0f);
  Frames(10);
  t.Kill();
  // The ramp is checked after one more update, and the 120 frames below would be about four laps
  // if the path were still running.
  Frames(1);
  EXPECT_FALSE(ramp.IsActive());
  const Vec3 at = runner.transform().localPosition();
  Frames(120);
  EXPECT_EQ(laps, 0);
  EXPECT_EQ(runner.transform().localPosition(), at);
}

TEST_F(PathTween, RunnersSharingOneBuiltPathMoveLikeOwnPaths) {
  const auto track = MakePath(kTrack);
  GameObject& own = Make("own");
  GameObject& shared1 = Make("shared1");
  GameObject& shared2 = Make("shared2");
  Lap(own.transform(), 2.0f, kTrack, true);
  DOLocalPath(shared1.transform(), track, 2.0f, {.orientToPath = true}).SetEase(Ease::Linear).SetLoops(-1);
  Tween second = DOLocalPath(shared2.transform(), track, 2.0f).SetEase(Ease::Linear).SetLoops(-1);
  // Each tween keeps its own place on the shared path, so moving this runner ahead must leave the
  // other one level with the runner that has its own path.
  second.GotoWaypoint(2);
  Frames(150);
  EXPECT_EQ(shared1.transform().localPosition(), own.transform().localPosition());
  EXPECT_EQ(shared1.transform().localRotation(), own.transform().localRotation());
  EXPECT_NE(shared2.transform().localPosition(), own.transform().localPosition());
  EXPECT_FALSE(DOLocalPath(own.transform(), std::shared_ptr<const CatmullRomPath>{}, 1.0f).IsActive());
}

TEST_F(PathTween, DegeneratePaths) {
  GameObject& runner = Make("runner");
  EXPECT_FALSE(DOLocalPath(runner.transform(), std::vector<Vec3>{}, 1.0f).IsActive());
  // One waypoint: the runner stands still but its laps still come on time.
  Tween t = Lap(runner.transform(), 1.0f, {{2, 5, 0}});
  // A single point has no length, so the three laps in 3 s must come from the duration and not
  // from distance covered.
  Frames(300, 0.01f);
  EXPECT_EQ(runner.transform().localPosition(), Vec3(2, 5, 0));
  EXPECT_EQ(laps, 3);
  EXPECT_TRUE(t.IsActive());
}

TEST_F(PathTween, WorldPathUnderAMovedParent) {
  GameObject& parent = Make("parent");
  parent.transform().SetLocalPosition({10, 0, 0});
  GameObject& child = GameObject::Create("child", &parent.transform());
  DOPath(child.transform(), kSquare, 1.0f).SetEase(Ease::Linear);
  Frames(100, 0.01f);
  // The closed path ends where it began, at world x = 0. Under a parent at x = 10 that is a local
  // x of -10.
  EXPECT_NEAR(child.transform().position().x, 0.0f, 1e-4f);
  EXPECT_NEAR(child.transform().localPosition().x, -10.0f, 1e-4f);
}

}  // namespace
}  // namespace engine::testing
