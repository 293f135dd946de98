// Cats to the track and back, against a small board: the drop takes a base and marks the cell,
// the restore brings back every saved runner at a random waypoint, the call-back walks the
// runner home and frees the base; the save follows every step.
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "engine/core/AssetPath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/app/pools/PoolManager.h"
#include "game/content/Content.h"
#include "game/core/Prefs.h"
#include "game/track/BasePlaneMoving.h"
#include "game/track/BuildTrack.h"
#include "game/track/EarningManager.h"
#include "game/track/GameMovingManager.h"
#include "game/track/TrackBases.h"
#include "game/track/TrackLayout.h"
#include "game/track/TrackRunners.h"
#include "tests/game/track/TrackFixture.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using track_test::Frame;
using track_test::Record;
using track_test::RunFor;

class Cat : public engine::Component, public ITrackCat {
 public:
  explicit Cat(ItemNodeData d) : data(std::move(d)) {}
  const ItemNodeData& TrackData() const override { return data; }
  std::string_view GetKey() const override { return "idle-3"; }
  void SetEnable() override { enabled = true; }
  void SetDisable() override { enabled = false; }
  void SetBusy(bool b) override { busy = b; }
  void SetPlaneMoving(BasePlaneMoving* r) override { runner = r; }
  BasePlaneMoving* GetPlaneMoving() const override { return runner; }
  void SetPosition(Vec3 p) override { transform().SetPosition(p); }
  ItemNodeData data;
  bool enabled = true, busy = false;
  BasePlaneMoving* runner = nullptr;
};

// A 2 x 2 board; cells hold cats or nothing.
class Board : public engine::Component, public ITrackBoard {
 public:
  // Visits column by column: (0,0), (0,1), (1,0), (1,1). When bases are short this order decides
  // which saved runners get one.
  void ForEachCellInPlay(const std::function<void(int, int)>& visit) override {
    for (int x = 0; x < 2; ++x)
      for (int y = 0; y < 2; ++y) visit(x, y);
  }
  // An empty cell gives null, and a restore has to pass over it even if a runner is saved there.
  ITrackCat* GetCatInGrid(int x, int y) override {
    auto it = cats.find({x, y});
    return it == cats.end() ? nullptr : it->second;
  }
  Vec3 GetPositionWithIndex(int x, int y) override { return {-1.0f + 2.0f * static_cast<float>(x), -2.0f - 2.0f * static_cast<float>(y), 0}; }
  void SetEnableNodeIconBack(int x, int y) override { away[{x, y}] = true; }
  void SetDisableNodeIconBack(int x, int y) override { away[{x, y}] = false; }
  void SetEnableNodeIconItem(int level, int x, int y, std::string_view) override { icon[{x, y}] = level; }
  void SetDisableNodeIconItem(int x, int y) override { icon[{x, y}] = -1; }
  void SetReady(bool r) override { ready = r; }
  void OnSentToTrack() override { ++sent; }
  engine::Component& BoardNode() override { return *this; }

  // The map only points at the cat, which belongs to the scene. After a restart the cells are
  // empty and need new cats.
  Cat& Put(int x, int y, const ItemNodeData& d) {
    Cat& c = GameObject::Create("cat").AddComponent<Cat>(d);
    c.transform().SetPosition(GetPositionWithIndex(x, y));
    cats[{x, y}] = &c;
    return c;
  }
  bool Away(int x, int y) { return away[{x, y}]; }
  // Tells three states apart: a level while an icon is shown, -1 once it was taken away, and 0 if
  // the cell's icon was never touched.
  int Icon(int x, int y) { return icon.count({x, y}) ? icon[{x, y}] : 0; }
  std::map<std::pair<int, int>, Cat*> cats;
  std::map<std::pair<int, int>, bool> away;
  std::map<std::pair<int, int>, int> icon;
  bool ready = true;
  int sent = 0;
};

class TrackRunnersTest : public track_test::TrackTest {
 protected:
  // The preference store, the asset root and the content must all be in place before Build,
  // because the track is built from them. The one level row allows two bases, so two cats fill the
  // track.
  void SetUp() override {
    TrackTest::SetUp();
    engine::Log::SetQuiet(true);
    auto opened = engine::PreferenceStore::OpenInMemory();
    ASSERT_TRUE(opened.store);
    store.emplace(std::move(*opened.store));
    Prefs::Use(&*store);
    engine::AssetPath::ClearRoots();
    engine::AssetPath::AddRoot(TIDEPOOL_ASSET_DIR);
    GameContent content;
    content.levels._LevelProperties = {{1, 16, 4, 2}};
    Content::Set(std::move(content));
    Build();
  }
  // Prefs holds a plain pointer to the store, which is a member of this fixture, so it is taken
  // out before the fixture dies.
  void TearDown() override {
    TrackTest::TearDown();
    Prefs::Use(nullptr);
    Content::Set(GameContent{});
  }
  // The scene as a start builds it: the track, then the board.
  void Build() {
    BuildTrack(engine::SceneManager::Instance().activeScene());
    board = &GameObject::Create("board").AddComponent<Board>();
    Frame(0);
  }
  // Only the scene goes; the saved levels stay, and they are what the next LoadBaseMoving works
  // from.
  void Restart() {
    engine::SceneManager::Instance().UnloadAll();
    Build();
  }
  TrackBases& bases() { return *TrackBases::Instance(); }
  std::size_t IdleRunners() { return PoolManager::Instance()->IdleCount(PoolEnums::PoolId::BaseItemMoving); }
  std::optional<engine::PreferenceStore> store;
  Board* board = nullptr;
};

TEST_F(TrackRunnersTest, ADropSendsARunnerFromTheStartLineAndMarksTheCell) {
  Cat& cat = board->Put(1, 0, Record(3, 15.7f, 0, 4.9f));
  ASSERT_TRUE(TrackRunners::SetItemForMinerGold(bases(), *board, 1, 0, cat));
  EXPECT_EQ(bases().NumberBaseActive(), 1);
  EXPECT_TRUE(board->Away(1, 0));
  EXPECT_FALSE(cat.enabled);
  EXPECT_TRUE(cat.busy);
  ASSERT_NE(cat.runner, nullptr);
  EXPECT_EQ(cat.runner->ItemData().Level, 3);
  EXPECT_TRUE(cat.runner->IsRegistered());
  EXPECT_EQ(PlayerData::LoadItemMoving(1, 0), 3);
  EXPECT_EQ(board->sent, 1);
  // The tolerance is needed because 15.7 is stored as a float and is not exactly the double it is
  // compared with.
  EXPECT_NEAR(EarningManager::Instance()->RawProfitPerSec(), 15.7, 1e-5);
  // It enters at the start waypoint: the first lap pays after the rest of the loop from there.
  const engine::Tween path = GameMovingManager::Instance()->TweenOf(*cat.runner);
  EXPECT_GT(path.elapsed(), 0.5f * path.duration()) << "the start line is on the last stretch before the end line";
}

TEST_F(TrackRunnersTest, ADropWithNoRunnerToBeHadIsRefusedAndChangesNothing) {
  // Without its pool object the track cannot supply a runner. The drop has to find that out before
  // it takes a base, marks the cell or saves, or the cat would be shown as away with nothing
  // running for it.
  engine::SceneManager::Instance().activeScene().Find("TrackPools")->Destroy();
  Frame(0);
  Cat& cat = board->Put(1, 0, Record(3, 15.7f, 0, 4.9f));
  EXPECT_FALSE(TrackRunners::SetItemForMinerGold(bases(), *board, 1, 0, cat));
  EXPECT_EQ(bases().NumberBaseActive(), 0);
  EXPECT_FALSE(board->Away(1, 0));
  EXPECT_TRUE(cat.enabled);
  EXPECT_FALSE(cat.busy);
  EXPECT_EQ(cat.runner, nullptr);
  EXPECT_EQ(PlayerData::LoadItemMoving(1, 0), -1);
  EXPECT_EQ(board->sent, 0);
}

TEST_F(TrackRunnersTest, RestoredRunnersComeBackForEverySavedCatAndOnlyThose) {
  // The level comes first, then the cell. A runner returns only where a saved level and a cat
  // meet: (0,0) and (1,1) have both, (0,1) has no cat, and the cat on (1,0) has no saved level.
  PlayerData::SaveItemMoving(2, 0, 0);
  PlayerData::SaveItemMoving(5, 1, 1);
  PlayerData::SaveItemMoving(4, 0, 1);  // a cell that is empty after the restart
  Cat& a = board->Put(0, 0, Record(2, 5.6f, 0, 4.9f));
  Cat& b = board->Put(1, 1, Record(5, 123, 0, 4.7f));
  Cat& resting = board->Put(1, 0, Record(1, 2, 0, 5));
  TrackRunners::LoadBaseMoving(bases(), *board);
  EXPECT_EQ(bases().NumberBaseActive(), 2) << "the base count equals the restored runners";
  EXPECT_EQ(GameMovingManager::Instance()->Count(), 2);
  ASSERT_NE(a.runner, nullptr);
  ASSERT_NE(b.runner, nullptr);
  EXPECT_EQ(resting.runner, nullptr);
  EXPECT_TRUE(a.busy && !a.enabled);
  EXPECT_TRUE(board->Away(0, 0) && board->Away(1, 1));
  EXPECT_EQ(board->Icon(1, 1), 5) << "the level shown comes from the cat on the cell";
  EXPECT_NEAR(EarningManager::Instance()->RawProfitPerSec(), 5.6 + 123, 1e-4);
  EXPECT_EQ(board->sent, 0) << "a restore is no drop";
}

TEST_F(TrackRunnersTest, SavedRunnersBeyondTheBasesOfTheLevelRestOnTheBoard) {
  PlayerData::SaveItemMoving(1, 0, 0);
  PlayerData::SaveItemMoving(1, 0, 1);
  PlayerData::SaveItemMoving(1, 1, 0);
  // Three cells are marked but the level has two bases. The board visits (0,0) and (0,1) first, so
  // (1,0) is left over and loses its mark, while the cat on (1,1) never had one.
  for (int x = 0; x < 2; ++x)
    for (int y = 0; y < 2; ++y) board->Put(x, y, Record(1, 2, 0, 5));
  TrackRunners::LoadBaseMoving(bases(), *board);
  EXPECT_EQ(bases().NumberBaseActive(), 2);
  EXPECT_EQ(board->cats.at(std::make_pair(1, 0))->runner, nullptr);
  EXPECT_EQ(PlayerData::LoadItemMoving(1, 0), -1) << "its mark is cleared";
}

TEST_F(TrackRunnersTest, CallingBackWalksTheRunnerHomeAndFreesItsBase) {
  Cat& cat = board->Put(0, 1, Record(2, 5.6f, 0, 4.9f));
  ASSERT_TRUE(TrackRunners::SetItemForMinerGold(bases(), *board, 0, 1, cat));
  RunFor(1.0f);
  // The pointer is kept because TouchBusy clears the cat's own at once, while the runner is still
  // walking home.
  BasePlaneMoving* runner = cat.runner;
  // Read while the runner is out, so that its return shows as one more idle object.
  const std::size_t idle = IdleRunners();
  // The call-back has two stages. The base, the saved mark and the share of the earnings are given
  // up at once; the cell's marks, the cat's flags and the board's input change back only when the
  // walk ends.
  TrackRunners::TouchBusy(bases(), *board, 0, 1, cat);
  EXPECT_EQ(cat.runner, nullptr);
  EXPECT_EQ(bases().NumberBaseActive(), 0);
  EXPECT_EQ(PlayerData::LoadItemMoving(0, 1), -1);
  EXPECT_FALSE(runner->IsRegistered());
  EXPECT_EQ(EarningManager::Instance()->RawProfitPerSec(), 0);
  EXPECT_FALSE(board->ready) << "board input waits for the walk";
  EXPECT_TRUE(cat.busy);
  RunFor(0.1f);
  EXPECT_LT(Vec3::Distance(runner->transform().position(), board->GetPositionWithIndex(0, 1)), 3.0f);
  // The walk is over by 0.25 s in all.
  RunFor(0.15f);
  EXPECT_TRUE(board->ready);
  EXPECT_FALSE(board->Away(0, 1));
  EXPECT_EQ(board->Icon(0, 1), -1);
  EXPECT_TRUE(cat.enabled);
  EXPECT_FALSE(cat.busy);
  EXPECT_EQ(cat.transform().position(), board->GetPositionWithIndex(0, 1));
  EXPECT_EQ(IdleRunners(), idle + 1) << "the runner is back in its pool";
  const double coins = PlayerData::Coins;
  // Six seconds is longer than the 4.9 s lap, so a runner still on the path would have paid by
  // now.
  RunFor(6.0f);
  EXPECT_EQ(PlayerData::Coins, coins) << "no more laps";

  TrackRunners::TouchBusy(bases(), *board, 0, 1, cat);
  EXPECT_EQ(bases().NumberBaseActive(), 0) << "a cat without a runner changes nothing";
}

TEST_F(TrackRunnersTest, AfterARestartTheRunnersAndTheirCountComeBack) {
  Cat& a = board->Put(0, 0, Record(2, 5.6f, 0, 4.9f));
  Cat& b = board->Put(1, 0, Record(3, 15.7f, 0, 4.9f));
  ASSERT_TRUE(TrackRunners::SetItemForMinerGold(bases(), *board, 0, 0, a));
  ASSERT_TRUE(TrackRunners::SetItemForMinerGold(bases(), *board, 1, 0, b));
  EXPECT_FALSE(bases().IsSetItemForMinerGold(bases().PositionLine())) << "both bases taken";
  // The two cats above belong to the unloaded scene. New ones go onto the same cells, and only the
  // saved levels link them to their runners.
  Restart();
  board->Put(0, 0, Record(2, 5.6f, 0, 4.9f));
  board->Put(1, 0, Record(3, 15.7f, 0, 4.9f));
  TrackRunners::LoadBaseMoving(bases(), *board);
  EXPECT_EQ(bases().NumberBaseActive(), 2);
  EXPECT_EQ(GameMovingManager::Instance()->Count(), 2);
  EXPECT_NEAR(EarningManager::Instance()->RawProfitPerSec(), 5.6 + 15.7, 1e-4);
}

}  // namespace
