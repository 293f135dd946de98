// The decorative walker paces between its two ends, turning round at each with a fresh speed of
// 0.8 to 1 units a second, and faces the way it walks.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/track/FxMoving.h"
#include "tests/game/track/TrackFixture.h"

namespace {

TEST(WalkerTest, PacesBetweenItsEndsFacingItsWay) {
  track_test::Reset();
  engine::GameObject& go = engine::GameObject::Create("walker");
  go.transform().SetLocalPosition({0, 4.5f, 0});
  auto& picture = go.AddComponent<engine::SpriteRenderer>();
  FxMoving& walker = go.AddComponent<FxMoving>(engine::Vec3{-2, 4.5f, 0}, engine::Vec3{2, 4.5f, 0});
  float lo = 100, hi = -100;
  int turns = 0;
  bool was = walker.walkingToEnd();
  for (int i = 0; i < 60 * 30; ++i) {
    track_test::Frame(1.0f / 60);
    const engine::Vec3 p = go.transform().localPosition();
    lo = std::min(lo, p.x);
    hi = std::max(hi, p.x);
    EXPECT_FLOAT_EQ(p.y, 4.5f);
    EXPECT_GE(walker.speed(), FxMoving::kSpeedMin);
    EXPECT_LT(walker.speed(), FxMoving::kSpeedMax);
    EXPECT_EQ(picture.flipX, !walker.walkingToEnd());
    if (walker.walkingToEnd() != was) ++turns;
    was = walker.walkingToEnd();
  }
  EXPECT_GE(lo, -2.02f);
  EXPECT_LE(hi, 2.02f);
  EXPECT_LT(lo, -1.9f);
  EXPECT_GT(hi, 1.9f);
  EXPECT_GE(turns, 5) << "30 s at under 1 unit/s over 4 units";
  track_test::Reset();
}

}  // namespace
