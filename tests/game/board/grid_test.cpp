// The grid: cells in play by level, positions and the cell under a point, the free-cell list,
// restoring saved cats, a level-up that widens the board, and the scans the tutorial points with.
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "game/app/messages/BubbleTalk.h"
#include "game/app/shell/ApplicationManager.h"

namespace boardtest {
namespace {

using engine::Vec3;

// The size of board expected for one MaxItem of the level table. `active` may exceed it, since a
// board has at least 4 cells in play.
struct SizeCase {
  int maxItem;
  int columns, rows, active;
  std::vector<GridIndex> inPlay;  // every cell in play, in the free list's order (column by column)
};

class Sizing : public BoardTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(Sizing, CellsInPlayFollowTheLevelTable) {
  const SizeCase& c = GetParam();
  // Raised so that the limits do not cut the larger cases short: 9 cells need a third row.
  content.board.MaxColumn = 4;
  content.board.MaxRow = 5;
  SetCellsInPlay(c.maxItem);
  Start();
  EXPECT_EQ(board->_Column, c.columns);
  EXPECT_EQ(board->_Row, c.rows);
  EXPECT_EQ(board->_MaxNodeActive, c.active);
  std::vector<GridIndex> free;
  // The two lists run in parallel: equal positions in them make one cell.
  for (std::size_t i = 0; i < board->_FreeIndexXColumn.size(); ++i) free.push_back({board->_FreeIndexXColumn[i], board->_FreeIndexYColumn[i]});
  EXPECT_EQ(free, c.inPlay) << "an empty board lists every cell in play as free";
  // Runs over the full 4 x 5 and not the current size, because tiles outside the board exist too
  // and must be inactive.
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 5; ++y) {
      const bool inPlay = std::find(c.inPlay.begin(), c.inPlay.end(), GridIndex{x, y}) != c.inPlay.end();
      EXPECT_EQ(Tile(x, y)->gameObject().activeSelf(), inPlay) << x << "," << y;
      EXPECT_EQ(board->IsInPlay(x, y), inPlay) << x << "," << y;
    }
}

// MaxItem 3 is lifted to 4 cells, a 2 x 2 board. From 6 on there are four columns and rows fill
// from the top: 6 gives rows of 4 and 2, so columns 0 and 1 list two cells and columns 2 and 3
// one. With 9 the rows are 4, 4 and 1, and the ninth cell is (0, 2), third in the list because the
// order goes down each column.
INSTANTIATE_TEST_SUITE_P(Board, Sizing,
                         ::testing::Values(SizeCase{3, 2, 2, 4, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
                                           SizeCase{4, 2, 2, 4, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
                                           SizeCase{6, 4, 2, 6, {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {3, 0}}},
                                           SizeCase{8, 4, 2, 8, {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}, {3, 0}, {3, 1}}},
                                           SizeCase{9, 4, 3, 9, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {2, 0}, {2, 1}, {3, 0}, {3, 1}}}));

TEST_F(BoardTest, CellPositionsAreCentredAndTheCellUnderAPointCoversEachTile) {
  SetCellsInPlay(8);  // 4 x 2
  Start();
  // The distance between neighbouring centres: a tile's width plus the gap. Four columns put the
  // outer centres 1.5 steps from the middle, two rows put theirs half a step from it.
  const float step = board->_WidthOffset + board->_DistanceOffset;
  EXPECT_NEAR(CellCentre(0, 0).x, board->_DefaultPosition.x - 1.5f * step, 1e-5f);
  EXPECT_NEAR(CellCentre(3, 1).x, board->_DefaultPosition.x + 1.5f * step, 1e-5f);
  EXPECT_NEAR(CellCentre(0, 0).y, board->_DefaultPosition.y + 0.5f * step, 1e-5f) << "row 0 is at the top";
  // Half a tile without the gap. The probes stay 0.01 inside each edge of the tile, and the last
  // two go one whole step, to the neighbour below and the one to the right.
  const float half = board->_WidthOffset / 2;
  struct Probe {
    Vec3 offset;  // from the centre of cell (1, 0)
    GridIndex cell;
  };
  for (const Probe& p : {Probe{{0, 0, 0}, {1, 0}}, Probe{{-half + 0.01f, 0, 0}, {1, 0}}, Probe{{half - 0.01f, 0, 0}, {1, 0}},
                         Probe{{0, half - 0.01f, 0}, {1, 0}}, Probe{{0, -half + 0.01f, 0}, {1, 0}},
                         Probe{{0, -step, 0}, {1, 1}}, Probe{{step, 0, 0}, {2, 0}}}) {
    const Vec3 at = CellCentre(1, 0) + p.offset;
    EXPECT_EQ(board->GetIndexWithPosition(at), p.cell) << "offset " << p.offset.x << "," << p.offset.y;
  }
  // Left of the first column's centre by more than half a cell, or above the top row: no cell.
  EXPECT_EQ(board->GetIndexXWithPositionX(CellCentre(0, 0).x - half - 0.01f), -1);
  EXPECT_EQ(board->GetIndexYWithPositionY(CellCentre(0, 0).y + half + 0.01f), -1);
  // Indices outside the board give null, so the -1 of a failed lookup can be passed straight on.
  EXPECT_EQ(board->GetNodeInGrid(-1, 0), nullptr);
  EXPECT_EQ(board->GetNodeInGrid(4, 0), nullptr);
}

// Every row sits centred on the board's centre line, the short last row included, and a point on
// any cell in play finds that cell (the drop and the press use the same inverse).
struct RowCase {
  int maxItem;
  std::vector<int> cellsPerRow;
};

class RowCentring : public BoardTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(RowCentring, EachRowIsCentredAndEveryCellFindsItself) {
  const RowCase& c = GetParam();
  content.board.MaxColumn = 4;
  content.board.MaxRow = 5;
  SetCellsInPlay(c.maxItem);
  Start();
  ASSERT_EQ(board->_Row, static_cast<int>(c.cellsPerRow.size()));
  for (int y = 0; y < board->_Row; ++y) {
    EXPECT_EQ(board->CellsInRow(y), c.cellsPerRow[static_cast<std::size_t>(y)]) << "row " << y;
    // Centres in a row are evenly spaced, so their mean is the middle of the row. With 7 cells the
    // second row holds three, one step left, centred and one step right, and the mean falls on the
    // centre line.
    float sum = 0;
    int n = 0;
    for (int x = 0; x < board->_Column; ++x) {
      // Skips the missing cells of a short row, which would pull the mean aside.
      if (!board->IsInPlay(x, y)) continue;
      sum += CellCentre(x, y).x;
      ++n;
      // Goes from the cell to its point and back. In a short row the same x belongs to another
      // column than in a full one, so the lookup has to take the row into account.
      EXPECT_EQ(board->GetIndexWithPosition(CellCentre(x, y)), (GridIndex{x, y}));
      EXPECT_NEAR(Tile(x, y)->GetPosition().x, CellCentre(x, y).x, 1e-5f) << "the tile stands where its cell is";
    }
    EXPECT_NEAR(sum / static_cast<float>(n), board->_DefaultPosition.x, 1e-4f) << "row " << y << " is off centre";
  }
}

// Covers full last rows (4 and 8), short ones (6 and 7) and a single cell left over after two and
// after three full rows (9 and 13).
INSTANTIATE_TEST_SUITE_P(Board, RowCentring,
                         ::testing::Values(RowCase{4, {2, 2}}, RowCase{6, {4, 2}}, RowCase{7, {4, 3}}, RowCase{8, {4, 4}},
                                           RowCase{9, {4, 4, 1}}, RowCase{13, {4, 4, 4, 1}}));

// The ninth cell is column 0 of row 2, yet it stands on the centre line, 1.5 steps right of column
// 0 in the rows above. A drop that took its column from x alone would not find it.
TEST_F(BoardTest, ADragOntoTheLoneCellOfAShortRowLandsThere) {
  content.board.MaxColumn = 4;
  content.board.MaxRow = 5;
  SetCellsInPlay(9);
  Start({{0, 0, 2}});
  DragCell(0, 0, CellCentre(0, 2));
  Run(0.5f);
  EXPECT_EQ(At(0, 0), nullptr);
  ASSERT_NE(At(0, 2), nullptr);
  EXPECT_EQ(At(0, 2)->GetLevel(), 2);
}

TEST_F(BoardTest, APressOnTheLowerHalfOfACatPicksThatCat) {
  Start({{0, 0, 2}, {0, 1, 3}});
  // Well below the centre, towards the cat of the next row, which must not be the one picked up.
  const Vec3 feet = CellCentre(0, 0) + Vec3{0, -0.6f, 0};
  Press(feet);
  ASSERT_TRUE(board->_IsBeginDrag);
  EXPECT_EQ(board->_NodeComponentInDrag.Get(), At(0, 0));
  // Ends the press, so the test leaves no drag under way.
  Release(feet);
}

TEST_F(BoardTest, FreeListHandsOutEachFreeCellOnceAndAnsweresNoneWhenEmpty) {
  Start({{0, 0, 1}});
  EXPECT_EQ(board->_FreeIndexXColumn.size(), 3u);
  std::vector<GridIndex> given;
  // Asking for a cell also takes it off the list: three calls use up the three free cells of a 2 x
  // 2 board with one cat.
  for (int i = 0; i < 3; ++i) given.push_back(board->GetFreeIndexGrid());
  // Sorted because the order in which cells are handed out is not fixed.
  std::sort(given.begin(), given.end(), [](GridIndex a, GridIndex b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
  EXPECT_EQ(given, (std::vector<GridIndex>{{0, 1}, {1, 0}, {1, 1}}));
  EXPECT_FALSE(board->IsFreeIndexGrid());
  // An empty list answers (-1, -1) and stores the same in _FreeIndex, so no earlier cell lingers
  // there.
  EXPECT_EQ(board->GetFreeIndexGrid(), (GridIndex{-1, -1}));
  EXPECT_EQ(board->_FreeIndex, (GridIndex{-1, -1}));

  board->SetFreeIndexGrid(1, 1);
  // The repeated call is the point here: it must not add a second entry.
  board->SetFreeIndexGrid(1, 1);
  EXPECT_EQ(board->_FreeIndexXColumn.size(), 1u) << "a cell is listed once, or two boxes could land on it";
  board->SetUnFreeIndexGrid(0, 1);  // not listed: nothing changes
  EXPECT_EQ(board->_FreeIndexXColumn.size(), 1u);
  board->SetUnFreeIndexGrid(1, 1);
  EXPECT_FALSE(board->IsFreeIndexGrid());
}

TEST_F(BoardTest, RestoresSavedCatsWithTheirAccessoriesAndMendsUnknownLevels) {
  SetCellsInPlay(6);
  // Counted from the table, so that hats + 7 stays out of range when hats are added.
  const int hats = static_cast<int>(content.hats.ItemIcons.size());
  // Each entry is column, row, level, then head and glass item. Three of the four hold something
  // to mend: level 99, a hat beyond the table, and level -5.
  Start({{0, 0, 3, 2, 5}, {1, 0, 99}, {3, 0, 12, hats + 7, -4}, {1, 1, -5}});
  ASSERT_NE(CatAt(0, 0), nullptr);
  EXPECT_EQ(LevelAt(0, 0), 3);
  EXPECT_EQ(CatAt(0, 0)->GetHeadItem(), 2);
  EXPECT_EQ(CatAt(0, 0)->GetGlassItem(), 5);
  EXPECT_TRUE(CatAt(0, 0)->HeadRenderer[0]->gameObject().activeSelf());
  EXPECT_TRUE(CatAt(0, 0)->IsUnbox());
  EXPECT_FALSE(CatAt(0, 0)->IsBusy());
  EXPECT_TRUE(Tile(0, 0)->IsActive()) << "a restored cat takes part in highlighting";
  EXPECT_TRUE(Tile(0, 0)->IsLevelShown());

  EXPECT_EQ(LevelAt(1, 0), 1) << "a level the catalogue lacks restores its first record";
  EXPECT_EQ(SavedLevel(1, 0), 1) << "and the save is mended";
  EXPECT_EQ(CatAt(3, 0)->GetHeadItem(), -1) << "a hat the table lacks is worn as none";
  EXPECT_FALSE(CatAt(3, 0)->HeadRenderer[0]->gameObject().activeSelf());
  EXPECT_EQ(PlayerData::LoadLevelItemHead(3, 0), -1);
  EXPECT_EQ(LevelAt(1, 1), 1) << "any saved value but -1 fills the cell";
  // Six cells in play less four cats; the mended ones fill their cells like the others.
  EXPECT_EQ(board->_FreeIndexXColumn.size(), 2u);
  EXPECT_EQ(At(0, 1), nullptr);
}

TEST_F(BoardTest, AnEmptySaveRestoresAnEmptyBoardWithEveryCellFree) {
  SetCellsInPlay(9);
  Start();
  EXPECT_EQ(board->_FreeIndexXColumn.size(), 9u);
  // Covers the whole 4 x 3 rectangle, so the three cells out of play in the last row must be empty
  // too.
  for (int x = 0; x < board->_Column; ++x)
    for (int y = 0; y < board->_Row; ++y) EXPECT_EQ(At(x, y), nullptr);
}

TEST_F(BoardTest, LevelUpWidensTheBoardAndCatsKeepTheirCells) {
  // The first record serves level 1 and the second level 2, so the level-up takes the board from 4
  // cells to 6.
  content.levels._LevelProperties[0].MaxItem = 4;
  content.levels._LevelProperties[1].MaxItem = 6;
  Start({{0, 0, 2}, {1, 1, 4}});
  // Puts the box on (0, 1), so the widening is seen with both cats and a box on the board.
  board->_FreeIndexXColumn = {0};
  board->_FreeIndexYColumn = {1};
  board->SetBoxReward(3);
  Run(0.3f);
  const NodeComponent* cat = At(1, 1);
  const Vec3 before = cat->GetPosition();

  PlayerData::Level = 2;
  // The new size has to be laid out before the free cells are collected, or the added ones would
  // be missing from the list.
  board->InstanceBase();
  board->UpdateFreeList();
  EXPECT_EQ(board->_Column, 4);
  EXPECT_EQ(board->_Row, 2);
  EXPECT_EQ(At(1, 1), cat) << "the cat keeps its cell";
  EXPECT_NEAR(cat->GetPosition().x, CellCentre(1, 1).x, 1e-5f) << "and moves with its tile";
  // (1, 1) was half a step right of the middle in a row of two, and its row still holds two cells
  // after the widening.
  EXPECT_NEAR(cat->GetPosition().x, before.x, 1e-5f) << "the short second row stays centred, so its cats stay put";
  EXPECT_NEAR(Tile(1, 1)->GetPosition().x, CellCentre(1, 1).x, 1e-5f);
  BoxBehaviour* box = BoxAt(0, 1);
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(box->IsReady) << "a box drops in anew onto its cell's new place";
  EXPECT_GT(box->GetPosition().y, CellCentre(0, 1).y + 1);
  Run(0.3f);
  EXPECT_TRUE(box->IsReady);
  EXPECT_NEAR(box->GetPosition().y, CellCentre(0, 1).y, 1e-4f);
  std::vector<GridIndex> free;
  for (std::size_t i = 0; i < board->_FreeIndexXColumn.size(); ++i) free.push_back({board->_FreeIndexXColumn[i], board->_FreeIndexYColumn[i]});
  // Six cells less two cats and one box leave three.
  EXPECT_EQ(free, (std::vector<GridIndex>{{1, 0}, {2, 0}, {3, 0}})) << "the new cells are free";
  EXPECT_TRUE(Tile(3, 0)->gameObject().activeSelf());
}

TEST_F(BoardTest, AMergeStillMovingWhenTheBoardWidensLandsOnItsCellsNewPlace) {
  content.levels._LevelProperties[0].MaxItem = 4;
  content.levels._LevelProperties[1].MaxItem = 6;
  Start({{0, 1, 3}, {1, 1, 3}});
  DragCell(0, 1, CellCentre(1, 1));
  // No time has run since the release, so the board is laid out again in the middle of the merge.
  ASSERT_FALSE(board->_IsReady) << "the merge motion runs";
  PlayerData::Level = 2;  // the stars of an earlier merge land now
  board->InstanceBase();
  board->UpdateFreeList();
  // Long enough for the motion to finish on the new layout: the two level 3 cats must end as one
  // level 4 cat at rest on its cell.
  Run(1.0f);
  const NodeComponent* merged = At(1, 1);
  ASSERT_NE(merged, nullptr);
  EXPECT_EQ(merged->GetLevel(), 4);
  EXPECT_NEAR(merged->GetPosition().x, CellCentre(1, 1).x, 1e-4f) << "not on the cell's place before the board widened";
  EXPECT_NEAR(merged->GetPosition().y, CellCentre(1, 1).y, 1e-4f);
}

TEST_F(BoardTest, HintScansFindTheFirstMergeablePairAFreeCatAndABusyCell) {
  SetCellsInPlay(8);
  // Two pairs, the 3s and the 5s. The cat on (0, 0) comes first in the scan, so the 3s are the
  // pair to expect.
  Start({{0, 0, 3}, {2, 1, 3}, {1, 0, 5}, {3, 1, 5}});
  std::vector<Vec3> pair = board->GetRandomFreeToUseItemNode();
  ASSERT_EQ(pair.size(), 2u);
  EXPECT_EQ(pair[0], At(0, 0)->GetPosition());
  EXPECT_EQ(pair[1], At(2, 1)->GetPosition());
  EXPECT_EQ(board->GetPositionFreeItemNode(), At(0, 0)->GetPosition());
  // The single-position scans answer Vector3Null when they find nothing, while the pair scan
  // answers with an empty list.
  EXPECT_EQ(board->GetPositionBusyItemNode(), Vector::Vector3Null);

  // The first cat runs on the track: the scans move on.
  CatAt(2, 1)->SetBusy(true);
  pair = board->GetRandomFreeToUseItemNode();
  ASSERT_EQ(pair.size(), 2u);
  EXPECT_EQ(pair[0], At(1, 0)->GetPosition()) << "A without a partner is passed over";
  EXPECT_EQ(pair[1], At(3, 1)->GetPosition());
  // The tile's position and not the cat's, as a busy cat may be anywhere on the track.
  EXPECT_EQ(board->GetPositionBusyItemNode(), Tile(2, 1)->GetPosition());
  // Leaves a 3 and a 5 at rest: no pair, though either would still do as a free cat until both are
  // busy as well.
  CatAt(3, 1)->SetBusy(true);
  EXPECT_TRUE(board->GetRandomFreeToUseItemNode().empty()) << "no pair of resting cats";
  CatAt(0, 0)->SetBusy(true);
  CatAt(1, 0)->SetBusy(true);
  EXPECT_EQ(board->GetPositionFreeItemNode(), Vector::Vector3Null);
}

TEST_F(BoardTest, PublishesItsCellsAndDeleteHouseAndDumpsItsState) {
  // The flag is static and may still be set from an earlier test, so it is cleared to show that
  // this start sets it.
  ApplicationManager::IsGameReady = false;
  Start({{1, 0, 4}});
  EXPECT_TRUE(ApplicationManager::IsGameReady) << "the last step of the board's start";
  const auto target = engine::Targets::Resolve("cell:1,0");
  ASSERT_TRUE(target);
  // Targets are resolved to screen pixels, hence the conversion of the cell's centre.
  EXPECT_NEAR(target->x, Pixel(CellCentre(1, 0)).x, 1e-3f);
  EXPECT_NEAR(target->y, Pixel(CellCentre(1, 0)).y, 1e-3f);
  // The default board is 2 x 2, so its columns are 0 and 1.
  EXPECT_FALSE(engine::Targets::Resolve("cell:2,0")) << "not in play";
  EXPECT_FALSE(engine::Targets::Resolve("cell:x"));
  EXPECT_TRUE(engine::Targets::Resolve("delete"));
  const nlohmann::json state = engine::StateDump::Build();
  EXPECT_EQ(state["board"]["columns"], 2);
  EXPECT_EQ(state["board"]["active"], 4);
  // Entry 1 is cell (1, 0): the dump goes along a row before it moves to the next.
  EXPECT_EQ(state["board"]["cells"][1]["kind"], "cat");
  EXPECT_EQ(state["board"]["cells"][1]["level"], 4);
  EXPECT_EQ(state["board"]["cells"][0]["kind"], "empty");
  // The published targets and the dump entry must go with the board, or later queries would reach
  // into one that no longer exists.
  ResetEngine();
  EXPECT_FALSE(engine::Targets::Known("cell:1,0")) << "gone with the board";
  EXPECT_FALSE(engine::StateDump::Build().contains("board"));
}

// A cat's talk bubble goes where it covers no other piece and stays over the board: above the
// head to the right, else mirrored to the left, else the cat keeps quiet; a runner's cat never talks.
TEST_F(BoardTest, ATalkBubbleTakesASideWhereItCoversNobodyOrTheCatStaysQuiet) {
  // Places the speaker and its neighbours and states whether it may talk and to which side.
  // `flipped` counts just where `talks` is true.
  struct Case {
    const char* name;
    std::vector<Saved> others;
    int x, y;  // the speaker
    bool busy;
    bool talks, flipped;
  };
  // The speaker stands on (1, 2), and row 1 is above it. A cat on (2, 1) blocks the right side, so
  // the bubble flips; one on (0, 1) as well blocks the left, so the cat keeps quiet. One on (1, 1)
  // is in the way of both sides. In column 3 nobody is near, but the right side would leave the
  // board.
  const Case cases[] = {
      {"alone", {}, 1, 2, false, true, false},
      {"a cat right above", {{1, 1, 1}}, 1, 2, false, false, false},
      {"a cat above to the right", {{2, 1, 1}}, 1, 2, false, true, true},
      {"cats above on both sides", {{0, 1, 1}, {2, 1, 1}}, 1, 2, false, false, false},
      {"cats beside and below only", {{0, 2, 1}, {2, 2, 1}, {1, 3, 1}}, 1, 2, false, true, false},
      {"at the right edge", {}, 3, 2, false, true, true},
      {"out on the track", {}, 1, 2, true, false, false},
  };
  content.board.MaxColumn = 4;
  content.board.MaxRow = 5;
  BoardSceneOptions options;
  ShellLayout::Talk look;
  look.bubble = "ui/speech-bubble";
  look.offset = {0.75f, 2.0f};
  look.size = {2.2f, 1.1f};
  options.talk = look;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One test body runs all the cases, so the fixture is taken down and set up by hand to give
    // each a new board; the limits are set again after it.
    TearDown();
    SetUp();
    content.board.MaxColumn = 4;
    content.board.MaxRow = 5;
    // All 20 cells of the 4 x 5 board are in play, so no row is short and columns line up from row
    // to row.
    SetCellsInPlay(20);
    std::vector<Saved> saved = c.others;
    saved.push_back({c.x, c.y, 2});
    Start(saved, options);
    BasePlaneComponent* cat = CatAt(c.x, c.y);
    ASSERT_NE(cat, nullptr);
    ASSERT_NE(cat->bubble_talk.Get(), nullptr);
    // Start() restores cats at rest, so the runner's state is set afterwards.
    if (c.busy) cat->SetDisable().SetBusy(true);
    BubbleTalk& bubble = *cat->bubble_talk.Get();
    // The bubble has to be set up before it is asked whether it can talk and on which side.
    bubble.InitSpriteTalk(nullptr);
    EXPECT_EQ(bubble.CanTalk(), c.talks);
    if (c.talks) {
      EXPECT_EQ(bubble.flipped(), c.flipped);
      // A negative local x puts the text left of the cat, so its sign must agree with the flip.
      EXPECT_EQ(bubble.transform_text->transform().localPosition().x < 0, c.flipped) << "over the side it took";
    }
  }
}

}  // namespace
}  // namespace boardtest
