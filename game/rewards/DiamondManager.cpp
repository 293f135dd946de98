/*
 * Runs the free pack's countdown from the saved time of the last collection. RefreshTime derives
 * the wait from that stamp, and IUpdate merely counts the shown seconds down while the dialog is
 * open. Waking, opening, resuming and reaching zero go back to RefreshTime, which corrects any
 * drift.
 */
#include "game/rewards/DiamondManager.h"

#include "game/app/shell/ApplicationManager.h"
#include "game/app/sound/SoundManagerExtension.h"
#include "game/board/GameManager.h"
#include "game/content/GameConfig.h"
#include "game/core/Helper.h"
#include "game/core/PlayerData.h"
#include "game/rewards/BonusRules.h"

void DiamondManager::Awake() {
  if (!SingletonAwake()) return;
  if (UIDiamondManager* ui = _UiDiamondManager.Get()) ui->Init();
  RefreshTime();
  IsUpdate = true;
  engine::StartRoutine(*this, IUpdate());
}

void DiamondManager::OnDestroy() {
  if (!isDuplicate()) IsUpdate = false;
  SingletonDestroy();
}

void DiamondManager::OnApplicationPause(bool paused) {
  if (!paused) RefreshTime();
}

void DiamondManager::RefreshTime() {
  const Helper::UtcTime now = Helper::GetUtcTime();
  // A stamp in the future is replaced and saved before the wait is computed from it.
  if (BonusRules::ReplaceFutureStamp(PlayerData::_LastTimeWatchAdsForFreeDiamonds, now)) PlayerData::SaveLastTimeWatchAdsForFreeDiamonds();
  const int wait = BonusRules::WaitLeft(PlayerData::_LastTimeWatchAdsForFreeDiamonds, GameConfig::MaxTimeWaitingAdsForFreeDiamonds, now);
  _TimeForWaiting = wait;
  _IsReadyUpdate = wait >= 1;
  if (UIDiamondManager* ui = _UiDiamondManager.Get()) {
    ui->UpdateTime(Helper::ConvertToTime(wait));
    ui->UpdateState(!_IsReadyUpdate);
  }
}

engine::Routine DiamondManager::IUpdate() {
  while (IsUpdate) {
    if (_IsReadyUpdate && IsEnable) {
      // Zero stays shown for one pass before the stamp is asked again. From 2 the passes show 1,
      // then 0, and the third calls RefreshTime, which unlocks the pack or, if time is still left,
      // sets the flag again so the count goes on.
      if (_TimeForWaiting <= 0) {
        _IsReadyUpdate = false;
        _TimeForWaiting = 0;
        RefreshTime();
      } else {
        --_TimeForWaiting;
        if (UIDiamondManager* ui = _UiDiamondManager.Get()) ui->UpdateTime(Helper::ConvertToTime(_TimeForWaiting));
      }
    }
    co_await engine::WaitForSeconds{1.0f};
  }
}

void DiamondManager::EnableHud() {
  if (ApplicationManager* app = ApplicationManager::InstanceAwake()) app->SetDialog(this);
  if (UIDiamondManager* ui = _UiDiamondManager.Get()) ui->EnableHud();
  if (GameManager* board = GameManager::InstanceAwake()) board->DisableTouch();
  // The count stood still while the dialog was closed, so it is recomputed before IsEnable lets
  // IUpdate go on.
  RefreshTime();
  IsEnable = true;
}

void DiamondManager::DisableHud() {
  if (!IsEnable) return;
  if (ApplicationManager* app = ApplicationManager::InstanceAwake()) app->UnSetDialog(this);
  if (UIDiamondManager* ui = _UiDiamondManager.Get()) ui->DisableHud();
  if (GameManager* board = GameManager::InstanceAwake()) board->EnableTouch();
  IsEnable = false;
}

void DiamondManager::InteractClose() {
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton);
  DisableHud();
}
