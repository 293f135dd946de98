// The idle rhythm: a resting cat earns every interval after a random first wait of under a
// second, once however often it is registered, and not after it is taken off or stops.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/track/GameIdleAction.h"
#include "tests/game/track/TrackFixture.h"

namespace {

using track_test::RunFor;

class FakeCat : public IIdle {
 public:
  void IdleRegister() override {}
  void IdleUnRegister() override {}
  void EarnCoins() override { ++earned; }
  void RefreshAnimation() override {}
  engine::Vec3 GetPosition() const override { return {}; }
  bool IsStop() const override { return stopped; }
  int earned = 0;
  bool stopped = false;
};

class IdleTest : public track_test::TrackTest {
 protected:
  void SetUp() override {
    TrackTest::SetUp();
    idle = &engine::GameObject::Create("idle").AddComponent<GameIdleAction>();
  }
  GameIdleAction* idle = nullptr;
};

TEST_F(IdleTest, ACatEarnsEveryIntervalAfterARandomFirstWait) {
  FakeCat cat;
  idle->RegisterIdle(cat, 2.5f);
  idle->RegisterIdle(cat, 2.5f);
  EXPECT_EQ(idle->Count(), 1);
  RunFor(2.45f);
  EXPECT_EQ(cat.earned, 0) << "the interval has not passed";
  RunFor(1.1f);
  EXPECT_EQ(cat.earned, 1) << "within a second of the first interval";
  // The first payment falls between 2.5 and 3.5 s, so at 13.55 s the fifth (12.5 to 13.5 s) is in
  // and the sixth (15 s at the earliest) is not, whatever the random wait was.
  RunFor(10.0f);
  EXPECT_EQ(cat.earned, 5) << "then every 2.5 s, by one routine";
  idle->UnRegisterIdle(cat);
  idle->UnRegisterIdle(cat);
  RunFor(5.0f);
  EXPECT_EQ(cat.earned, 5);
  EXPECT_FALSE(idle->IsRegistered(cat));
}

TEST_F(IdleTest, CatsAreSpreadApartAndAStoppedCatEndsItsRoutine) {
  std::vector<FakeCat> cats(12);
  for (FakeCat& c : cats) idle->RegisterIdle(c, 1.0f);
  // -1 marks a cat not paid yet; the 120 frames cover 2 s, the 1 s interval plus the longest first
  // wait.
  std::vector<float> firstAt(cats.size(), -1);
  for (int f = 1; f <= 120; ++f) {
    track_test::Frame(1.0f / 60);
    for (std::size_t i = 0; i < cats.size(); ++i)
      if (firstAt[i] < 0 && cats[i].earned > 0) firstAt[i] = static_cast<float>(f) / 60;
  }
  const auto [lo, hi] = std::minmax_element(firstAt.begin(), firstAt.end());
  EXPECT_GE(*lo, 1.0f);
  EXPECT_GT(*hi - *lo, 0.3f) << "first payments are not all at once";
  cats[0].stopped = true;
  const int at = cats[0].earned;
  RunFor(3.0f);
  EXPECT_EQ(cats[0].earned, at);
  EXPECT_GT(cats[1].earned, at);
}

}  // namespace
