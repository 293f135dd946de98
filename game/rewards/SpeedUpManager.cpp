/*
 * Banks speed-up time and tells the rest of the game when it starts, changes or ends. Diamonds and
 * videos both lead to AddSpeedUP, which grants the time to countdown_, redraws it and posts the
 * state. IUpdate then steps the countdown once a second and posts again when it ends. The view
 * behind _UiSpeedUpManager draws the time, holds the dialog's open flag and carries the signals
 * that outside listeners register on.
 */
#include "game/rewards/SpeedUpManager.h"

#include "engine/core/GameObject.h"
#include "engine/routine/Scheduler.h"
#include "game/app/shell/AdManagerExtension.h"
#include "game/app/shell/AnalyticsManagerExtension.h"
#include "game/app/shell/ApplicationManager.h"
#include "game/app/hud/GameActionManager.h"
#include "game/app/pools/PoolManager.h"
#include "game/app/sound/SoundManagerExtension.h"
#include "game/board/DialogTouch.h"
#include "game/content/GameConfig.h"
#include "game/core/ActionManagerExtension.h"
#include "game/core/PlayerData.h"
#include "game/core/Prefs.h"

namespace {
using ActionID = ActionEnums::ActionID;
}  // namespace

// The countdown works on these PlayerData fields and saves through these functions; the last value
// caps the bank. With grants of 150 and a cap of 480, three grants give 450 and a fourth stops at
// 480.
SpeedUpManager::SpeedUpManager()
    : countdown_({&PlayerData::TotalTimeSpeedUp, &PlayerData::_LastTimeForSpeedUp, &PlayerData::SaveTotalTimeSpeedUp,
                  &PlayerData::SaveTimeForSpeedUp, static_cast<int>(GameConfig::MaxTimeSpeedUp)}) {}

bool SpeedUpManager::IsEnableSpeedUp() { return PlayerData::TotalTimeSpeedUp > 1; }

void SpeedUpManager::Awake() {
  if (!SingletonAwake()) return;
  // Restored before PostState, so runners and earnings start from the time really left.
  countdown_.Restore();
  PostState();
  IsUpdate = true;
  if (UISpeedUpManager* ui = _UiSpeedUpManager.Get()) ui->Init();
  UpdateTimeProcess();
  engine::StartRoutine(*this, IUpdate());
}

void SpeedUpManager::OnDestroy() {
  // IsEnabled is static and outlives the object, so the live manager clears it here. A duplicate
  // must leave alone both that flag and the saved time.
  if (!isDuplicate()) {
    IsUpdate = false;
    countdown_.Save();
    IsEnabled = false;
  }
  SingletonDestroy();
}

void SpeedUpManager::OnApplicationPause(bool paused) {
  if (paused) {
    countdown_.Save();
    return;
  }
  // The time in the background is counted from the saved stamp, as after a restart.
  const bool was = countdown_.running();
  countdown_.Restore();
  UpdateTimeProcess();
  // Posts only if the boost ran out or came on while away; otherwise redrawing the time is enough.
  if (was != countdown_.running()) PostState();
}

// IsReadyToUse is set first, since the view and the SpeedUp event are both driven by it. The
// earnings update follows the event.
void SpeedUpManager::PostState() {
  IsReadyToUse = countdown_.running();
  if (UISpeedUpManager* ui = _UiSpeedUpManager.Get()) IsReadyToUse ? ui->EnableTimeProcess() : ui->DisableTimeProcess();
  ActionManagerExtension::PostActionEvent(this, ActionID::SpeedUp, IsReadyToUse);
  ActionManagerExtension::PostActionEvent(this, ActionID::UpdateEarningCoins);
}

void SpeedUpManager::UpdateTimeProcess() {
  if (UISpeedUpManager* ui = _UiSpeedUpManager.Get()) ui->UpdateTimeProcess(PlayerData::TotalTimeSpeedUp);
}

engine::Routine SpeedUpManager::IUpdate() {
  while (IsUpdate) {
    // A second of play first: a restart must not cost the second it starts in.
    co_await engine::WaitForSeconds{1.0f};
    // The manager may have been destroyed during the wait, after its time was saved.
    if (!IsUpdate) break;
    switch (countdown_.Step()) {
      case BoostCountdown::Tick::Counted: UpdateTimeProcess(); break;
      case BoostCountdown::Tick::Ended: PostState(); break;
      case BoostCountdown::Tick::Idle: break;
    }
  }
}

// Posts on each grant, also when the boost is already running.
void SpeedUpManager::AddSpeedUP(int quantity) {
  countdown_.Grant(quantity);
  UpdateTimeProcess();
  PostState();
}

void SpeedUpManager::BuySpeedUpDiamonds() {
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton);
  // A balance equal to the price is enough and leaves 0. A refused tap has played its sound but
  // changes nothing.
  if (GameConfig::_DiamondBuySpeedUp > PlayerData::Diamonds) return;
  {
    // The price and the time it buys are one change: a kill keeps both or neither.
    Prefs::Batch batch;
    PlayerData::Diamonds -= GameConfig::_DiamondBuySpeedUp;
    PlayerData::SaveDiamonds();
    AddSpeedUP(GameConfig::TimeSpeedUp);
  }
  // Announced after the batch has closed, so listeners are called outside the combined write.
  ActionManagerExtension::PostActionEvent(this, ActionID::RefreshUIDiamonds);
  if (GameActionManager* actions = GameActionManager::Instance()) actions->InstanceFxTapDiamonds(GetPositionSpeedUpWithDiamonds());
  AnalyticsManagerExtension::RecordTouchButton("buy_speed_update_diamonds");
}

void SpeedUpManager::FreeSpeedUp() {
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton);
  if (!AdManagerExtension::IsRewardVideoAvailable(this)) {
    if (ApplicationManager* app = ApplicationManager::InstanceAwake()) app->AlertNoAdsAvailable();
    return;
  }
  // Built at the first use and kept. It captures nothing and looks the manager up at completion,
  // so it does not depend on this object still existing.
  if (!on_video_completed_)
    on_video_completed_ = [] {
      if (SpeedUpManager* m = SpeedUpManager::Instance()) m->AddSpeedUP(GameConfig::TimeSpeedUp);
      AnalyticsManagerExtension::RecordTouchButton("watch_ads_for_speed_up");
    };
  AdManagerExtension::ExecuteRewardAds(this, on_video_completed_);
}

// Asks the view, not IsEnabled; without a view the dialog counts as closed and DisableHud returns
// at once.
bool SpeedUpManager::IsOpen() const {
  const UISpeedUpManager* ui = _UiSpeedUpManager.Get();
  return ui && ui->IsEnable;
}

void SpeedUpManager::EnableHud() {
  DialogTouch::Open(*this);
  if (UISpeedUpManager* ui = _UiSpeedUpManager.Get()) ui->EnableHub();
  UpdateTimeProcess();
  // Remembers whether the bank was empty at opening, for DisableHud to compare with. Opened at 0
  // and closed after a grant of 150, the effect plays; opened with 40 left, it does not.
  IsDisplaySpeedUp = PlayerData::TotalTimeSpeedUp == 0;
  IsEnabled = true;
}

void SpeedUpManager::DisableHud() {
  if (!IsOpen()) return;
  DialogTouch::Close(*this);
  if (UISpeedUpManager* ui = _UiSpeedUpManager.Get()) ui->DisableHub();
  // A speed-up started from nothing while the dialog was open: shown once as it closes.
  if (IsDisplaySpeedUp && PlayerData::TotalTimeSpeedUp > 0)
    if (engine::GameObject* fx = PoolExtension::GetPool(PoolEnums::PoolId::FxUIDisplaySpeedUp, false)) {
      // Placed while still inactive, so the effect does not appear first where it was last used.
      fx->transform().SetPosition({0, 0, 0});
      fx->SetActive(true);
    }
  IsEnabled = false;
}

// Falls back to the origin when there is no view, so the tap effect still gets a position.
engine::Vec3 SpeedUpManager::GetPositionSpeedUpWithDiamonds() const {
  const UISpeedUpManager* ui = _UiSpeedUpManager.Get();
  return ui ? ui->GetPositionDiamonds() : engine::Vec3{0, 0, 0};
}

// The signals belong to the view, so this and the three methods below do nothing while it is not
// linked. A handler passed then is not kept for later: link the view first.
void SpeedUpManager::RegisterSpeedUpHub(const EventCallback& handler) {
  if (UISpeedUpManager* ui = _UiSpeedUpManager.Get()) ui->HandleStateSpeedUpHub.Add(handler);
}
void SpeedUpManager::UnRegisterSpeedUpHub(const EventCallback& handler) {
  if (UISpeedUpManager* ui = _UiSpeedUpManager.Get()) ui->HandleStateSpeedUpHub.Remove(handler);
}
void SpeedUpManager::RegisterSpeedUpTime(const EventCallback& handler) {
  if (UISpeedUpManager* ui = _UiSpeedUpManager.Get()) ui->HandleStateSpeedUpTime.Add(handler);
}
void SpeedUpManager::UnRegisterSpeedUpTime(const EventCallback& handler) {
  if (UISpeedUpManager* ui = _UiSpeedUpManager.Get()) ui->HandleStateSpeedUpTime.Remove(handler);
}
