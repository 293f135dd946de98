// A level-up on a live board and track: the level is saved, then bases, cells, base markers and
// the free list grow, all before the level-up dialog is asked for and the level-up recorded; a
// level missing from the level table levels up at the next gain and sizes by the last row; the
// top of the table is never passed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/TextMesh.h"
#include "game/app/shell/AnalyticsManagerExtension.h"
#include "game/app/hud/GameActionManager.h"
#include "game/app/startup/HudWiring.h"
#include "game/track/BuildTrack.h"
#include "game/track/TrackBases.h"
#include "tests/game/app/hud/HudLinksStandIn.h"
#include "tests/game/board/BoardFixture.h"

namespace {

using boardtest::Saved;

class Events : public engine::Component, public IAnalyticsEvents {
 public:
  std::vector<std::string> recorded;
  void RecordEvent(std::string_view event, std::string_view, std::string_view value) override {
    recorded.push_back(std::string(event) + "=" + std::string(value));
  }
};

// What the board and the track look like at one moment.
struct Snapshot {
  int level = 0, columns = 0, rows = 0, cells = 0, free = 0, bases = 0, markers = 0, events = 0;
  std::string label;
};

class LevelUpChainTest : public boardtest::BoardTest {
 protected:
  void TearDown() override {
    HudLinksLink::Remove(links);
    BoardTest::TearDown();
  }
  // The game scene's pieces that a level-up reaches: track, board, the HUD's wiring and actions.
  void StartGame(const std::vector<Saved>& saved) {
    Content::Set(content);
    engine::Scene& scene = engine::SceneManager::Instance().activeScene();
    BuildTrack(scene);
    Start(saved);
    engine::GameObject& go = scene.CreateObject("HudManagers");
    go.AddComponent<HudWiring>();
    actions = &go.AddComponent<GameActionManager>();
    events = &scene.CreateObject("analytics").AddComponent<Events>();
    Contains::ExpNeedReach = Content::Get().levels.GetExpWithLevel(PlayerData::Level);
    links.levelUpDialog = [this](int level) {
      dialogs.push_back(level);
      at_dialog = Now();
    };
    HudLinksLink::Install(links);
    Frame();
  }
  Snapshot Now() const {
    const TrackBases& b = *TrackBases::Instance();
    const engine::ui::TextMesh* text = b._TextBaseActive.Get();
    return {PlayerData::Level,  board->_Column,   board->_Row,
            board->_MaxNodeActive, static_cast<int>(board->_FreeIndexXColumn.size()), b.MaxBaseActive(),
            b.MarkerCount(),    static_cast<int>(events->recorded.size()), text ? text->text() : std::string()};
  }

  testsupport::HudLinksStandIn links;
  GameActionManager* actions = nullptr;
  Events* events = nullptr;
  std::vector<int> dialogs;
  Snapshot at_dialog;
};

TEST_F(LevelUpChainTest, TheBoardAndTrackGrowBeforeTheDialogIsAskedForAndTheLevelUpRecorded) {
  // Level 1: 4 cells, 1 base; level 2: 6 cells on the 4-wide board, 2 bases.
  ASSERT_EQ(content.levels.GetMaxItemWithLevel(2), 6);
  ASSERT_EQ(content.levels.GetMaxItemInPlayWithLevel(2), 2);
  StartGame({{0, 0, 1}, {1, 1, 2}});
  ASSERT_EQ(board->_Column, 2);
  const NodeComponent* cat = At(1, 1);

  actions->SetExp(Contains::ExpNeedReach + 3);
  ASSERT_EQ(dialogs, std::vector<int>{2});
  EXPECT_EQ(at_dialog.level, 2);
  EXPECT_EQ(at_dialog.columns, 4);
  EXPECT_EQ(at_dialog.rows, 2);
  EXPECT_EQ(at_dialog.cells, 6);
  EXPECT_EQ(at_dialog.free, 4) << "the free list holds the new cells when the dialog is asked for";
  EXPECT_EQ(at_dialog.bases, 2);
  EXPECT_EQ(at_dialog.markers, 2);
  EXPECT_EQ(at_dialog.label, "0/2") << "the markers were repainted after the bases grew";
  EXPECT_EQ(at_dialog.events, 0) << "the level-up is recorded after the dialog";
  EXPECT_EQ(events->recorded, std::vector<std::string>{"level_up=2"});
  EXPECT_EQ(Prefs::GetInt("PlayerLevel", -1), 2);
  EXPECT_EQ(PlayerData::Exp, 3);
  EXPECT_EQ(Contains::ExpNeedReach, content.levels.GetExpWithLevel(2));

  // The grid stays centred: the cats keep their cells and stand on their tiles' new places.
  EXPECT_EQ(At(1, 1), cat);
  EXPECT_NEAR(cat->GetPosition().x, CellCentre(1, 1).x, 1e-4f);
  EXPECT_NEAR((Tile(0, 0)->GetPosition().x + Tile(3, 0)->GetPosition().x) / 2, board->_DefaultPosition.x, 1e-3f);
}

TEST_F(LevelUpChainTest, ALevelMissingFromTheTableLevelsUpAtTheNextGainAndSizesByTheLastRow) {
  auto& rows = content.levels._LevelProperties;
  rows.erase(rows.begin() + 1);  // no row for level 2
  StartGame({{0, 0, 1}});
  actions->SetExp(Contains::ExpNeedReach + 2);
  ASSERT_EQ(PlayerData::Level, 2);
  EXPECT_EQ(Contains::ExpNeedReach, -1);
  EXPECT_EQ(board->_MaxNodeActive, rows.back().MaxItem) << "cells from the last row";
  EXPECT_EQ(TrackBases::Instance()->MaxBaseActive(), rows.back().MaxItemInPlay) << "bases from the last row";
  EXPECT_EQ(PlayerData::Exp, 2);

  actions->SetExp(1);
  EXPECT_EQ(PlayerData::Level, 3) << "any gain levels up at once";
  EXPECT_EQ(PlayerData::Exp, 3) << "the whole balance stays: a missing row hands out nothing";
  EXPECT_EQ(dialogs, (std::vector<int>{2, 3}));
}

TEST_F(LevelUpChainTest, TheTopLevelIsNeverPassed) {
  StartGame({});
  const int top = GameConfig::_MaxLevel;
  for (int start : {top, top + 3}) {  // the top, and a save edited past it
    PlayerData::Level = start;
    PlayerData::Exp = 5;
    actions->SetExp(1'000'000'000);
    EXPECT_EQ(PlayerData::Level, start) << "no experience at the top";
    EXPECT_EQ(PlayerData::Exp, 5);
  }
  PlayerData::Level = top;
  actions->LevelUp();
  EXPECT_EQ(PlayerData::Level, top) << "never above the table's largest level";
  EXPECT_EQ(Prefs::GetInt("PlayerLevel", -1), top);
}

}  // namespace
