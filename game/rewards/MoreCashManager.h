#pragma once
// Two timed earning multipliers. More cash: a watched video triples every earning for 30 minutes
// (the video button works while less than 15 minutes are left); counted down once a second of
// play and counted on across restarts, kills and trips to the background (BoostClock.h). The X5
// reward: seconds granted by the wheel and missions (GameActionManager::SetMultiRewardCoins),
// whose end this manager watches. Both set the multipliers the earning chain reads (Contains).
#include <string>

#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Scheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/shell/IAdsManager.h"
#include "game/app/shell/IDialog.h"
#include "game/core/EventPayload.h"
#include "game/core/Singleton.h"
#include "game/core/BoostClock.h"
#include "game/rewards/BoostSignal.h"

class MoreCashManager : public Singleton<MoreCashManager>, public IDialog {
 public:
  static constexpr int kWatchBelow = 900;  // the video button works below this many seconds left
  static constexpr int kProfitFactor = 3;

  MoreCashManager();

  // Widgets (set by the builder before the manager wakes; each may be missing).
  engine::Handle<engine::ui::RectTransform> transform_hub;
  engine::Handle<engine::ui::Text> text_time_duration, text_watch_ads, label_get_profit, label_title, label_description;
  engine::Handle<engine::ui::Image> time_process_bar;
  engine::Handle<engine::ui::Button> button_watch_ads;

  bool IsUpdate = false;
  bool IsReadyToUse = false;
  bool IsEnable = false;
  BoostSignal HandleStateTimeHub;   // bool: a countdown runs
  BoostSignal HandleStateTimeText;  // string: the time left

  void AddMoreCashTime(int value);
  static bool IsEnableMoreCash();
  int currentTime() const { return countdown_.current(); }

  void EnableHud() override;
  void DisableHud() override;
  void InteractWatchAds();
  void InteractClose();
  // A tap on the switched-off video button: the refusal sound and why (enough time banked).
  void RefuseWatchAds();

  void RegisterMoreCashHub(const EventCallback& h) { HandleStateTimeHub.Add(h); }
  void RegisterMoreCashTime(const EventCallback& h) { HandleStateTimeText.Add(h); }
  void UnRegisterMoreCashHub(const EventCallback& h) { HandleStateTimeHub.Remove(h); }
  void UnRegisterMoreCashTime(const EventCallback& h) { HandleStateTimeText.Remove(h); }

  static void RefreshMoreCashValue();
  void RefreshWatchAds();
  void RefreshLanguage();
  void UpdateProcessTime();
  void EnableTimeProcess() { HandleStateTimeHub.Raise(true); }
  void DisableTimeProcess() { HandleStateTimeHub.Raise(false); }

  // Re-evaluates the X5 time: keeps its multiplier and effect on and its end scheduled while time
  // is left, ends it otherwise. Runs at start-up and on return from the background too, so that a
  // restart neither drops banked X5 time nor keeps a spent one.
  void RefreshMultiRewardCoins();
  bool multiRewardPending() const { return handle_multi_reward_coins.IsRunning(); }

  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  engine::Routine IUpdate();
  engine::Routine EndMultiRewardCoins(float seconds);
  void PostState();

  BoostCountdown countdown_;
  engine::RoutineHandle handle_multi_reward_coins;
  IAdsManager::Callback on_video_completed_;
  std::string text_;
};
