// Runners on the closed path: one lap per PerCircleTime at normal pace and 1.5 times as many
// during speed-up, reached through 0.25 s ramps; a lap pays when waypoint 0 is passed; restored
// runners start at random waypoints after up to half a second; the lists stay paired.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/GameObject.h"
#include "engine/tween/Path.h"
#include "game/core/ActionManagerExtension.h"
#include "game/track/BasePlaneMoving.h"
#include "game/track/EarningManager.h"
#include "game/track/GameMovingManager.h"
#include "tests/game/track/TrackFixture.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using track_test::Frame;
using track_test::Record;
using track_test::RunFor;

// A runner that only counts what the manager asks of it.
class FakeRunner : public engine::Component, public IMoving {
 public:
  void Register(int) override {}
  void Stop() override {}
  void UnRegister() override {}
  void EnableFx() override { trails = true; }
  void DisableFx() override { trails = false; }
  engine::Transform& GetTransform() override { return transform(); }
  bool trails = false;
};

// A circle of 8 evenly spaced waypoints: waypoint k lies k/8 of a lap along.
std::vector<Vec3> Circle() {
  std::vector<Vec3> p;
  for (int i = 0; i < 8; ++i) {
    const float a = static_cast<float>(i) * engine::kPi / 4;
    p.push_back({3 * std::cos(a), 3 * std::sin(a), 0});
  }
  return p;
}

class RunnersTest : public track_test::TrackTest {
 protected:
  void SetUp() override {
    TrackTest::SetUp();
    GameObject& go = GameObject::Create("track");
    go.AddComponent<ActionEventDispatcher>();
    moving = &go.AddComponent<GameMovingManager>(Circle(), 4);
    moving->onLap = [this](const ItemNodeData& d) { laps[d.Level] += 1; };
  }
  FakeRunner& Runner(const char* name = "runner") { return GameObject::Create(name).AddComponent<FakeRunner>(); }
  void SpeedUp(bool on) { ActionManagerExtension::PostActionEvent(nullptr, ActionEnums::ActionID::SpeedUp, on); }
  GameMovingManager* moving = nullptr;
  std::map<int, int> laps;
};

struct LapCase {
  bool speedUp;
  float seconds;
  int expectedLaps;
};

class LapCount : public RunnersTest, public ::testing::WithParamInterface<LapCase> {};

TEST_P(LapCount, OneLapPerLapTimeAtTheCurrentPace) {
  const LapCase& c = GetParam();
  if (c.speedUp) SpeedUp(true);
  moving->RegisterMoving(Runner(), Record(3, 1, 0, 4), 0, 4);
  RunFor(c.seconds);
  EXPECT_EQ(laps[3], c.expectedLaps);
}

// 4 s laps entered at waypoint 0; the start ramp costs 0.125 s of path time (0.1875 s at 1.5x).
INSTANTIATE_TEST_SUITE_P(Pace, LapCount,
                         ::testing::Values(LapCase{false, 4.0f, 0}, LapCase{false, 4.25f, 1}, LapCase{false, 41.0f, 10},
                                           LapCase{true, 2.75f, 0}, LapCase{true, 2.9f, 1}, LapCase{true, 41.0f, 15}));

TEST_F(RunnersTest, ARunnerEnteringAtAWaypointPaysAfterTheRestOfTheLap) {
  moving->RegisterMoving(Runner(), Record(2, 1, 0, 8), 4, 8);  // halfway round
  RunFor(4.0f);
  EXPECT_EQ(laps[2], 0);
  RunFor(0.25f);
  EXPECT_EQ(laps[2], 1) << "half a lap (4 s) plus the ramp";
}

TEST_F(RunnersTest, ABoostStartingMidRunRampsThePaceAndLightsTheTrailsAtOnce) {
  FakeRunner& r = Runner();
  moving->RegisterMoving(r, Record(1, 1, 0, 4), 0, 4);
  RunFor(1.0f);
  const engine::Tween tween = moving->TweenOf(r);
  EXPECT_FLOAT_EQ(tween.timeScale(), 1.0f);
  SpeedUp(true);
  EXPECT_TRUE(r.trails);
  Frame(0.125f);
  EXPECT_GT(tween.timeScale(), 1.1f);
  EXPECT_LT(tween.timeScale(), 1.4f) << "not a jump";
  RunFor(0.25f);
  EXPECT_FLOAT_EQ(tween.timeScale(), 1.5f);
  SpeedUp(false);
  EXPECT_FALSE(r.trails);
  RunFor(0.5f);
  EXPECT_FLOAT_EQ(tween.timeScale(), 1.0f);
}

TEST_F(RunnersTest, ARunnerAddedDuringABoostRampsUpTo1Point5WithTrails) {
  SpeedUp(true);
  FakeRunner& r = Runner();
  moving->RegisterMoving(r, Record(1, 1, 0, 4), 0, 4);
  EXPECT_TRUE(r.trails);
  const engine::Tween tween = moving->TweenOf(r);
  EXPECT_FLOAT_EQ(tween.timeScale(), 0.0f) << "from standstill";
  RunFor(0.5f);
  EXPECT_FLOAT_EQ(tween.timeScale(), 1.5f);
}

TEST_F(RunnersTest, ABoostRunningWhenTheTrackStartsIsHonoured) {
  engine::SceneManager::Instance().UnloadAll();
  PlayerData::TotalTimeSpeedUp = 30;
  GameObject& go = GameObject::Create("track");
  GameMovingManager& m = go.AddComponent<GameMovingManager>(Circle(), 0);
  EXPECT_TRUE(m.IsSpeedUp());
  EXPECT_FLOAT_EQ(m.Speed(), 1.5f);
  EXPECT_EQ(Contains::StartIndexPoint, 0);
}

TEST_F(RunnersTest, RestoredRunnersStartAtRandomWaypointsAfterUpToHalfASecond) {
  constexpr int kRunners = 24;
  std::vector<FakeRunner*> runners;
  std::vector<Vec3> start;
  for (int i = 0; i < kRunners; ++i) {
    runners.push_back(&Runner());
    moving->RegisterMoving(*runners.back(), Record(1, 1, 0, 4), -1, 4);
    start.push_back(runners.back()->transform().localPosition());
  }
  std::set<int> waypoints;
  for (const Vec3& p : start) {
    int nearest = -1;
    for (int k = 0; k < 8; ++k)
      if (Vec3::Distance(p, Circle()[static_cast<std::size_t>(k)]) < 1e-3f) nearest = k;
    ASSERT_GE(nearest, 0) << "every restored runner stands on a waypoint";
    waypoints.insert(nearest);
  }
  EXPECT_GE(waypoints.size(), 5u) << "spread over the track";

  // Each waits its delay (under 0.5 s of its own time), then moves; the delays differ.
  std::vector<float> movedAt(kRunners, -1);
  float t = 0;
  while (t < 0.7f) {
    Frame(0.01f);
    t += 0.01f;
    for (int i = 0; i < kRunners; ++i)
      if (movedAt[static_cast<std::size_t>(i)] < 0 &&
          Vec3::Distance(runners[static_cast<std::size_t>(i)]->transform().localPosition(), start[static_cast<std::size_t>(i)]) > 1e-4f)
        movedAt[static_cast<std::size_t>(i)] = t;
  }
  float first = 1, last = 0;
  for (float m : movedAt) {
    ASSERT_GT(m, 0) << "a runner never started";
    first = std::min(first, m);
    last = std::max(last, m);
  }
  // The delay runs on the runner's own clock, which ramps up from standstill over its first
  // 0.25 s: a delay of 0.5 s ends 0.625 s after the start.
  EXPECT_LE(last, 0.64f);
  EXPECT_GT(last - first, 0.2f) << "the start delays are spread, not equal";
}

TEST_F(RunnersTest, RemovingARunnerInTheMiddleKeepsTheOthersPairedWithTheirRecords) {
  FakeRunner& a = Runner("a");
  FakeRunner& b = Runner("b");
  FakeRunner& c = Runner("c");
  moving->RegisterMoving(a, Record(1, 1, 0, 4), 0, 4);
  moving->RegisterMoving(b, Record(2, 1, 0, 4), 0, 4);
  moving->RegisterMoving(c, Record(3, 1, 0, 6), 0, 6);
  moving->RegisterMoving(b, Record(9, 1, 0, 1), 0, 1);
  EXPECT_EQ(moving->Count(), 3) << "a runner is listed once";
  RunFor(1.0f);
  moving->UnRegisterMoving(b);
  moving->UnRegisterMoving(b);
  ASSERT_EQ(moving->Count(), 2);
  EXPECT_EQ(moving->DataOf(a)->Level, 1);
  EXPECT_EQ(moving->DataOf(c)->Level, 3);
  EXPECT_EQ(moving->DataOf(b), nullptr);
  EXPECT_FLOAT_EQ(moving->TweenOf(c).duration(), 6.0f);
  const Vec3 bAt = b.transform().localPosition();
  RunFor(12.0f);  // 13 s in all
  EXPECT_EQ(laps[1], 3);
  EXPECT_EQ(laps[2], 0) << "the removed runner pays nothing";
  EXPECT_EQ(laps[3], 2);
  EXPECT_EQ(b.transform().localPosition(), bAt) << "its animation was killed";
  EXPECT_TRUE(moving->IsMovingCars());
}

// The real runner: joining twice must not count its earning twice, and leaving while off the
// track must not take away another runner's share.
TEST_F(RunnersTest, ARunnerJoinsTheEarningTotalOnceAndLeavesOnlyItsOwnShare) {
  EarningManager& earning = moving->gameObject().AddComponent<EarningManager>();
  GameObject& one = GameObject::Create("one");
  BasePlaneMoving& first = one.AddComponent<BasePlaneMoving>();
  first.SetItemData(Record(1, 2, 0, 5), CatsEnums::Cat(1));
  BasePlaneMoving& second = GameObject::Create("two").AddComponent<BasePlaneMoving>();
  second.SetItemData(Record(1, 2, 0, 5), CatsEnums::Cat(1));
  first.Register(0);
  first.Register(0);
  second.UnRegister();
  EXPECT_NEAR(earning.RawProfitPerSec(), 2, 1e-9);
  EXPECT_EQ(moving->Count(), 1);
  one.Destroy();
  Frame(0);
  EXPECT_EQ(moving->Count(), 0) << "a destroyed runner leaves the track";
  EXPECT_EQ(earning.RawProfitPerSec(), 0);
}

}  // namespace
