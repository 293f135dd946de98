#pragma once
// The speed-up boost: grants of 150 s by diamonds or a watched video (and by the wheel and
// missions through AddSpeedUP), banked up to 480 s, counted down once a second of play. While it
// runs every runner goes faster (ActionID.SpeedUp) and the HUD plays its effect; what is left is
// counted on across restarts, kills and trips to the background (BoostClock.h).
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "game/app/shell/IAdsManager.h"
#include "game/app/shell/IDialog.h"
#include "game/core/EventPayload.h"
#include "game/core/Singleton.h"
#include "game/core/BoostClock.h"
#include "game/rewards/UISpeedUpManager.h"

class SpeedUpManager : public Singleton<SpeedUpManager>, public IDialog {
 public:
  SpeedUpManager();

  engine::Handle<UISpeedUpManager> _UiSpeedUpManager;  // set by the builder before the manager wakes
  bool IsReadyToUse = false;
  bool IsUpdate = false;
  bool IsDisplaySpeedUp = false;
  // The speed-up dialog is open (the tour reads it).
  static inline bool IsEnabled = false;

  // The one way speed-up time is granted.
  void AddSpeedUP(int quantity);
  void FreeSpeedUp();
  void BuySpeedUpDiamonds();
  // More than one second left.
  static bool IsEnableSpeedUp();
  int currentTime() const { return countdown_.current(); }

  void EnableHud() override;
  void DisableHud() override;
  bool IsOpen() const;
  engine::Vec3 GetPositionSpeedUpWithDiamonds() const;

  void RegisterSpeedUpHub(const EventCallback& handler);
  void UnRegisterSpeedUpHub(const EventCallback& handler);
  void RegisterSpeedUpTime(const EventCallback& handler);
  void UnRegisterSpeedUpTime(const EventCallback& handler);

  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  engine::Routine IUpdate();
  // Tells the runners, the earnings and the badge whether the boost runs now.
  void PostState();
  void UpdateTimeProcess();

  BoostCountdown countdown_;
  IAdsManager::Callback on_video_completed_;
};
