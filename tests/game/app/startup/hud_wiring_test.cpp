// The board's and the track's links into the HUD: installed while the HUD lives, going to the
// HUD's managers, and gone with the HUD.
#include <gtest/gtest.h>

#include "game/board/BoardLinks.h"
#include "game/track/TrackHud.h"
#include "tests/game/app/hud/HudFixture.h"

namespace {

using testsupport::HudFixture;

class HudWiringTest : public HudFixture {};

TEST_F(HudWiringTest, TheBoardsStarsAndEffectsGoThroughTheHud) {
  ASSERT_TRUE(BoardHudLink::IsInstalled());
  BoardHudLink::Get().SetExp(Contains::ExpNeedReach + 2);
  EXPECT_EQ(PlayerData::Level, 2) << "experience from a merge can level up";
  EXPECT_EQ(PlayerData::Exp, 2);
  const std::optional<engine::Vec3> at = BoardHudLink::Get().GetPositionHubExp();
  ASSERT_TRUE(at);
  EXPECT_EQ(*at, hud->GetPositionHubExp());
  EXPECT_GT(at->y, 7) << "the level badge is at the top of the screen";
}

TEST_F(HudWiringTest, TrackEarningsFlyToTheCoinCounter) {
  ASSERT_TRUE(TrackHudLink::IsInstalled());
  EXPECT_TRUE(TrackHudLink::Get().InstanceFxCoins({2.2f, 1.95f, 0}, {30, 0}));
  EXPECT_EQ(actions->flyingCount(), 6);
  Run(1.2);
  EXPECT_DOUBLE_EQ(PlayerData::Coins, 30);
  EXPECT_EQ(TextOf(hud->_TextCoins), "$30");
}

TEST_F(HudWiringTest, TheHooksGoWithTheHud) {
  hud->gameObject().Destroy();
  Frame(0);
  EXPECT_FALSE(BoardHudLink::IsInstalled());
  EXPECT_FALSE(TrackHudLink::IsInstalled());
}

}  // namespace
