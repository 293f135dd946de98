#pragma once
// The guided tour on a new game and the idle hints after it. A step opens once no dialog is up,
// locks what the player must leave alone, points the hand at its target (found each frame from
// the live layout, so it follows the window) and waits until the game shows the step done; a
// step whose target is gone ends, so nothing can hold the player in a step that cannot be done.
// The step reached is saved as it starts: a restart resumes there (TourResumeStep).
#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/core/Singleton.h"
#include "game/core/TutorialEnums.h"
#include "game/missions/TourSteps.h"

namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

class TutorialManager : public Singleton<TutorialManager> {
 public:
  using TutorialId = TutorialEnums::TutorialId;

  // Authored (set by the builder).
  engine::Handle<engine::ui::RectTransform> _TransformHand;
  engine::Handle<engine::ui::RectTransform> _TransformBoardMessage;  // the dimmed board with the panel
  engine::Handle<engine::ui::Text> _TextMessageDisplay;
  engine::Vec2 hand_tip{0, 0};  // reference pixels from the hand picture's centre to its fingertip
  bool IsAutoTutorials = true;
  float _TimeForRecallBack = 20;
  bool tour_allowed = true;  // off: a fresh game does not start the tour (scripts)

  // ---- the tour's operations ----
  void ExecuteTutorial(TutorialId id);
  static bool IsTutorialCompleted(TutorialId id);
  // `fromBoard`: the signal came from the board (a merge, a drop on the track, a call back, a
  // tap on a cat); otherwise from the HUD (a box, a panel opened).
  void PostCompletedTutorial(TutorialId id, bool fromBoard);
  void PostTapAnyWhere();

  // ---- state ----
  TutorialId running() const { return _TutorialId; }
  bool tourRunning() const { return _TutorialId == TutorialId::HowToPlayGame; }
  // The step running (or waiting to open), and whether its hand shows.
  const TourStep* currentStep() const;
  std::size_t stepIndex() const { return index_; }
  bool handShown() const;
  engine::Vec2 handAt() const { return hand_at_; }  // fingertip, reference pixels
  const std::string& handTarget() const { return hand_target_; }
  bool messageShown() const;
  static constexpr const char* kStepKey = "TutorialStep";

  void Update() override;
  void OnDestroy() override;

 private:
  enum class Phase { Choose, Opening, Running };
  void StartStep(bool locked);
  void Lock(bool ui, bool game, bool box);
  void Unlock();
  void EndStep();
  void Complete();
  void RunStep(float dt);
  void RunHint(float dt);
  // Hand helpers: in reference pixels of the fingertip.
  void HandPress(engine::Vec2 at, std::string_view target);
  void HandMoving(engine::Vec2 from, engine::Vec2 to, std::string_view target);
  void HideHand();
  void ShowMessage(const std::string& text);
  void HideMessage();
  void PlaceHand(engine::Vec2 tip);
  // Re-aims the hand at the step's target from the live board and HUD; false once it is gone.
  bool Aim(TourKind kind);

  TutorialId _TutorialId = TutorialId::None;
  bool IsPostCompleted = false;
  bool board_signal_ = false;
  bool IsTapAnyWhere = false;
  float _TimeRecall = 0;

  Phase phase_ = Phase::Choose;
  std::size_t index_ = 0;
  TourKind kind_ = TourKind::Message;
  bool locked_ = false;
  bool lock_posted_ = false;
  float timer_ = 0;
  int sub_ = 0;        // message text / the two presses of the panel steps
  int baseline_ = 0;   // cats or runners when the step began
  bool resumed_ = false;
  bool hand_moving_ = false;
  engine::Vec2 hand_from_{}, hand_to_{}, hand_at_{}, press_offset_{};
  float hand_time_ = 0;
  std::string hand_target_, name_a_, name_b_;
};
