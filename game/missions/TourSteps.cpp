/*
 * Holds the tour's script as a fixed table and answers questions about it without keeping any
 * state. The caller gathers the board facts and passes them in with a step index; TourStepRuns
 * decides whether that step can start, and TourResumeStep turns a saved index into a starting one.
 * Both refuse an index outside the table.
 */
#include "game/missions/TourSteps.h"

#include "game/app/language/ApplicationLanguage.h"

const std::vector<TourStep>& TourSteps() {
  using K = TourKind;
  using G = TourGuard;
  using L = ApplicationLanguage;
  // Built once, on the first call. Progress is saved as an index into this list, so inserting or
  // moving a step changes what a saved number means. The texts are pointers to the language
  // strings, not copies, and unused slots are null, which marks the end of a message.
  static const std::vector<TourStep> steps = {
      {"welcome", K::Message, G::Always,
       {&L::Text_description_welcome_racer, &L::Text_description_racing, &L::Text_description_racing_II, &L::Text_description_go_go}},
      {"touch_box_1", K::TouchBox, G::Always, {}},
      {"touch_box_2", K::TouchBox, G::Always, {}},
      {"message_merge", K::Message, G::NotMoving, {&L::Text_description_tutorial_merge}},
      {"merge_1", K::Merge, G::NotMoving, {}},
      {"message_earning", K::Message, G::NotMoving, {&L::Text_description_tutorial_earning}},
      {"earning_1", K::Earning, G::NotMoving, {}},
      {"touch_item_back", K::TouchItemBack, G::Moving, {}},
      {"touch_box_3", K::TouchBox, G::Always, {}},
      {"touch_box_4", K::TouchBox, G::Always, {}},
      {"merge_2", K::Merge, G::NotMoving, {}},
      {"merge_3", K::Merge, G::NotMoving, {}},
      {"earning_2", K::Earning, G::NotMoving, {}},
      {"message_upgrade", K::Message, G::Always, {&L::Text_description_tutorial_upgrade}},
      {"upgrade_items", K::UpgradeItems, G::Always, {}},
      {"message_speed_up", K::Message, G::Always, {&L::Text_description_tutorial_speed_up}},
      {"speed_up", K::SpeedUp, G::Always, {}},
      {"message_start_game", K::Message, G::Always, {&L::Text_description_tutorial_start_game}},
      {"touch_box_5", K::TouchBox, G::Always, {}},
  };
  return steps;
}

bool TourStepRuns(std::size_t index, const TourBoardFacts& board) {
  const std::vector<TourStep>& steps = TourSteps();
  if (index >= steps.size()) return false;
  const TourStep& s = steps[index];
  if (s.guard == TourGuard::NotMoving && board.moving) return false;
  if (s.guard == TourGuard::Moving && !board.moving) return false;
  // The guard has passed; now the board must offer what the player is asked to use. Messages and
  // the two shop steps need nothing from it.
  switch (s.kind) {
    case TourKind::TouchBox: return board.freeCell;
    case TourKind::Merge: return board.pair;
    case TourKind::Earning: return board.freeCat;
    case TourKind::TouchItemBack: return board.busyCat;
    default: return true;
  }
}

std::size_t TourResumeStep(int saved, const TourBoardFacts& board) {
  const std::vector<TourStep>& steps = TourSteps();
  // An index equal to the list's size, as stored when the tour completes, also counts as out of
  // range.
  if (saved < 0 || static_cast<std::size_t>(saved) >= steps.size()) return 0;
  std::size_t at = static_cast<std::size_t>(saved);
  // With a pair present the merge can go ahead, and without a free cell a box tap could not help,
  // so in both cases the saved step stands.
  if (steps[at].kind != TourKind::Merge || board.pair || !board.freeCell) return at;
  // Back over the steps before it to the first box tap of the run of box taps before the merge.
  std::size_t i = at;
  while (i > 0 && steps[i - 1].kind != TourKind::TouchBox) --i;
  // No box tap comes before this merge. Otherwise, for merge_3 (11), i stops at 10 after
  // touch_box_4, then runs back over both taps to touch_box_3 (8).
  if (i == 0) return at;
  while (i > 0 && steps[i - 1].kind == TourKind::TouchBox) --i;
  return i;
}

std::string_view TourWaitsFor(TourKind kind) {
  switch (kind) {
    case TourKind::Message: return "tap";
    case TourKind::TouchBox: return "box_button";
    case TourKind::Merge: return "merge";
    case TourKind::Earning: return "track_drop";
    case TourKind::TouchItemBack: return "call_back";
    case TourKind::UpgradeItems: return "shop_upgrade";
    case TourKind::SpeedUp: return "speed_up_buy";
  }
  return "";
}
