/*
 * Runs the guided tour and the single idle hints through one state machine, ticked by Update. A
 * tour step is chosen, waits out an opening delay, then runs: StartStep locks input and notes a
 * baseline, Aim points the hand, and RunStep watches the board, the taps and the posted signals
 * until the step is done. EndStep undoes the hand, message and locks, then moves the tour to its
 * next index or frees the manager after a hint. A hint uses the same step code without locks and
 * starts directly at the opening delay.
 */
#include "game/missions/TutorialManager.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/testing/Targets.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/hud/HudSpace.h"
#include "game/app/hud/UIGameManager.h"
#include "game/app/shell/AnalyticsManagerExtension.h"
#include "game/app/shell/ApplicationManager.h"
#include "game/app/shell/LoadingManager.h"
#include "game/app/sound/SoundManagerExtension.h"
#include "game/board/GameManager.h"
#include "game/board/NodeComponent.h"
#include "game/content/GameConfig.h"
#include "game/core/ActionManagerExtension.h"
#include "game/core/PlayerData.h"
#include "game/core/Prefs.h"
#include "game/economy/ShopManager.h"
#include "game/rewards/SpeedUpManager.h"
#include "game/track/GameMovingManager.h"
#include "game/track/TrackBases.h"

namespace {

using TutorialId = TutorialEnums::TutorialId;
using ActionID = ActionEnums::ActionID;

constexpr float kOpening = 0.5f;
constexpr float kTouchItemBackWait = 4.0f;
constexpr float kMessageTapDelay = 0.5f;
constexpr float kBoxOpenDelay = 0.25f;
constexpr float kPanelCheck = 0.1f;
constexpr float kHandMoveSeconds = 1.0f;
constexpr float kPressLift = 28.0f;  // reference pixels

struct Cell {
  int x = -1, y = -1;
};

// "cell:X,Y" into a reused buffer (the hand is aimed every frame: no allocation once it has run).
std::string_view CellName(std::string& out, Cell c) {
  out.assign("cell:");
  out += std::to_string(c.x);
  out += ',';
  out += std::to_string(c.y);
  return out;
}

// What the tour asks of the board, from its grid as it is.
struct BoardView {
  const GameManager* board = GameManager::Instance();

  template <class F>
  void Each(F&& f) const {
    // Without a board nothing is visited, so the searches below come back empty and the counts 0.
    // Cells go row by row, so "first" means the lowest y, then the lowest x.
    if (!board) return;
    for (int y = 0; y < board->_Row; ++y)
      for (int x = 0; x < board->_Column; ++x)
        if (board->IsInPlay(x, y))
          if (const NodeComponent* n = board->GetNodeInGrid(x, y)) f(Cell{x, y}, *n);
  }
  static bool Resting(const NodeComponent& n) { return n.IsUnbox() && !n.IsBusy(); }
  int Cats() const {
    int count = 0;
    // Busy cats count too, so sending a cat out to run does not change this number; a merge does,
    // as two cats become one.
    Each([&](Cell, const NodeComponent& n) { count += n.IsUnbox() ? 1 : 0; });
    return count;
  }
  std::optional<std::pair<Cell, Cell>> Pair() const {
    std::optional<std::pair<Cell, Cell>> found;
    Each([&](Cell a, const NodeComponent& na) {
      // Each cannot stop early, so once a pair is found the remaining visits return at once. The
      // address comparison below keeps a cat from pairing with itself.
      if (found || !Resting(na)) return;
      Each([&](Cell b, const NodeComponent& nb) {
        if (!found && Resting(nb) && &na != &nb && na.GetLevel() == nb.GetLevel()) found = std::make_pair(a, b);
      });
    });
    return found;
  }
  std::optional<Cell> FirstWhere(bool busy) const {
    std::optional<Cell> found;
    Each([&](Cell c, const NodeComponent& n) {
      if (!found && n.IsUnbox() && n.IsBusy() == busy) found = c;
    });
    return found;
  }
  // The resting cat that earns most on the track.
  std::optional<Cell> Best() const {
    std::optional<Cell> found;
    // Starting at -1 lets a level 0 cat be chosen. The strict comparison keeps the first of
    // equals: with levels 2, 5, 5 the hand goes to the first 5.
    int level = -1;
    Each([&](Cell c, const NodeComponent& n) {
      if (Resting(n) && n.GetLevel() > level) {
        level = n.GetLevel();
        found = c;
      }
    });
    return found;
  }
  bool BaseFree() const {
    const TrackBases* bases = TrackBases::Instance();
    return bases && !bases->IsMaxBaseActive();
  }
  TourBoardFacts Facts() const {
    TourBoardFacts f;
    f.pair = Pair().has_value();
    f.freeCell = board && board->IsFreeIndexGrid();
    f.freeCat = BaseFree() && FirstWhere(false).has_value();
    f.busyCat = FirstWhere(true).has_value();
    f.moving = Runners() > 0;
    return f;
  }
  static int Runners() {
    const GameMovingManager* m = GameMovingManager::Instance();
    return m ? m->Count() : 0;
  }
};

std::optional<engine::Vec2> TargetAt(std::string_view name) { return engine::Targets::Resolve(name); }

// A dialog, or the loading screen still over the game.
bool DialogOpen() {
  const ApplicationManager* app = ApplicationManager::Instance();
  const LoadingManager* loading = LoadingManager::Instance();
  return (app && app->IsDialogEnable) || (loading && loading->IsLoading());
}

}  // namespace

bool TutorialManager::IsTutorialCompleted(TutorialId id) { return PlayerData::IsTutorialCompleted(id); }

void TutorialManager::ExecuteTutorial(TutorialId id) {
  // Asking again for the tutorial already running must not restart it.
  if (id == _TutorialId) return;
  if (id == TutorialId::HowToPlayGame) {
    if (!tour_allowed || IsTutorialCompleted(id)) return;
    // Has to come before _TutorialId changes: EndStep would otherwise take the hint for a tour
    // step and count index_ up.
    if (_TutorialId != TutorialId::None) EndStep();  // a hint gives way to the tour
    _TutorialId = id;
    const int saved = Prefs::GetInt(kStepKey, 0);
    // Boxes a kill left closed are opened first, so that a pair in them counts.
    if (GameManager* board = GameManager::Instance(); board && saved > 0) board->ForceUnlockAllBoxes();
    index_ = TourResumeStep(saved, BoardView{}.Facts());
    resumed_ = saved > 0;
    phase_ = Phase::Choose;
    return;
  }
  // A hint gives way to whatever is already running; it is dropped, not queued.
  if (_TutorialId != TutorialId::None) return;
  TourKind kind;
  switch (id) {
    case TutorialId::HowToTouchBox: kind = TourKind::TouchBox; break;
    case TutorialId::HowToMerge: kind = TourKind::Merge; break;
    case TutorialId::HowToEarningCoins: kind = TourKind::Earning; break;
    case TutorialId::HowToSpeedUp: kind = TourKind::SpeedUp; break;
    default: return;  // no steps
  }
  // The id alone fixes the kind of a hint, so there is no list to choose from and the Choose phase
  // is passed over.
  _TutorialId = id;
  kind_ = kind;
  locked_ = false;
  phase_ = Phase::Opening;
  timer_ = 0;
}

void TutorialManager::PostCompletedTutorial(TutorialId id, bool fromBoard) {
  // Signals count only for the running tour. A merge step needs one sent with fromBoard, while a
  // box step accepts either sort.
  if (id != _TutorialId || id != TutorialId::HowToPlayGame) return;
  IsPostCompleted = true;
  if (fromBoard) board_signal_ = true;
}

void TutorialManager::PostTapAnyWhere() {
  // A touch also restarts the idle time that leads to the next hint.
  _TimeRecall = 0;
  IsTapAnyWhere = true;
}

const TourStep* TutorialManager::currentStep() const {
  if (!tourRunning() || index_ >= TourSteps().size()) return nullptr;
  return &TourSteps()[index_];
}

bool TutorialManager::handShown() const {
  const engine::ui::RectTransform* h = _TransformHand.Get();
  return h && h->gameObject().activeSelf();
}

bool TutorialManager::messageShown() const {
  const engine::ui::RectTransform* m = _TransformBoardMessage.Get();
  return m && m->gameObject().activeSelf();
}

// ---- locks ----

void TutorialManager::Lock(bool ui, bool game, bool box) {
  // True means allowed in all three arguments. Lock(false, false, true), for example, leaves just
  // the box button usable, through the HUD's _IsReady.
  ActionManagerExtension::PostActionEvent(this, ActionID::SetStateInteractUI, ui);
  ActionManagerExtension::PostActionEvent(this, ActionID::SetStateInteractGame, game);
  if (UIGameManager* hud = UIGameManager::Instance()) hud->_IsReady = box;
  lock_posted_ = true;
}

void TutorialManager::Unlock() {
  // EndStep calls this for hints and opened-panel steps as well, which lock nothing; the flag
  // keeps them from posting unlock events they have no lock for.
  if (!lock_posted_) return;
  lock_posted_ = false;
  ActionManagerExtension::PostActionEvent(this, ActionID::SetStateInteractUI, true);
  ActionManagerExtension::PostActionEvent(this, ActionID::SetStateInteractGame, true);
  if (UIGameManager* hud = UIGameManager::Instance()) hud->_IsReady = true;
}

// ---- hand and message ----

void TutorialManager::PlaceHand(engine::Vec2 tip) {
  hand_at_ = tip;
  if (engine::ui::RectTransform* h = _TransformHand.Get()) {
    // The fingertip, not the picture's centre, has to sit on the target. Reference y runs down and
    // anchored y up, hence the sign: a tip at (500, 300) with hand_tip (-40, -60) gives centre
    // (540, 360), anchored at (540, -360).
    const engine::Vec2 centre = tip - hand_tip + press_offset_;
    h->SetAnchoredPosition({centre.x, -centre.y});
  }
}

void TutorialManager::HandPress(engine::Vec2 at, std::string_view target) {
  if (engine::ui::RectTransform* h = _TransformHand.Get()) h->gameObject().SetActive(true);
  hand_moving_ = false;
  if (hand_target_ != target) hand_target_.assign(target);
  PlaceHand(at);
}

void TutorialManager::HandMoving(engine::Vec2 from, engine::Vec2 to, std::string_view target) {
  if (engine::ui::RectTransform* h = _TransformHand.Get()) h->gameObject().SetActive(true);
  // Aim calls this every frame, so the clock restarts only when the motion begins; a reset on each
  // call would hold the hand at its start. The hand itself is placed by the next Update.
  if (!hand_moving_) hand_time_ = 0;
  hand_moving_ = true;
  hand_from_ = from;
  hand_to_ = to;
  if (hand_target_ != target) hand_target_.assign(target);
}

void TutorialManager::HideHand() {
  if (engine::ui::RectTransform* h = _TransformHand.Get()) h->gameObject().SetActive(false);
  hand_moving_ = false;
  hand_target_.clear();
}

void TutorialManager::ShowMessage(const std::string& text) {
  if (engine::ui::RectTransform* m = _TransformBoardMessage.Get()) m->gameObject().SetActive(true);
  if (engine::ui::Text* t = _TextMessageDisplay.Get()) t->SetText(text);
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::ItemTouchTalk);
}

void TutorialManager::HideMessage() {
  if (engine::ui::RectTransform* m = _TransformBoardMessage.Get()) m->gameObject().SetActive(false);
  if (engine::ui::Text* t = _TextMessageDisplay.Get()) t->SetText("");
}

// Looks its targets up afresh on each call, so the hand follows the board as it changes. False
// means that a cat, a base or a named target is missing; most callers then end the step.
bool TutorialManager::Aim(TourKind kind) {
  const BoardView view;
  switch (kind) {
    case TourKind::TouchBox: {
      const auto at = TargetAt("button:GetReward");
      if (!at) return false;
      HandPress(*at, "button:GetReward");
      return true;
    }
    case TourKind::Merge: {
      const auto pair = view.Pair();
      if (!pair) return false;
      const auto a = TargetAt(CellName(name_a_, pair->first)), b = TargetAt(CellName(name_b_, pair->second));
      if (!a || !b) return false;
      // Joins both names for hand_target_, as in "cell:1,2>cell:3,2". It must follow the lookups,
      // which need the plain cell name; the next CellName call overwrites the result.
      name_a_ += '>';
      name_a_ += name_b_;
      HandMoving(*a, *b, name_a_);
      return true;
    }
    case TourKind::Earning: {
      const auto cat = view.Best();
      if (!cat || !view.BaseFree()) return false;
      const auto a = TargetAt(CellName(name_a_, *cat));
      const TrackBases* bases = TrackBases::Instance();
      if (!a || !bases) return false;
      name_a_ += ">track";
      HandMoving(*a, HudSpace::WorldToReference(bases->GetPositionStartLine()), name_a_);
      return true;
    }
    case TourKind::TouchItemBack: {
      const auto cat = view.FirstWhere(true);
      const auto at = cat ? TargetAt(CellName(name_a_, *cat)) : std::nullopt;
      if (!at) return false;
      HandPress(*at, name_a_);
      return true;
    }
    case TourKind::UpgradeItems:
    case TourKind::SpeedUp: {
      const bool upgrade = kind == TourKind::UpgradeItems;
      // Stage 0 points at the button that opens the panel, later stages at the buy button inside
      // it.
      const std::string_view name = sub_ == 0 ? (upgrade ? "button:OpenKittyShop" : "button:OpenSpeedUp")
                                         : (upgrade ? "button:InteractUpgradeCats" : "button:BuySpeedUpDiamonds");
      const auto at = TargetAt(name);
      if (!at) return false;
      HandPress(*at, name);
      return true;
    }
    case TourKind::Message:
      return true;
  }
  return false;
}

// ---- steps ----

void TutorialManager::StartStep(bool locked) {
  locked_ = locked;
  // Clears signals and taps left from earlier, which could otherwise finish this step before the
  // player has done anything.
  IsPostCompleted = false;
  board_signal_ = false;
  IsTapAnyWhere = false;
  sub_ = 0;
  timer_ = 0;
  const BoardView view;
  switch (kind_) {
    case TourKind::Message:
      Lock(false, false, false);
      // Only tour steps have this kind, since no hint maps to Message, so index_ is the right key
      // here.
      ShowMessage(*TourSteps()[index_].texts[0]);
      return;
    case TourKind::TouchBox:
      if (locked_) Lock(false, false, true);
      break;
    case TourKind::Merge:
      if (GameManager* board = GameManager::Instance()) board->ForceUnlockAllBoxes();
      // Taken after the boxes are opened. With two cats and one closed box the baseline is 3, and
      // a merge leaves 2, which is below it; counted before opening, it would be 2 and the merge
      // would go unnoticed.
      baseline_ = view.Cats();
      if (locked_) Lock(false, true, false);
      break;
    case TourKind::Earning:
    case TourKind::TouchItemBack:
      if (GameManager* board = GameManager::Instance()) board->ForceUnlockAllBoxes();
      // Shared by two opposite tests: an earning step waits for the count to rise above this, a
      // call-back step for it to fall below.
      baseline_ = BoardView::Runners();
      if (locked_) Lock(false, true, false);
      break;
    case TourKind::UpgradeItems:
    case TourKind::SpeedUp:
      break;  // the panels are opened by the player: nothing is locked
  }
  // With nothing to point at, the step ends at once and its lock is lifted, so the player is not
  // left waiting on a missing target.
  if (!Aim(kind_)) EndStep();
}

void TutorialManager::EndStep() {
  HideHand();
  HideMessage();
  Unlock();
  phase_ = Phase::Choose;
  if (tourRunning()) {
    ++index_;
  } else {
    _TutorialId = TutorialId::None;
  }
}

void TutorialManager::Complete() {
  HideHand();
  HideMessage();
  Unlock();
  // The interface already speaks the device's language or the one the player chose: it stays.
  {
    // The completed flag and the final index are written in one batch, which closes with this
    // block. The index is the list's size, 19 with the present steps.
    Prefs::Batch batch;
    PlayerData::SaveTutorial(TutorialId::HowToPlayGame, true);
    Prefs::SetInt(kStepKey, static_cast<int>(TourSteps().size()));
  }
  AnalyticsManagerExtension::RecordCompletedTutorial(TutorialId::HowToPlayGame);
  _TutorialId = TutorialId::None;
  // The first hint after the tour then waits a full interval.
  _TimeRecall = 0;
}

void TutorialManager::RunStep(float dt) {
  const BoardView view;
  timer_ += dt;
  // Copied and cleared, so one touch counts for one frame only. A touch that comes too early for a
  // message is used up, not kept for later.
  const bool tap = IsTapAnyWhere;
  IsTapAnyWhere = false;
  switch (kind_) {
    case TourKind::Message: {
      const auto& texts = TourSteps()[index_].texts;
      if (!tap || timer_ < kMessageTapDelay) return;
      ++sub_;
      // The size test must come first: the welcome message fills all four slots, so sub_ reaches
      // 4, where there is no entry to read. Shorter messages stop at their first null.
      if (sub_ >= static_cast<int>(texts.size()) || !texts[sub_]) {
        EndStep();
        return;
      }
      timer_ = 0;
      ShowMessage(*texts[sub_]);
      return;
    }
    case TourKind::TouchBox:
      if (locked_) {
        // Two stages: the posted signal hides the hand and restarts the timer, then the boxes are
        // opened a quarter of a second later and the step ends.
        if (sub_ == 0 && IsPostCompleted) {
          sub_ = 1;
          timer_ = 0;
          HideHand();
        }
        if (sub_ == 1 && timer_ >= kBoxOpenDelay) {
          if (GameManager* board = GameManager::Instance()) board->ForceUnlockAllBoxes();
          EndStep();
          return;
        }
        // A board that filled up can take no box: the step cannot be done.
        if (sub_ == 0 && !(view.board && view.board->IsFreeIndexGrid())) EndStep();
        else if (sub_ == 0) Aim(kind_);
        return;
      }
      break;
    case TourKind::Merge:
      // Needs both the board's signal and a smaller count, so neither a signal without a merge nor
      // a cat gone for another reason finishes the step.
      if (locked_ && board_signal_ && view.Cats() < baseline_) {
        EndStep();
        return;
      }
      if (!Aim(kind_)) {
        EndStep();
        return;
      }
      break;
    case TourKind::Earning:
      if (locked_ && BoardView::Runners() > baseline_) {
        EndStep();
        return;
      }
      if (!Aim(kind_)) {
        EndStep();
        return;
      }
      break;
    case TourKind::TouchItemBack:
      if (locked_ && BoardView::Runners() < baseline_) {
        EndStep();
        return;
      }
      if (!Aim(kind_)) {
        EndStep();
        return;
      }
      break;
    case TourKind::UpgradeItems:
    case TourKind::SpeedUp: {
      const bool upgrade = kind_ == TourKind::UpgradeItems;
      if (sub_ == 0) {
        if (!Aim(kind_)) {
          EndStep();
          return;
        }
        // Any touch counts here, on the button or elsewhere; the next stage finds out whether it
        // opened the panel.
        if (!tap) return;
        sub_ = 1;
        timer_ = 0;
        HideHand();
        return;
      }
      if (sub_ == 1) {
        // Gives the panel time to open before its flag is read. A touch that missed the button
        // leaves the flag false and ends the step.
        if (timer_ < kPanelCheck) return;
        const bool open = upgrade ? ShopManager::IsEnabledItemShop : SpeedUpManager::IsEnabled;
        if (!open) {
          EndStep();
          return;
        }
        // Enough to press the button the hand shows (not saved: spent at once or given back).
        if (upgrade && PlayerData::CoinUnit == 0 && PlayerData::Coins < 1000.0) {
          PlayerData::Coins += 1000.0;
          ActionManagerExtension::PostActionEvent(this, ActionID::RefreshUICoins);
        }
        if (!upgrade && PlayerData::Diamonds < GameConfig::_DiamondBuySpeedUp) {
          // Adds the whole price rather than the shortfall, which covers the cost from any balance
          // of 0 or more: with a price of 50, a balance of 20 becomes 70.
          PlayerData::Diamonds += GameConfig::_DiamondBuySpeedUp;
          ActionManagerExtension::PostActionEvent(this, ActionID::RefreshUIDiamonds);
        }
        sub_ = 2;
        return;
      }
      // Ends on the next touch or when the button can no longer be found, such as after the panel
      // closes. Whether anything was bought is not checked.
      if (!Aim(kind_) || tap) EndStep();
      return;
    }
  }
  // Unlocked (a hint): any touch dismisses it.
  if (!locked_ && tap && timer_ >= 0.3f) EndStep();
}

void TutorialManager::RunHint(float dt) {
  if (!IsAutoTutorials || !PlayerData::IsTutorialCompleted(TutorialId::HowToPlayGame)) return;
  if (_TutorialId != TutorialId::None) return;
  _TimeRecall += dt;
  if (_TimeRecall < _TimeForRecallBack) return;
  // Reset before the dialog test, so a hint held back by a dialog waits a whole interval again
  // instead of appearing as soon as it closes.
  _TimeRecall = 0;
  if (DialogOpen()) return;
  switch (engine::LookRandom::Range(0, 4)) {
    case 0: ExecuteTutorial(TutorialId::HowToTouchBox); break;
    case 1: ExecuteTutorial(TutorialId::HowToMerge); break;
    case 2: ExecuteTutorial(TutorialId::HowToEarningCoins); break;
    default: break;  // the spin hint shows nothing
  }
}

void TutorialManager::Update() {
  const float dt = engine::Time::deltaTime();
  if (engine::Input::GetPointerDown()) PostTapAnyWhere();
  // Wraps within one second: 0.98 plus a frame of 0.05 gives 0.03. The moving hand then starts its
  // path again and the pressing hand its next lift.
  hand_time_ = std::fmod(hand_time_ + dt, kHandMoveSeconds);
  if (hand_moving_) {
    press_offset_ = {0, 0};
    PlaceHand(hand_from_ + (hand_to_ - hand_from_) * (hand_time_ / kHandMoveSeconds));
  } else if (handShown()) {
    // The press: the hand lifts off its target and comes back down once a second.
    press_offset_ = {0, -kPressLift * std::abs(std::sin(hand_time_ / kHandMoveSeconds * 3.14159265f))};
    // The lift lives in press_offset_ and hand_at_ stays the bare target, so it does not add up
    // from frame to frame. It peaks at 28 pixels half a second in, negative because y runs down.
    PlaceHand(hand_at_);
  }
  if (_TutorialId == TutorialId::None) {
    RunHint(dt);
    return;
  }
  if (tourRunning() && phase_ == Phase::Choose) {
    // One reading serves the whole skip, since passing over a step leaves the board as it was.
    const TourBoardFacts facts = BoardView{}.Facts();
    while (index_ < TourSteps().size() && !TourStepRuns(index_, facts)) ++index_;
    if (index_ >= TourSteps().size()) {
      Complete();
      return;
    }
    // Saved before the step runs, so a restart in the middle of it comes back to this step and not
    // the one after.
    Prefs::SetInt(kStepKey, static_cast<int>(index_));
    kind_ = TourSteps()[index_].kind;
    phase_ = Phase::Opening;
    timer_ = 0;
  }
  if (phase_ == Phase::Opening) {
    if (DialogOpen()) return;  // a dialog delays a step, never cancels it
    timer_ += dt;
    // Half a second for most steps, 4.5 for the tour's call-back step.
    const float wait = kOpening + (kind_ == TourKind::TouchItemBack && tourRunning() ? kTouchItemBackWait : 0.0f);
    if (timer_ < wait) return;
    // The board may have changed during the wait, so the step is tested again and passed over if
    // it no longer fits.
    if (tourRunning() && !TourStepRuns(index_, BoardView{}.Facts())) {
      EndStep();
      return;
    }
    phase_ = Phase::Running;
    IsTapAnyWhere = false;
    StartStep(tourRunning());
    return;
  }
  if (phase_ == Phase::Running) RunStep(dt);
}

void TutorialManager::OnDestroy() {
  IsAutoTutorials = false;
  // Destroyed in the middle of a step, the manager would otherwise leave the interface and the
  // board locked with nothing left to release them.
  Unlock();
  Singleton::OnDestroy();
}
