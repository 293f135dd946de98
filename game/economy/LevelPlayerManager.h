#pragma once
// The level-up dialog: it waits until no other dialog is open, shows the reward of the level
// just reached with a short show (the board grows, the old level pops up large, spins and
// shrinks into the new one), and pays the reward once: coins and diamonds are credited and saved
// with the claim, then fly from the world origin to their counters. A watched video doubles the
// coins, never the diamonds. Neither button acts while the show runs.
//
// Beyond the bare rules: a level reached while the dialog is busy (its show running, or open
// and waiting for a tap) is kept and shown after it instead of being lost; another dialog that
// closes this one before its reward is paid leaves the level to come back once that dialog has
// closed; a level's reward is paid at most once, whatever a late video completion does; and a
// reward not claimed before the game ended (killed, quit) is offered at the next start.
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Scheduler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/shell/IDialog.h"
#include "game/economy/SpinClip.h"
#include "game/content/RewardLevelup.h"
#include "game/core/Singleton.h"

class FxLoop;

class LevelPlayerManager : public Singleton<LevelPlayerManager>, public IDialog {
 public:
  using RectHandle = engine::Handle<engine::ui::RectTransform>;
  using TextHandle = engine::Handle<engine::ui::Text>;

  // Timings of the show, in seconds.
  static constexpr float kGrowSeconds = 0.2f;
  static constexpr float kBoardPause = 0.5f;
  // The pop stays on the card: with the ease's overshoot (about a tenth) the star keeps clear of the
  // title ribbon above and of "Here's your reward!" below.
  static constexpr float kNumberPopScale = 1.25f;

  // ---- widgets (set by the builder) ----
  RectHandle transform_hub;  // the whole dialog (backdrop included)
  RectHandle transform_board, transform_double_reward, transform_close_reward;
  RectHandle transform_number;  // the node that pops, spins and shrinks (star and number)
  TextHandle text_level;
  engine::Handle<SpinClip> animation_rotation_level;
  engine::Handle<FxLoop> rays;  // turning behind the number while the dialog is open
  TextHandle reward_text_diamonds, reward_text_coins;
  TextHandle label_level_up, label_reward, label_reward_double, label_claim;

  bool is_animation_level = false;
  RewardLevelup::RewardLevelUpProperty RewardLevelUpProperty;

  // Starts the dialog for `level` (see above for a busy dialog).
  void Init(int level);
  void InitReward(int level);
  void EnableHud() override;
  // Closes the dialog; does nothing while it is closed.
  void DisableHud() override;

  // The buttons.
  void InteractClose();
  void InteractDoubleReward();
  void OnWatchAdsCompleted();
  void OnGetReward(int times);

  bool IsOpen() const;
  // Started and waiting for another dialog to close.
  bool IsWaiting() const { return waiting_; }
  int level() const { return level_; }
  int queuedLevels() const { return static_cast<int>(queued_.size()); }

  void Awake() override;
  // Offers the rewards the save still owes (see PlayerData::LevelRewardClaimed).
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine Show();
  void Start(int level);
  void StartNextQueued();
  void Queue(int level, bool front);
  bool OtherDialogOpen() const;
  static bool Loading();
  // Credits the level's reward (doubled or not) with its claim, then flies it.
  void Pay(int times);

  int level_ = 0;
  bool paid_ = true;
  bool waiting_ = false;
  std::vector<int> queued_;
  engine::RoutineHandle show_;
  std::string text_scratch_;
};
