// The track with the real board: a cat dragged onto the track runs and earns, a full track or
// a drop outside the zone sends it home, a tap on its cell calls the runner back, and a restart
// brings the runners back at random waypoints.
#include <gtest/gtest.h>

#include "game/track/BasePlaneMoving.h"
#include "game/track/BuildTrack.h"
#include "game/track/EarningManager.h"
#include "game/track/GameMovingManager.h"
#include "game/track/TrackBases.h"
#include "game/track/TrackBoardLink.h"
#include "game/track/TrackRunners.h"
#include "tests/game/board/BoardFixture.h"

namespace {

using boardtest::Saved;
using engine::Vec3;

class BoardTrackTest : public boardtest::BoardTest {
 protected:
  // The game scene's order: the track, then the board (which starts the bases and the runners).
  GameManager& StartWithTrack(const std::vector<Saved>& saved = {}, int bases = 2) {
    for (auto& row : content.levels._LevelProperties)
      if (row.Level == PlayerData::Level) row.MaxItemInPlay = bases;
    Content::Set(content);
    BuildTrack(engine::SceneManager::Instance().activeScene());
    return Start(saved);
  }
  Vec3 Zone() const { return TrackBases::Instance()->PositionLine(); }
  TrackBases& bases() const { return *TrackBases::Instance(); }
  int Runners() const { return GameMovingManager::Instance()->Count(); }
};

TEST_F(BoardTrackTest, ACatDraggedOntoTheTrackRunsAndItsCellShowsItAway) {
  StartWithTrack({{0, 0, 3}, {1, 0, 1}});
  DragCell(0, 0, Zone());
  Run(0.3f);
  BasePlaneComponent* cat = CatAt(0, 0);
  ASSERT_NE(cat, nullptr) << "the cat stays on its cell, hidden";
  EXPECT_TRUE(cat->IsBusy());
  ASSERT_TRUE(cat->GetPlaneMoving());
  EXPECT_EQ(cat->GetPlaneMoving()->ItemData().Level, 3);
  EXPECT_EQ(Runners(), 1);
  EXPECT_EQ(bases().NumberBaseActive(), 1);
  EXPECT_EQ(PlayerData::LoadItemMoving(0, 0), 3);
  EXPECT_EQ(SavedLevel(0, 0), 3) << "the board still saves the cat on its cell";
  EXPECT_GT(EarningManager::Instance()->ProfitPerSec(), 0);
  EXPECT_TRUE(board->_IsReady);
}

TEST_F(BoardTrackTest, AFullTrackAndADropOutsideTheZoneSendTheCatHome) {
  StartWithTrack({{0, 0, 2}, {1, 0, 2}, {0, 1, 1}}, 1);
  DragCell(0, 0, Zone());
  Run(0.3f);
  ASSERT_EQ(Runners(), 1);
  DragCell(1, 0, Zone());
  Run(0.5f);
  EXPECT_EQ(Runners(), 1) << "no free base";
  EXPECT_FALSE(CatAt(1, 0)->IsBusy());
  const TrackBases& b = bases();
  DragCell(0, 1, Zone() + Vec3{b._WidthLine / 2 + 0.05f, 0, 0});
  Run(0.5f);
  EXPECT_FALSE(CatAt(0, 1)->IsBusy()) << "outside the zone";
  EXPECT_EQ(LevelAt(0, 1), 1);
}

TEST_F(BoardTrackTest, TappingTheAwayCatCallsItsRunnerBack) {
  StartWithTrack({{1, 1, 4}});
  DragCell(1, 1, Zone());
  Run(2.0f);
  BasePlaneComponent* cat = CatAt(1, 1);
  ASSERT_TRUE(cat && cat->IsBusy());
  Tap(CellCentre(1, 1));
  EXPECT_EQ(Runners(), 0);
  EXPECT_EQ(bases().NumberBaseActive(), 0);
  EXPECT_EQ(PlayerData::LoadItemMoving(1, 1), -1);
  EXPECT_FALSE(cat->GetPlaneMoving());
  Run(0.4f);
  EXPECT_FALSE(cat->IsBusy());
  EXPECT_TRUE(board->_IsReady);
  EXPECT_EQ(EarningManager::Instance()->ProfitPerSec(), 0);
}

TEST_F(BoardTrackTest, ARestartBringsTheRunnersBackAndCountsThem) {
  PlayerData::SaveItemMoving(5, 0, 0);
  PlayerData::SaveItemMoving(2, 1, 0);
  PlayerData::SaveItemMoving(3, 0, 1);  // no cat there any more: ignored
  StartWithTrack({{0, 0, 5}, {1, 0, 2}, {1, 1, 1}});
  EXPECT_EQ(Runners(), 2);
  EXPECT_EQ(bases().NumberBaseActive(), 2);
  EXPECT_TRUE(CatAt(0, 0)->IsBusy());
  EXPECT_TRUE(CatAt(1, 0)->IsBusy());
  EXPECT_FALSE(CatAt(1, 1)->IsBusy());
}

TEST_F(BoardTrackTest, ALevelUpAddsBasesAndKeepsTheRunners) {
  for (auto& row : content.levels._LevelProperties)
    if (row.Level == 2) row.MaxItemInPlay = 3;
  StartWithTrack({{0, 0, 3}}, 1);
  DragCell(0, 0, Zone());
  Run(0.3f);
  PlayerData::Level = 2;
  TrackLevelUp();
  EXPECT_EQ(bases().MaxBaseActive(), 3);
  EXPECT_EQ(bases().NumberBaseActive(), 1);
  EXPECT_EQ(Runners(), 1);
}

// The player level rises while a called-back runner walks home (a merge's star landing): the grid
// grows and recentres, and the runner and its cat end on the cell's new place, not where the cell
// was at the tap, which is now over a neighbouring cell that the board lists as free.
TEST_F(BoardTrackTest, ARunnerCalledBackAcrossALevelUpEndsOnItsCellsNewPlace) {
  // The top row widens at the level-up, so its right-hand cell moves towards the centre.
  StartWithTrack({{1, 0, 4}});
  DragCell(1, 0, Zone());
  Run(2.0f);
  BasePlaneComponent* cat = CatAt(1, 0);
  ASSERT_TRUE(cat && cat->IsBusy());
  BasePlaneMoving* runner = cat->GetPlaneMoving().Get();
  ASSERT_NE(runner, nullptr);
  const Vec3 atTap = CellCentre(1, 0);
  Tap(atTap);
  Frame();  // the walk is under way
  PlayerData::Level = 2;
  TrackLevelUp();
  const Vec3 home = CellCentre(1, 0);
  ASSERT_GT(Vec3::Distance(home, atTap), 0.5f) << "the level-up moves the cell";
  Run(TrackRunners::kBackSeconds + 0.2f);

  ASSERT_EQ(CatAt(1, 0), cat);
  EXPECT_FALSE(cat->IsBusy());
  EXPECT_TRUE(board->_IsReady);
  EXPECT_LT(Vec3::Distance(cat->GetPosition(), home), 1e-4f) << "the cat rests on its own cell";
  EXPECT_LT(Vec3::Distance(runner->transform().position(), home), 1e-4f) << "the walk ended there too";
  const Vec3 at = cat->GetPosition();
  const int x = board->GetIndexXWithPositionX(at.x), y = board->GetIndexYWithPositionY(at.y);
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, 0);
  for (std::size_t i = 0; i < board->_FreeIndexXColumn.size(); ++i)
    EXPECT_FALSE(board->_FreeIndexXColumn[i] == x && board->_FreeIndexYColumn[i] == y)
        << "the cell under the cat is listed as free";
}

}  // namespace
