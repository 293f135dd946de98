// The tour's order: which steps run on the board as it is, and where a restart goes on.
#include <gtest/gtest.h>

#include "game/missions/TourSteps.h"

namespace {

// Cases name steps by id, so they hold when steps are added or moved. A miss is recorded without
// stopping the test and yields 0, so later output of that test then speaks of the first step.
std::size_t IndexOf(std::string_view id) {
  const auto& steps = TourSteps();
  for (std::size_t i = 0; i < steps.size(); ++i)
    if (steps[i].id == id) return i;
  ADD_FAILURE() << "no step " << id;
  return 0;
}

TEST(TourSteps, AStepRunsOnlyWhenTheBoardCanServeIt) {
  TourBoardFacts all{true, true, true, true, false};
  struct Case {
    const char* step;
    TourBoardFacts board;
    bool runs;
  };
  // Each copy differs from `all` in one fact, so a step that runs on `all` but not on the copy is
  // stopped by that fact alone.
  TourBoardFacts noPair = all, full = all, noCat = all, moving = all;
  noPair.pair = false;
  full.freeCell = false;
  noCat.freeCat = false;
  moving.moving = true;
  const Case cases[] = {
      {"touch_box_1", all, true},        {"touch_box_1", full, false},    {"merge_1", all, true},
      {"merge_1", noPair, false},        {"merge_1", moving, false},      {"message_merge", moving, false},
      {"earning_1", noCat, false},       {"touch_item_back", all, false}, {"touch_item_back", moving, true},
      {"message_upgrade", moving, true}, {"merge_3", noPair, false},      {"speed_up", full, true},
  };
  for (const Case& c : cases) EXPECT_EQ(TourStepRuns(IndexOf(c.step), c.board), c.runs) << c.step;
}

TEST(TourSteps, ARestartGoesOnWhereTheBoardAllows) {
  const TourBoardFacts pair{true, true, true, false, false};
  TourBoardFacts noPair = pair, noPairFull = pair;
  noPair.pair = false;
  noPairFull.pair = false;
  noPairFull.freeCell = false;
  struct Case {
    int saved;
    TourBoardFacts board;
    std::string_view resumes;
  };
  // `saved` is the stored index and `resumes` the id to land on. The last two rows give indices
  // that name no step, -4 and 999, which start the tour again at its first message.
  const Case cases[] = {
      {0, pair, "welcome"},
      {static_cast<int>(IndexOf("touch_box_2")), noPair, "touch_box_2"},
      {static_cast<int>(IndexOf("merge_1")), pair, "merge_1"},
      // No pair left: back to the boxes that bring one.
      {static_cast<int>(IndexOf("merge_1")), noPair, "touch_box_1"},
      {static_cast<int>(IndexOf("merge_3")), noPair, "touch_box_3"},
      // No pair and no room for boxes: the merge is skipped where it stands.
      {static_cast<int>(IndexOf("merge_1")), noPairFull, "merge_1"},
      {static_cast<int>(IndexOf("speed_up")), noPair, "speed_up"},
      {-4, pair, "welcome"},
      {999, pair, "welcome"},
  };
  // The result indexes the list directly, so TourResumeStep has to return a valid index for every
  // saved value, negative ones included.
  for (const Case& c : cases) EXPECT_EQ(TourSteps()[TourResumeStep(c.saved, c.board)].id, c.resumes) << c.saved;
}

TEST(TourSteps, EveryStepWaitsForSomething) {
  for (const TourStep& s : TourSteps()) {
    EXPECT_FALSE(TourWaitsFor(s.kind).empty()) << s.id;
    // Only Message steps are held to a first text.
    if (s.kind == TourKind::Message) {
      EXPECT_NE(s.texts[0], nullptr) << s.id;
    }
  }
}

}  // namespace
