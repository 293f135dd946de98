// Every way a drop ends, driven through the real frame step with scripted pointer input: what
// stands on each cell afterwards, what the save says, and that the board is ready again with no
// drag traces left (faded picture, highlights, delete house).
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "game/core/ActionManagerExtension.h"

namespace boardtest {
namespace {

using engine::Vec3;

// The last two places are fixed points, so their cases leave the target cell empty.
enum class Where { Cell, DeleteHouse, OffBoard };
// Says how Place() puts a piece on the board: cats come from the save, a box is dropped
// afterwards, and an away cat is restored first and then marked as out on the track.
enum class Occupant { Cat, Box, AwayCat };

struct Piece {
  int x, y, level;
  Occupant kind = Occupant::Cat;
};

// One drag from `from` and the board expected after it. The table fills the fields by position, so
// a case that sets a late field spells out those before it: the swap of two top-level cats gives
// `true, 4` just to reach `swapped`.
struct DropCase {
  const char* name;
  std::vector<Piece> pieces;
  GridIndex from;
  Where where;
  GridIndex to;
  std::vector<Saved> after;  // level of each listed cell once settled; -1 empty
  bool interact = true;
  int cellsInPlay = 4;
  bool swapped = false;  // the two pieces traded cells (same levels, so the identities tell)
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of DropCase. Without
// it a failure would print the parameter as raw bytes.
void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }

// Builds a case's position and turns its target into a point. The one test body below runs for
// each entry of the table.
class DropOutcomes : public BoardTest, public ::testing::WithParamInterface<DropCase> {
 protected:
  void Place(const std::vector<Piece>& pieces) {
    // Cats have to be in the save before Start() restores them, while boxes and away cats need a
    // running board, so the pieces are gone through twice.
    std::vector<Saved> cats;
    for (const Piece& p : pieces)
      if (p.kind != Occupant::Box) cats.push_back({p.x, p.y, p.level});
    Start(cats);
    for (const Piece& p : pieces) {
      if (p.kind == Occupant::AwayCat) {
        // Leaves the cat in the state a runner does: disabled, busy, with the faded picture on its
        // cell.
        CatAt(p.x, p.y)->SetDisable().SetBusy(true);
        board->SetEnableNodeIconBack(p.x, p.y);
      }
      if (p.kind == Occupant::Box) {
        // The drop takes its cell from the free list, so the list is narrowed to the wanted one
        // and collected again afterwards.
        board->_FreeIndexXColumn = {p.x};
        board->_FreeIndexYColumn = {p.y};
        board->SetBoxReward(p.level);
        board->UpdateFreeList();
      }
    }
    Run(0.3f);  // boxes land
  }
  Vec3 Point(const DropCase& c) const {
    switch (c.where) {
      case Where::Cell:
        return CellCentre(c.to.x, c.to.y);
      case Where::DeleteHouse:
        return board->position_delete_house;
      case Where::OffBoard:
        // At the height of the board's centre, so that the point misses the board by its x alone.
        return {-4.6f, board->_DefaultPosition.y, 0};
    }
    return {};
  }
};

TEST_P(DropOutcomes, SettlesAsTheRulesSay) {
  const DropCase& c = GetParam();
  SetCellsInPlay(c.cellsInPlay);
  Place(c.pieces);
  // Posted once the board is up and listening; the assertion makes sure the switch arrived before
  // the drag relies on it.
  ActionManagerExtension::PostActionEvent(nullptr, ActionEnums::ActionID::SetStateInteractGame, c.interact);
  ASSERT_EQ(board->_IsInteractGame, c.interact);
  // Taken before the drag. Two level 32 cats look the same by level after a swap, so the id of one
  // and the address of the other tell them apart.
  const int draggedId = At(c.from.x, c.from.y)->GetId();
  const NodeComponent* other = c.swapped ? At(c.to.x, c.to.y) : nullptr;

  // Lifted off its cell and carried away (past the drag threshold), then dropped.
  const Vec3 start = CellCentre(c.from.x, c.from.y);
  Press(start);
  MoveTo(start + Vec3{0.5f, 0.5f, 0});
  EXPECT_TRUE(board->_IsDrag);
  EXPECT_TRUE(Tile(c.from.x, c.from.y)->IsIconItemShown()) << "the origin cell shows the faded cat";
  EXPECT_TRUE(board->is_enable_delete_house);
  const Vec3 lifted = start + Vec3{0.5f, 0.5f, 0};
  // Six even steps, the last exactly on the target. The cast matters: in whole numbers i / 6 would
  // stay 0 until the final step.
  for (int i = 1; i <= 6; ++i) MoveTo(Vec3::Lerp(lifted, Point(c), static_cast<float>(i) / 6));
  Release(Point(c));
  // A merge, the longest of these motions, has its slides done after 0.45 seconds, so the board is
  // at rest by now.
  Run(1.0f);

  for (const Saved& s : c.after) {
    EXPECT_EQ(LevelAt(s.x, s.y), s.level) << "cell " << s.x << "," << s.y;
    // The board and the save are checked separately, so a drop that changes one without the other
    // fails. Both report an empty cell as -1.
    EXPECT_EQ(SavedLevel(s.x, s.y), s.level) << "saved cell " << s.x << "," << s.y;
  }
  if (c.swapped) {
    EXPECT_EQ(At(c.to.x, c.to.y)->GetId(), draggedId);
    EXPECT_EQ(At(c.from.x, c.from.y), other);
  }
  // Every piece stands exactly on its cell, and its cell's tile knows it.
  for (int x = 0; x < board->_Column; ++x)
    for (int y = 0; y < board->_Row; ++y) {
      // Looks at the whole board and not just the listed cells, so a piece left between cells or a
      // tile holding an old id shows up anywhere.
      if (const NodeComponent* n = At(x, y)) {
        if (n->IsBusy() && n->IsUnbox()) continue;  // out on the track: wherever it was let go
        EXPECT_EQ(n->GetIndexX(), x);
        EXPECT_EQ(n->GetIndexY(), y);
        EXPECT_NEAR(n->GetPosition().x, CellCentre(x, y).x, 1e-4f);
        EXPECT_NEAR(n->GetPosition().y, CellCentre(x, y).y, 1e-4f);
        EXPECT_EQ(Tile(x, y)->InfoId(), n->GetId());
      }
      EXPECT_FALSE(Tile(x, y)->IsOutlineShown());
    }
  // Checked for refused drops as well as for those that succeed: whatever the outcome, the next
  // press must find the board ready.
  EXPECT_TRUE(board->_IsReady);
  EXPECT_FALSE(board->_IsDrag);
  EXPECT_FALSE(board->_IsBeginDrag);
  EXPECT_FALSE(board->is_enable_delete_house);
  EXPECT_FALSE(Tile(c.from.x, c.from.y)->IsIconItemShown());
}

const Occupant Box = Occupant::Box;
const Occupant Away = Occupant::AwayCat;

// With 6 cells the board is 4 x 2 and its second row holds two, so (2, 1) lies inside the
// rectangle but out of play and the cat returns, while (1, 1) accepts it. The last five entries
// switch interaction off: merging and swapping are refused, moving to an empty cell and deleting
// still work. The names become test names, so they must be unique and hold just letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Board, DropOutcomes,
    ::testing::Values(
        DropCase{"merge_into_the_next_level", {{0, 0, 1}, {1, 0, 1}}, {0, 0}, Where::Cell, {1, 0}, {{0, 0, -1}, {1, 0, 2}}},
        DropCase{"merge_at_level_seven", {{0, 1, 7}, {1, 0, 7}}, {0, 1}, Where::Cell, {1, 0}, {{0, 1, -1}, {1, 0, 8}}},
        DropCase{"different_levels_swap", {{0, 0, 1}, {1, 0, 2}}, {0, 0}, Where::Cell, {1, 0}, {{0, 0, 2}, {1, 0, 1}}},
        DropCase{"two_top_level_cats_swap", {{0, 0, 32}, {1, 1, 32}}, {0, 0}, Where::Cell, {1, 1}, {{0, 0, 32}, {1, 1, 32}},
                 true, 4, true},
        DropCase{"own_cell_returns", {{0, 0, 3}}, {0, 0}, Where::Cell, {0, 0}, {{0, 0, 3}}},
        DropCase{"empty_cell_moves", {{0, 0, 3}}, {0, 0}, Where::Cell, {1, 1}, {{0, 0, -1}, {1, 1, 3}}},
        DropCase{"cell_out_of_play_returns", {{0, 0, 2}}, {0, 0}, Where::Cell, {2, 1}, {{0, 0, 2}}, true, 6},
        DropCase{"cell_in_the_partial_row_moves", {{0, 0, 2}}, {0, 0}, Where::Cell, {1, 1}, {{0, 0, -1}, {1, 1, 2}}, true, 6},
        DropCase{"closed_box_refuses", {{0, 0, 1}, {1, 0, 1, Box}}, {0, 0}, Where::Cell, {1, 0}, {{0, 0, 1}, {1, 0, 1}}},
        DropCase{"cat_on_the_track_refuses", {{0, 0, 1}, {1, 0, 1, Away}}, {0, 0}, Where::Cell, {1, 0}, {{0, 0, 1}, {1, 0, 1}}},
        DropCase{"delete_house_removes", {{0, 0, 5}, {1, 0, 5}}, {0, 0}, Where::DeleteHouse, {}, {{0, 0, -1}, {1, 0, 5}}},
        DropCase{"off_the_board_returns", {{1, 1, 4}}, {1, 1}, Where::OffBoard, {}, {{1, 1, 4}}},
        DropCase{"no_interaction_refuses_merge", {{0, 0, 1}, {1, 0, 1}}, {0, 0}, Where::Cell, {1, 0}, {{0, 0, 1}, {1, 0, 1}}, false},
        DropCase{"no_interaction_refuses_swap", {{0, 0, 1}, {1, 0, 2}}, {0, 0}, Where::Cell, {1, 0}, {{0, 0, 1}, {1, 0, 2}}, false},
        DropCase{"no_interaction_still_moves", {{0, 0, 1}}, {0, 0}, Where::Cell, {0, 1}, {{0, 0, -1}, {0, 1, 1}}, false},
        DropCase{"no_interaction_still_deletes", {{0, 0, 1}}, {0, 0}, Where::DeleteHouse, {}, {{0, 0, -1}}, false}),
    [](const ::testing::TestParamInfo<DropCase>& info) { return std::string(info.param.name); });

// Follows one merge through three moments: the release, when both cells and the experience are
// saved; the end of the slides, when the new level shows; and the arrival of the star, which adds
// nothing more.
TEST_F(BoardTest, MergeSavesBothCellsAtTheReleaseAndShowsTheNewCatWhenTheMotionEnds) {
  Start({{0, 0, 2, 3, 4}, {1, 1, 2}});
  const int expBefore = PlayerData::Exp;
  const Vec3 from = CellCentre(0, 0);
  // No time is run after the release, so the checks below see the save as it stands while the cats
  // still move.
  Drag(from, CellCentre(1, 1));
  EXPECT_EQ(SavedLevel(0, 0), -1) << "the origin is empty in the save from the release on";
  EXPECT_EQ(At(0, 0), nullptr);
  // Saved with the origin, so that a game killed during the motion does not lose a cat.
  EXPECT_EQ(SavedLevel(1, 1), 3) << "the merged cat is saved with the origin";
  // Two level 2 cats make a level 3, whose record gives the experience. It is read back from the
  // store, where a missing entry would give -1.
  const int gained = Content::Get().items.GetDataItemWithLevel(3)->Exp;
  EXPECT_EQ(Prefs::GetInt("PlayerExp", -1), expBefore + gained) << "and the experience it earns, in the same commit";
  EXPECT_EQ(LevelAt(1, 1), 2) << "the target shows its level until the merge motion is over";
  EXPECT_FALSE(board->_IsReady) << "no new press while the two cats merge";
  Tap(CellCentre(1, 1));
  EXPECT_FALSE(board->_IsBeginDrag) << "a press during the motion is not taken";

  Run(0.45f);  // both slides out and back
  EXPECT_EQ(SavedLevel(1, 1), 3);
  EXPECT_EQ(LevelAt(1, 1), 3);
  EXPECT_EQ(PlayerData::LastLevelUnlocked, 3);
  EXPECT_EQ(Prefs::GetInt("PlayerLevelUnlocked", 0), 3);
  int shows = 0;
  // Set after the slides, so it counts just what the star does on arrival.
  links.showExp = [&shows] { ++shows; };
  Run(0.6f);  // the star reaches the counter
  EXPECT_EQ(shows, 1) << "the star only shows the experience";
  EXPECT_EQ(PlayerData::Exp, expBefore + gained);
  EXPECT_TRUE(board->_IsReady);
  // The accessories drawn for the new cat are saved under its cell.
  EXPECT_EQ(PlayerData::LoadLevelItemHead(1, 1), CatAt(1, 1)->GetHeadItem());
  EXPECT_EQ(PlayerData::LoadLevelItemGlass(1, 1), CatAt(1, 1)->GetGlassItem());
  EXPECT_TRUE(board->IsFreeIndexGrid());
  EXPECT_EQ(board->_FreeIndexXColumn.size(), 3u) << "the origin went back on the free list";
}

TEST_F(BoardTest, MergeHandsExperienceToTheLevelSideAndUnlocksOnlyNewLevels) {
  std::vector<int> exp, unlocked;
  links.setExp = [&](int e) { exp.push_back(e); };
  links.unlockItemLevel = [&](int level) { unlocked.push_back(level); };
  // Two 4s make a 5, which is already reached; two 5s make a 6, which is new. The experience is
  // handed over both times, the unlock once.
  PlayerData::LastLevelUnlocked = 5;
  Start({{0, 0, 4}, {1, 0, 4}, {0, 1, 5}, {1, 1, 5}});
  DragCell(0, 0, CellCentre(1, 0));
  // Lets the slides and the star finish before the next drag, as the board takes no press during a
  // merge.
  Run(1.2f);
  DragCell(0, 1, CellCentre(1, 1));
  Run(1.2f);
  const auto& items = Content::Get().items;
  EXPECT_EQ(exp, (std::vector<int>{items.GetDataItemWithLevel(5)->Exp, items.GetDataItemWithLevel(6)->Exp}));
  EXPECT_EQ(unlocked, std::vector<int>{6}) << "level 5 was reached before";
  EXPECT_EQ(PlayerData::Exp, 0) << "the level side owns the experience when it is there";
}

TEST_F(BoardTest, TrackDropHandsTheCatOverOrReturnsItWhenNoRunnerCanBeHad) {
  bool runnerAvailable = true;
  std::vector<GridIndex> handedOver;
  const Vec3 zone{-1.7f, 3.0f, 0};
  // The board first asks whether the drop point lies in the zone, here a square 2 units wide, and
  // then offers the cat. The lambdas capture by reference, so changing `runnerAvailable` below
  // takes effect at once.
  links.isSetItemForMinerGold = [&](Vec3 p) { return std::abs(p.x - zone.x) < 1 && std::abs(p.y - zone.y) < 1; };
  links.setItemForMinerGold = [&](NodeComponent& item, int px, int py) {
    // Refuses before touching the cat, so the board gets it back unchanged and can return it to
    // its cell.
    if (!runnerAvailable) return false;
    item.SetDisable().SetBusy(true);
    board->SetEnableNodeIconBack(px, py);
    handedOver.push_back({px, py});
    return true;
  };
  Start({{0, 0, 3}, {1, 0, 3}});

  DragCell(0, 0, zone);
  Run(0.5f);
  ASSERT_EQ(handedOver.size(), 1u);
  EXPECT_EQ(handedOver[0], (GridIndex{0, 0}));
  EXPECT_EQ(At(0, 0)->GetLevel(), 3) << "the cat stays on its cell while it runs";
  EXPECT_TRUE(At(0, 0)->IsBusy());
  EXPECT_TRUE(Tile(0, 0)->IsIconItemShown()) << "the faded picture stays while it runs";
  EXPECT_FALSE(board->is_enable_delete_house);

  runnerAvailable = false;
  DragCell(1, 0, zone);
  Run(0.5f);
  EXPECT_FALSE(At(1, 0)->IsBusy());
  EXPECT_NEAR(At(1, 0)->GetPosition().y, CellCentre(1, 0).y, 1e-4f) << "no runner: the cat returns";
  EXPECT_FALSE(Tile(1, 0)->IsIconItemShown());

  // With interaction off the track is not asked at all.
  runnerAvailable = true;
  // A runner is available again, so the interaction switch alone explains why the count stays at
  // 1.
  ActionManagerExtension::PostActionEvent(nullptr, ActionEnums::ActionID::SetStateInteractGame, false);
  DragCell(1, 0, zone);
  Run(0.5f);
  EXPECT_EQ(handedOver.size(), 1u);
}

}  // namespace
}  // namespace boardtest
