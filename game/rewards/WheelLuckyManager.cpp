/*
 * Runs the lucky wheel: the clock that gives turns back, the cost of a spin, the draw and the
 * payout. A spin is paid for and its result saved before the disc moves; the view turns, calls
 * OnCompletedRotation, and a tap on the card pays through DoCompletedRotation. WheelRewardPending
 * carries a win across a restart, where Awake notes it and OfferPending shows it again. IsBusy
 * holds from the spin to the payout and blocks further spins and closing. A routine running once a
 * second moves the countdown, drops owed boxes and retries the pending offer.
 */
#include "game/rewards/WheelLuckyManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/routine/Scheduler.h"
#include "game/app/hud/GameActionManager.h"
#include "game/app/hud/UIGameManager.h"
#include "game/app/language/ApplicationLanguage.h"
#include "game/app/language/StringExtensions.h"
#include "game/app/shell/MessageManagerExtension.h"
#include "game/app/shell/AdManagerExtension.h"
#include "game/app/shell/AnalyticsManagerExtension.h"
#include "game/app/shell/ApplicationManager.h"
#include "game/app/sound/SoundManagerExtension.h"
#include "game/board/GameManager.h"
#include "game/content/Content.h"
#include "game/content/GameConfig.h"
#include "game/core/ActionManagerExtension.h"
#include "game/core/Helper.h"
#include "game/core/MoneyText.h"
#include "game/core/PlayerData.h"
#include "game/core/Prefs.h"
#include "game/rewards/MoreCashManager.h"
#include "game/rewards/SpeedUpManager.h"
#include "game/rewards/WheelTurns.h"

namespace {
using ActionID = ActionEnums::ActionID;
using SoundId = AudioEnums::SoundId;
using RewardId = RewardEnums::RewardId;
}  // namespace

void WheelLuckyManager::Awake() {
  // When this is refused nothing below runs, so a duplicate starts no second routine.
  if (!SingletonAwake()) return;
  IsUpdate = true;
  if (UIWheelLucky* ui = _UiWheelLucky.Get()) ui->InitIcons(_WheelLuckyData);
  // A segment index the table no longer holds is dropped rather than paid as something else.
  if (PlayerData::WheelRewardPending >= _WheelLuckyData.GetSize()) {
    PlayerData::WheelRewardPending = -1;
    PlayerData::SaveWheelRewardPending();
  }
  // -1 means no claim, so index 0, the first segment, counts as a win. The offer waits for
  // IUpdate, as the game may not be ready yet.
  offer_pending_ = PlayerData::WheelRewardPending >= 0;
  engine::StartRoutine(*this, IUpdate());
}

void WheelLuckyManager::Start() { RefreshTime(); }

void WheelLuckyManager::OnDestroy() {
  if (!isDuplicate()) IsUpdate = false;
  SingletonDestroy();
}

void WheelLuckyManager::OnApplicationPause(bool paused) {
  // On return the wait is worked out again from the saved stamp, which covers the time spent away;
  // IUpdate's own countdown only knows its ticks.
  if (!paused) RefreshTime();
}

// ---- the turn clock ----

void WheelLuckyManager::RefreshTime() {
  // Everything here follows from the saved stamp, the saved turns and the present UTC time, so it
  // may be called at any moment and as often as wanted.
  const Helper::UtcTime now = Helper::GetUtcTime();
  const double elapsed = WheelTurns::ElapsedSince(PlayerData::_LastTimeSpinLucky, now);
  const WheelTurns::Refreshed r = WheelTurns::Refresh(PlayerData::_LastNumberTurnSpin, elapsed);
  // A stamp in the future is taken as now, so the wait never grows past one period.
  const bool restamp = r.restartClock || elapsed < 0;
  // Nothing is saved when neither value changed. When both did, the batch commits them together,
  // so the new turns are not stored with the old stamp.
  if (r.turns != PlayerData::_LastNumberTurnSpin || restamp) {
    Prefs::Batch batch;
    if (r.turns != PlayerData::_LastNumberTurnSpin) {
      PlayerData::_LastNumberTurnSpin = r.turns;
      PlayerData::SaveNumberTurnSpin();
    }
    if (restamp) {
      PlayerData::_LastTimeSpinLucky = Helper::FormatTimeStamp(now);
      PlayerData::SaveLastTimeSpinLucky();
    }
  }
  // The HUD's attention turn is touched only when it changes: a second that changes nothing draws nothing.
  if (UIGameManager* hud = UIGameManager::Instance()) {
    const bool ready = r.turns >= 1;
    if (ready != hud->luckyWheelSpinning()) ready ? hud->EnableLuckyWheel() : hud->DisableLuckyWheel();
  }
  // The countdown fields are taken over before the view is written, and IUpdate carries on from
  // them.
  _TimeForWaiting = r.wait;
  _IsReadyUpdate = r.countdown;
  if (UIWheelLucky* ui = _UiWheelLucky.Get()) {
    ui->RefreshTimeSpin(_IsReadyUpdate);
    ui->UpdateTimeNextSpin(Helper::ConvertToTime(_TimeForWaiting));
    ui->RefreshUINumberSpin(PlayerData::_LastNumberTurnSpin, WheelTurns::kMaxTurns);
  }
}

engine::Routine WheelLuckyManager::IUpdate() {
  while (IsUpdate) {
    // While the dialog is open the seconds are counted down here, without a full refresh. A wait
    // of 2 goes to 1, then to 0, and the pass after that asks RefreshTime for the new turn.
    if (_IsReadyUpdate && IsEnable) {
      if (_TimeForWaiting >= 1) {
        _TimeForWaiting -= 1;
      } else {
        // Cleared first; RefreshTime sets it again if another turn is still to come.
        _IsReadyUpdate = false;
        _TimeForWaiting = 0;
        RefreshTime();
      }
      if (IsEnable)
        if (UIWheelLucky* ui = _UiWheelLucky.Get()) ui->UpdateTimeNextSpin(Helper::ConvertToTime(_TimeForWaiting));
    }
    // The HUD's badge follows the clock while the dialog is closed too.
    if (!IsEnable && PlayerData::_LastNumberTurnSpin < WheelTurns::kMaxTurns) RefreshTime();
    // Tried on each pass, so a box still owed falls within about a second of a cell coming free.
    DropOwedBoxes();
    if (offer_pending_) OfferPending();
    co_await engine::WaitForSeconds{1.0f};
  }
}

// ---- opening and closing ----

void WheelLuckyManager::EnableWheelLuckyManager() {
  if (ApplicationManager* app = ApplicationManager::InstanceAwake()) app->SetDialog(this);
  if (UIWheelLucky* ui = _UiWheelLucky.Get()) {
    ui->EnableHud();
    ui->RefreshLanguageSpin();
    ui->EnableBoxChat(ApplicationLanguage::Text_description_spin_more_and_win);
  }
  // The board takes no touches while the dialog is open; DisableHud gives them back.
  if (GameManager* board = GameManager::Instance()) board->DisableTouch();
  IsEnable = true;
  // Brings the turn count and the wait up to date before IUpdate starts counting them down.
  RefreshTime();
}

void WheelLuckyManager::DisableWheelLuckyManager() {
  SoundManagerExtension::PlayAudioSound(this, SoundId::TapOnButton);
  DisableHud();
}

void WheelLuckyManager::DisableHud() {
  // Turning, or a reward on the card: the dialog stays until it is collected.
  if (IsBusy || !IsEnable) return;
  if (ApplicationManager* app = ApplicationManager::InstanceAwake()) app->UnSetDialog(this);
  if (UIWheelLucky* ui = _UiWheelLucky.Get()) ui->Close();
  // The IsEnable test above keeps a stray call from turning touches on when this dialog was not
  // open.
  if (GameManager* board = GameManager::Instance()) board->EnableTouch();
  IsEnable = false;
}

// ---- spinning ----

void WheelLuckyManager::DoSpinLuckyWheel() {
  if (IsBusy) return;
  SoundManagerExtension::PlayAudioSound(this, SoundId::TapOnButton);
  UIWheelLucky* ui = _UiWheelLucky.Get();
  if (PlayerData::_LastNumberTurnSpin <= 0) {
    if (ui) ui->EnableBoxChat(ApplicationLanguage::Text_label_come_back_later_for_spin);
    return;
  }
  if (ui) ui->SetInteractLuckyButton();
  // A watched ad leaves a saved credit and does not spin by itself: the first press earns the
  // credit, the next one uses it here.
  if (PlayerData::IsWatchAdsForSpin) {
    DoSpin(false);
    return;
  }
  ApplicationManager* app = ApplicationManager::InstanceAwake();
  // Makes the callback for a finished ad. The manager is looked up only then, since it may have
  // gone in the meantime; the credit is saved even so. The label is kept as a bare pointer, so it
  // must be a string literal.
  auto credit = [](const char* label) {
    return [label] {
      PlayerData::SaveSateWatchAdsForSpin(true);
      if (WheelLuckyManager* m = WheelLuckyManager::Instance())
        if (UIWheelLucky* view = m->_UiWheelLucky.Get()) view->RefreshLanguageSpin();
      AnalyticsManagerExtension::RecordTouchButton(label);
    };
  };
  // A rewarded ad is preferred, then an ordinary video. With neither, a new one is requested and
  // the player is told.
  if (AdManagerExtension::IsRewardVideoAvailable(this)) {
    AdManagerExtension::ExecuteRewardAds(this, credit("watch_reward_ads_for_spin"));
  } else if (AdManagerExtension::IsVideoAvailable(this)) {
    AdManagerExtension::ExecuteVideoAds(this, credit("watch_video_ads_for_spin"));
  } else {
    AdManagerExtension::RefreshVideo(this);
    if (app) app->AlertNoAdsAvailable();
  }
}

void WheelLuckyManager::DoSpinLuckyGem() {
  if (IsBusy) return;
  SoundManagerExtension::PlayAudioSound(this, SoundId::TapOnButton);
  // Diamonds replace the ad, not the turn: a paid spin uses up a turn as well.
  if (PlayerData::_LastNumberTurnSpin <= 0) return;
  // The price is checked here because DoSpin takes it without looking.
  if (PlayerData::Diamonds < GameConfig::DiamondsForSpin) {
    SoundManagerExtension::PlayAudioSound(this, SoundId::Backward);
    if (ApplicationManager* app = ApplicationManager::InstanceAwake()) app->AlertNotEnoughCurrency(CurrencyEnums::CurrencyId::Diamonds);
    return;
  }
  DoSpin(true);
  // Posted after the spin has been charged, so the display reads the lowered balance.
  ActionManagerExtension::PostActionEvent(this, ActionID::RefreshUIDiamonds);
}

// Callers must have checked that the wheel is idle, that a turn is left and that the price or the
// ad credit is there; none of it is tested again.
void WheelLuckyManager::DoSpin(bool paidWithDiamonds) {
  // The prize is settled here; the disc only travels to it.
  const int index = _WheelLuckyData.GetRandomIndex();
  {
    // What the spin costs and what it won, in one commit before the wheel turns.
    Prefs::Batch batch;
    if (paidWithDiamonds) {
      PlayerData::Diamonds -= GameConfig::DiamondsForSpin;
      PlayerData::SaveDiamonds();
    } else {
      // Uses up the ad credit, so the next free spin needs another ad.
      PlayerData::SaveSateWatchAdsForSpin(false);
    }
    // The clock starts when the count leaves its maximum. Below that a wait is already running,
    // and a new stamp would throw away the part of it already served.
    if (PlayerData::_LastNumberTurnSpin >= WheelTurns::kMaxTurns) {
      PlayerData::_LastTimeSpinLucky = Helper::GetUtcTimeString();
      PlayerData::SaveLastTimeSpinLucky();
    }
    PlayerData::_LastNumberTurnSpin = std::max(0, PlayerData::_LastNumberTurnSpin - 1);
    PlayerData::SaveNumberTurnSpin();
    // The claim is saved with the cost, so a game closed while the wheel turns still owes this
    // prize.
    PlayerData::WheelRewardPending = index;
    PlayerData::SaveWheelRewardPending();
  }
  // Held until OnGetRewardCompleted.
  IsBusy = true;
  TurnTo(index);
  // Shows the turn just spent and starts the countdown if one is now due.
  RefreshTime();
  MissionManagerExtension::PostMissionEvent(this, MissionEnums::MissionId::Spin);
  SoundManagerExtension::PlayAudioSound(this, SoundId::ClickSpin);
}

void WheelLuckyManager::TurnTo(int index) {
  _RewardIndex = index;
  if (const auto* p = _WheelLuckyData.Get(index)) _RewardId = p->Id;
  // Whole degrees for each segment; the lower bound of 1 avoids dividing by zero.
  const int seg = 360 / std::max(1, _WheelLuckyData._MaxPartItem);
  // Full rounds for show, then the middle of the segment. With 8 segments, 5 rounds and index 2
  // that is 1800 + 90 + 22.5 = 1912.5, so the disc rests at 112.5 degrees.
  const float angle = static_cast<float>(_WheelLuckyData._MaxRoundRotation * 360 + seg * index) + seg * 0.5f;
  if (UIWheelLucky* ui = _UiWheelLucky.Get()) {
    ui->SetRotation(angle, _WheelLuckyData._SpeedRotation);
  } else {
    OnCompletedRotation();
  }
}

void WheelLuckyManager::OnCompletedRotation() {
  // Taps stay ignored until the view's card animation has run and sets this again.
  IsReadyToGetReward = false;
  if (UIWheelLucky* ui = _UiWheelLucky.Get()) {
    const Unit none;
    StringFast buffer(16);
    const int q = _WheelLuckyData.GetQuantity(_RewardIndex);
    const std::string amount = MoneyText::AppendFromUnit(buffer, Content::Loaded() ? Content::Get().units : none, q, 0);
    // For these two rewards the quantity is a time, shown with the seconds wording; others read
    // like "+5".
    const bool seconds = _RewardId == RewardId::X5RewardCoins || _RewardId == RewardId::SpeedUp;
    ui->EnableAnimationReward(_WheelLuckyData.GetIcon(_RewardIndex),
                              seconds ? StringExtensions::Format(ApplicationLanguage::Text_label_wheel_seconds, {amount}) : "+" + amount);
    ui->RefreshLanguageSpin();
  }
}

void WheelLuckyManager::TapToGetReward() {
  if (!IsReadyToGetReward) return;
  // Cleared before paying, so a second tap on the same card does nothing.
  IsReadyToGetReward = false;
  SoundManagerExtension::PlayAudioSound(this, SoundId::TapOnButton);
  DoCompletedRotation();
  if (UIWheelLucky* ui = _UiWheelLucky.Get(); ui && ui->IsRewardShown()) ui->CloseReward();
}

// ---- paying ----

void WheelLuckyManager::DoCompletedRotation() {
  const int q = _WheelLuckyData.GetQuantity(_RewardIndex);
  // Pays only while a claim is open. Without one the payout is skipped, but the steps after it
  // still run and free the wheel.
  if (PlayerData::WheelRewardPending >= 0) {
    // The payout and the cleared claim in one commit: paid once, whatever comes after.
    Prefs::Batch batch;
    PlayerData::WheelRewardPending = -1;
    PlayerData::SaveWheelRewardPending();
    switch (_RewardId) {
      case RewardId::X5RewardCoins: OnGetX5RewardCoins(q); break;
      case RewardId::Diamonds: OnGetDiamonds(q); break;
      case RewardId::SpeedUp: OnGetSpeedUp(q); break;
      case RewardId::Box: OnGetBox(q); break;
      case RewardId::Cash: break;
    }
  }
  if (_RewardId == RewardId::Box) {
    // The boxes were first booked as owed; now as many as fit are placed, and the message appears
    // only if some must wait.
    DropOwedBoxes();
    if (PlayerData::WheelBoxesOwed > 0) MessageManagerExtension::ShowMessage(this, ApplicationLanguage::Text_description_wheel_boxes_wait);
  }
  // Comes after the batch has closed, so listeners are told once the claim and payout are
  // committed.
  if (_RewardId == RewardId::Diamonds) ActionManagerExtension::PostActionEvent(this, ActionID::RefreshUIDiamonds);
  OnGetRewardCompleted();
}

void WheelLuckyManager::OnGetX5RewardCoins(int q) {
  if (GameActionManager* actions = GameActionManager::Instance()) actions->SetMultiRewardCoins(q);
  if (MoreCashManager* moreCash = MoreCashManager::Instance()) moreCash->RefreshMultiRewardCoins();
}

void WheelLuckyManager::OnGetDiamonds(int q) {
  GameActionManager* actions = GameActionManager::Instance();
  const UIGameManager* hud = UIGameManager::Instance();
  // With both at hand the amount goes to the flying-diamonds effect and is not added here; the
  // direct credit below is for when either is absent.
  if (actions && hud) {
    actions->InstanceFxDiamonds({0, 0, 0}, hud->GetPositionHubDiamonds(), q, FxLayer::OverDialogs);
    return;
  }
  PlayerData::Diamonds += q;
  PlayerData::SaveDiamonds();
}

void WheelLuckyManager::OnGetSpeedUp(int q) {
  if (SpeedUpManager* speedUp = SpeedUpManager::Instance()) speedUp->AddSpeedUP(q);
}

void WheelLuckyManager::OnGetBox(int q) {
  // Adds to what is already owed, up to the limit: 2 owed and 3 won make 5, or the maximum if that
  // is lower.
  PlayerData::WheelBoxesOwed = std::clamp(PlayerData::WheelBoxesOwed + q, 0, PlayerData::kMaxWheelBoxesOwed);
  PlayerData::SaveWheelBoxesOwed();
}

void WheelLuckyManager::DropOwedBoxes() {
  GameManager* board = GameManager::Instance();
  if (!board) return;
  // Each pass lowers the debt by one, so the loop ends at the latest when nothing is owed. With no
  // free cell the rest stays saved for a later pass.
  while (PlayerData::WheelBoxesOwed > 0 && board->IsFreeIndexGrid()) {
    // One batch for each box: the placed box and the reduced debt are committed together, so a box
    // is neither given twice nor lost.
    Prefs::Batch batch;
    board->SetRandomReward();
    PlayerData::WheelBoxesOwed -= 1;
    PlayerData::SaveWheelBoxesOwed();
  }
}

void WheelLuckyManager::OnGetRewardCompleted() {
  // Spinning and closing are allowed again from here.
  IsBusy = false;
  if (PlayerData::_LastNumberTurnSpin <= 0)
    if (UIWheelLucky* ui = _UiWheelLucky.Get()) ui->EnableBoxChat(ApplicationLanguage::Text_label_come_back_later_for_spin);
}

void WheelLuckyManager::OfferPending() {
  // After the board's start-up (which may offer the welcome-back dialog first), and never over
  // another dialog.
  const ApplicationManager* app = ApplicationManager::Instance();
  // Returning with offer_pending_ still set makes IUpdate try again a second later.
  if (!ApplicationManager::IsGameReady || (app && app->CurrentDialog())) return;
  // Cleared before opening, so the same win is not offered again on the next pass.
  offer_pending_ = false;
  EnableWheelLuckyManager();
  // Set after opening, and keeps the dialog from being closed or spun until the prize is
  // collected.
  IsBusy = true;
  // Straight to the card: the wheel stands on the segment already won.
  _RewardIndex = PlayerData::WheelRewardPending;
  if (const auto* p = _WheelLuckyData.Get(_RewardIndex)) _RewardId = p->Id;
  if (UIWheelLucky* ui = _UiWheelLucky.Get()) {
    const int seg = 360 / std::max(1, _WheelLuckyData._MaxPartItem);
    // A speed of 0 gives the turn no duration, so the view's next Update lands on the segment and
    // calls OnCompletedRotation. No full rounds are added: index 2 of 8 gives 112.5 degrees, the
    // same resting place as in TurnTo.
    ui->SetRotation(static_cast<float>(seg * _RewardIndex) + seg * 0.5f, 0);
  } else {
    OnCompletedRotation();
  }
}
