// Boxes: the level inside each kind of box comes from its weighted table for the highest cat
// level reached, boxes drop only onto free cells, the tour opens every landed box at once, and
// unopened boxes come back as cats after a restart.
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "game/board/BoxRewards.h"

namespace boardtest {
namespace {

using Row = RandomReward::RandomRewardProperty;

// Adds two small weighted tables to the board fixture and drops boxes onto cells the test chooses.
// Tests set the level reached before Start().
class BoxTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    // A row pairs a highest level with its {level, weight} entries. At 3 the single entry leaves
    // no choice (2 from a timer box, 6 from a reward box); at 5 the weights 70 and 30 do.
    content.randomTouchBox._RewardProperties = {Row{3, {{2, 100}}}, Row{5, {{3, 70}, {4, 30}}}};
    content.randomReward._RewardProperties = {Row{3, {{6, 100}}}};
  }
  // Drops a box of `kind` onto `cell` (the only free cell for the moment); its level inside.
  enum class Kind { Timer, Reward };
  int DropOn(GridIndex cell, Kind kind) {
    // With one cell on the list the landing place is certain.
    board->_FreeIndexXColumn = {cell.x};
    board->_FreeIndexYColumn = {cell.y};
    if (kind == Kind::Timer)
      board->SetRandomTouchBoxReward();
    else
      board->SetRandomReward();
    // Collects the free cells anew, or the next drop would find the narrowed list.
    board->UpdateFreeList();
    return LevelAt(cell.x, cell.y);
  }
  int BoxesInUse() const {
    int n = 0;
    for (int x = 0; x < board->_Column; ++x)
      for (int y = 0; y < board->_Row; ++y) n += BoxAt(x, y) != nullptr;
    return n;
  }
};

TEST_F(BoxTest, EachKindDrawsFromItsTableForTheHighestLevelReached) {
  struct Case {
    int highest;
    int touch, reward;
  };
  // Highest 3 matches the first row of either table. Neither table reaches 12, and both kinds then
  // hold level 1.
  for (const Case& c : {Case{3, 2, 6}, Case{12, 1, 1}}) {
    PlayerData::LastLevelUnlocked = c.highest;
    Start();
    EXPECT_EQ(DropOn({0, 0}, Kind::Timer), c.touch) << "timer box, highest " << c.highest;
    EXPECT_EQ(DropOn({1, 0}, Kind::Reward), c.reward) << "reward box, highest " << c.highest;
    board->_FreeIndexXColumn = {0};
    board->_FreeIndexYColumn = {1};
    board->SetBoxReward(9);
    EXPECT_EQ(LevelAt(0, 1), 9) << "a shop box holds the level bought";
    const BoardPictures& pictures = *BoxAt(0, 0)->_BoxData;
    EXPECT_EQ(BoxAt(0, 0)->_SpriteBox->sprite, pictures.Box(BoxEnums::BoxId::RandomBox));
    EXPECT_EQ(BoxAt(1, 0)->_SpriteBox->sprite, pictures.Box(BoxEnums::BoxId::RewardBox));
    EXPECT_EQ(BoxAt(0, 1)->_SpriteBox->sprite, pictures.Box(BoxEnums::BoxId::ShopBox));
    // Without a new engine and an empty store, the boxes of the first case would come back as cats
    // in the second.
    ResetEngine();
    store.emplace(std::move(*engine::PreferenceStore::OpenInMemory().store));
    Prefs::Use(&*store);
  }
}

TEST_F(BoxTest, WeightsShareOutTheLevels) {
  PlayerData::LastLevelUnlocked = 5;
  Content::Set(content);
  int threes = 0, fours = 0;
  for (int i = 0; i < 2000; ++i) {
    const int level = BoxRewards::GetRandomItemTouchBox();
    threes += level == 3;
    fours += level == 4;
  }
  EXPECT_EQ(threes + fours, 2000);
  // Expects about 1400 threes and takes 1320 to 1480. One standard deviation is about 0.01, so a
  // fair draw very rarely strays past 0.04.
  EXPECT_NEAR(threes / 2000.0, 0.7, 0.04);
}

TEST_F(BoxTest, BoxesLandOnlyOnFreeCellsAndExtraOnesAreLost) {
  Start({{0, 0, 1}, {1, 1, 1}});
  // The two cats leave (0, 1) and (1, 0) free, so the third call finds an empty list.
  for (int i = 0; i < 3; ++i) board->SetRandomReward();
  EXPECT_EQ(BoxesInUse(), 2) << "three boxes, two free cells";
  EXPECT_FALSE(board->IsFreeIndexGrid());
  EXPECT_NE(BoxAt(0, 1), nullptr);
  EXPECT_NE(BoxAt(1, 0), nullptr);
  EXPECT_EQ(LevelAt(0, 0), 1) << "cats are never covered";
}

TEST_F(BoxTest, OpeningEveryBoxLeavesTheOnesStillDroppingClosed) {
  Start();
  DropOn({0, 0}, Kind::Timer);
  DropOn({1, 0}, Kind::Reward);
  // Lets the first two boxes land; the third is dropped after this and is still in the air at the
  // unlock.
  Run(0.3f);
  DropOn({1, 1}, Kind::Timer);
  board->ForceUnlockAllBoxes();
  EXPECT_NE(CatAt(0, 0), nullptr);
  EXPECT_NE(CatAt(1, 0), nullptr);
  EXPECT_NE(BoxAt(1, 1), nullptr) << "still dropping in";
  Run(0.3f);
  board->ForceUnlockAllBoxes();
  EXPECT_NE(CatAt(1, 1), nullptr);
}

TEST_F(BoxTest, UnopenedBoxesComeBackAsCatsAfterARestart) {
  Start();
  PlayerData::SaveItemHead(4, 1, 0);  // what the cell's last cat wore
  DropOn({1, 0}, Kind::Reward);
  const int inside = LevelAt(1, 0);
  ResetEngine();
  Start();
  ASSERT_NE(CatAt(1, 0), nullptr);
  EXPECT_EQ(LevelAt(1, 0), inside);
  EXPECT_EQ(CatAt(1, 0)->GetHeadItem(), 4);
}

TEST_F(BoxTest, WithoutABoxToDropTheCellStaysFree) {
  Start();
  // The boxes come from this pool. The frame lets the destruction take effect before the drop.
  engine::SceneManager::Instance().activeScene().Find("BoardPools")->Destroy();
  Frame();
  board->SetRandomTouchBoxReward();
  EXPECT_EQ(BoxesInUse(), 0);
  EXPECT_EQ(board->_FreeIndexXColumn.size(), 4u) << "the cell taken for the box went back on the list";
}

}  // namespace
}  // namespace boardtest
