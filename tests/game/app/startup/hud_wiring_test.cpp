// The HUD's hooks into the board and the track: set while the HUD lives, going to the HUD's
// managers, and gone with the HUD.
#include <gtest/gtest.h>

#include "game/board/BoardHooks.h"
#include "game/track/TrackHud.h"
#include "tests/game/app/hud/HudFixture.h"

namespace {

using testsupport::HudFixture;

class HudWiringTest : public HudFixture {};

TEST_F(HudWiringTest, TheBoardsStarsAndEffectsGoThroughTheHud) {
  ASSERT_TRUE(BoardHooks::SetExp && BoardHooks::GetPositionHubExp && BoardHooks::PlayEffect);
  BoardHooks::SetExp(Contains::ExpNeedReach + 2);
  EXPECT_EQ(PlayerData::Level, 2) << "experience from a merge can level up";
  EXPECT_EQ(PlayerData::Exp, 2);
  const std::optional<engine::Vec3> at = BoardHooks::GetPositionHubExp();
  ASSERT_TRUE(at);
  EXPECT_EQ(*at, hud->GetPositionHubExp());
  EXPECT_GT(at->y, 7) << "the level badge is at the top of the screen";
}

TEST_F(HudWiringTest, TrackEarningsFlyToTheCoinCounter) {
  ASSERT_TRUE(TrackHud::InstanceFxCoins && TrackHud::UpdateTextProfitPerSec && TrackHud::FxDisplayGold);
  TrackHud::InstanceFxCoins({2.2f, 1.95f, 0}, 30, 0);
  EXPECT_EQ(actions->flyingCount(), 6);
  Run(1.2);
  EXPECT_DOUBLE_EQ(PlayerData::Coins, 30);
  EXPECT_EQ(TextOf(hud->_TextCoins), "$30");
}

TEST_F(HudWiringTest, TheHooksGoWithTheHud) {
  hud->gameObject().Destroy();
  Frame(0);
  EXPECT_FALSE(BoardHooks::SetExp);
  EXPECT_FALSE(BoardHooks::PlayEffect);
  EXPECT_FALSE(TrackHud::InstanceFxCoins);
  EXPECT_FALSE(TrackHud::UpdateTextProfitPerSec);
}

}  // namespace
