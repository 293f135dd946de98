#pragma once
// The diamond dialog: the free pack pays its diamonds for a watched video, then stays locked for
// 120 s with its countdown. The lock counts from the saved instant, so it survives restarts; a
// clock moved back never makes it longer, one moved on never below zero.
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Scheduler.h"
#include "game/app/shell/IDialog.h"
#include "game/core/Singleton.h"
#include "game/rewards/UIDiamondManager.h"

class DiamondManager : public Singleton<DiamondManager>, public IDialog {
 public:
  engine::Handle<UIDiamondManager> _UiDiamondManager;
  int _TimeForWaiting = 0;
  bool IsUpdate = false;
  bool _IsReadyUpdate = false;
  bool IsEnable = false;

  void EnableHud() override;
  void DisableHud() override;
  void RefreshTime();
  void InteractClose();

  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  engine::Routine IUpdate();
};
