#pragma once
// The lucky wheel: up to 3 turns, one back every 600 s counted from the saved stamp; a turn is
// spent by a watched video (then spin) or 2 diamonds. The spin draws a segment by weight, saves
// the spent turn and the drawn segment in one commit before the wheel turns, and the tap on the
// reward card pays it and clears it in one commit: a kill between the two offers the reward again
// at the next start. Boxes won with the board full wait, saved, for free cells.
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "game/app/shell/IAdsManager.h"
#include "game/app/shell/IDialog.h"
#include "game/content/WheelLuckyData.h"
#include "game/core/Singleton.h"
#include "game/rewards/UIWheelLucky.h"

class WheelLuckyManager : public Singleton<WheelLuckyManager>, public IDialog {
 public:
  using RewardId = RewardEnums::RewardId;

  engine::Handle<UIWheelLucky> _UiWheelLucky;  // set by the builder before the manager wakes
  WheelLuckyData _WheelLuckyData;
  bool IsReadyToGetReward = false;
  bool IsBusy = false;
  bool IsUpdate = false;
  bool IsEnable = false;
  RewardId _RewardId = RewardId::Diamonds;
  int _RewardIndex = -1;  // the segment drawn
  int _TimeForWaiting = 0;

  void EnableWheelLuckyManager();
  void DisableWheelLuckyManager();
  void EnableHud() override { EnableWheelLuckyManager(); }
  void DisableHud() override;
  bool IsOpen() const { return IsEnable; }
  void DoSpinLuckyWheel();
  void DoSpinLuckyGem();
  void TapToGetReward();
  void OnCompletedRotation();
  void RefreshTime();
  bool isReadyUpdate() const { return _IsReadyUpdate; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  engine::Routine IUpdate();
  // Draws, saves the spent turn (and diamonds) with the drawn segment, and turns the wheel.
  void DoSpin(bool paidWithDiamonds);
  void TurnTo(int index);
  void DoCompletedRotation();
  void OnGetX5RewardCoins(int q);
  void OnGetDiamonds(int q);
  void OnGetSpeedUp(int q);
  void OnGetBox(int q);
  void OnGetRewardCompleted();
  // Drops waiting boxes on free cells, each with its count in one commit.
  void DropOwedBoxes();
  // An unclaimed reward from before: the dialog opens on its card once no other dialog is open.
  void OfferPending();

  bool _IsReadyUpdate = false;
  bool offer_pending_ = false;
  IAdsManager::Callback on_video_completed_;
};
