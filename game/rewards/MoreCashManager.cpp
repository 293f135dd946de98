/*
 * Drives two independent timers that feed the earning multipliers in Contains. The more-cash time
 * lives in countdown_, which IUpdate steps once a second; changes of its running state go out
 * through PostState, and the time text through UpdateProcessTime. The X5 time has no ticking loop:
 * RefreshMultiRewardCoins works out what is left and schedules one routine that calls it again at
 * the end. Waking and returning from the background re-evaluate both timers.
 */
#include "game/rewards/MoreCashManager.h"

#include "engine/core/GameObject.h"
#include "game/app/shell/AdManagerExtension.h"
#include "game/app/shell/AnalyticsManagerExtension.h"
#include "game/app/language/ApplicationLanguage.h"
#include "game/app/shell/ApplicationManager.h"
#include "game/app/shell/MessageManagerExtension.h"
#include "game/app/hud/GameActionManager.h"
#include "game/app/sound/SoundManagerExtension.h"
#include "game/app/language/StringExtensions.h"
#include "game/app/hud/UIGameManager.h"
#include "game/board/DialogTouch.h"
#include "game/content/GameConfig.h"
#include "game/core/ActionManagerExtension.h"
#include "game/core/Helper.h"
#include "game/core/PlayerData.h"

namespace {

using ActionID = ActionEnums::ActionID;

void SetText(const engine::Handle<engine::ui::Text>& label, std::string_view text) {
  if (engine::ui::Text* t = label.Get()) t->SetText(text);
}

}  // namespace

// The countdown works directly on the PlayerData fields and save functions passed here, so the
// methods below can read PlayerData::TotalTimeMoreCash for the banked time. The last value is the
// length of one video's grant, also used as the full length of the bar.
MoreCashManager::MoreCashManager()
    : countdown_({&PlayerData::TotalTimeMoreCash, &PlayerData::_LastTimeForMoreCash, &PlayerData::SaveTotalTimeMoreCash,
                  &PlayerData::SaveTimeForMoreCash, GameConfig::TimeMoreCash}) {}

// Strictly more than one second: at exactly 1 this is false, while RefreshMoreCashValue still sets
// its multiplier.
bool MoreCashManager::IsEnableMoreCash() { return PlayerData::TotalTimeMoreCash > 1; }

void MoreCashManager::Awake() {
  if (!SingletonAwake()) return;
  // Restored before PostState, so the first post already reflects the time that passed while the
  // game was closed.
  countdown_.Restore();
  PostState();
  IsUpdate = true;
  engine::StartRoutine(*this, IUpdate());
  RefreshMultiRewardCoins();
}

void MoreCashManager::OnDestroy() {
  // A duplicate never restored the countdown, so it must not save over the live manager's time.
  if (!isDuplicate()) {
    IsUpdate = false;
    countdown_.Save();
  }
  SingletonDestroy();
}

void MoreCashManager::OnApplicationPause(bool paused) {
  if (paused) {
    countdown_.Save();
    return;
  }
  // Taken before Restore, which may use up the remaining time; the state is posted again only if
  // running has changed.
  const bool was = countdown_.running();
  countdown_.Restore();
  UpdateProcessTime();
  if (was != countdown_.running()) PostState();
  RefreshMultiRewardCoins();
}

void MoreCashManager::PostState() {
  IsReadyToUse = countdown_.running();
  IsReadyToUse ? EnableTimeProcess() : DisableTimeProcess();
  // The multiplier first: the earning line recomputed on the next post must read the new value.
  RefreshMoreCashValue();
  ActionManagerExtension::PostActionEvent(this, ActionID::MoreCash, IsReadyToUse);
  ActionManagerExtension::PostActionEvent(this, ActionID::UpdateEarningCoins);
}

engine::Routine MoreCashManager::IUpdate() {
  while (IsUpdate) {
    // A second of play first: a restart must not cost the second it starts in.
    co_await engine::WaitForSeconds{1.0f};
    // OnDestroy may have cleared the flag during the wait, and a step after its save must not
    // happen.
    if (!IsUpdate) break;
    switch (countdown_.Step()) {
      case BoostCountdown::Tick::Counted: UpdateProcessTime(); break;
      case BoostCountdown::Tick::Ended:
        UpdateProcessTime();
        PostState();
        RefreshWatchAds();
        break;
      case BoostCountdown::Tick::Idle: break;
    }
  }
}

// Posts the state even if the boost was already running, so listeners hear of each grant and the
// multiplier is set again.
void MoreCashManager::AddMoreCashTime(int value) {
  countdown_.Grant(value);
  UpdateProcessTime();
  PostState();
}

void MoreCashManager::RefreshMoreCashValue() { Contains::MultiRewardFromCoins = PlayerData::TotalTimeMoreCash >= 1 ? 2.0f : 0.0f; }

void MoreCashManager::RefreshWatchAds() {
  // At 899 seconds left the button works, at 900 it does not.
  if (engine::ui::Button* b = button_watch_ads.Get()) b->SetInteractable(PlayerData::TotalTimeMoreCash < kWatchBelow);
}

void MoreCashManager::RefreshLanguage() {
  using L = ApplicationLanguage;
  SetText(text_watch_ads, L::Text_label_gimme_that);
  SetText(label_get_profit, StringExtensions::Format(L::Text_label_get_x_profit, {std::to_string(kProfitFactor)}));
  SetText(label_title, L::Text_label_more_cash);
  SetText(label_description, L::Text_description_watch_to_get_free);
}

void MoreCashManager::UpdateProcessTime() {
  // The text is made and raised even with the dialog closed, because listeners outside it show the
  // time too. Only the dialog's own widgets depend on IsEnable.
  text_ = Helper::ConvertToTime(countdown_.current());
  if (IsEnable) {
    // The casts keep the fraction: with 900 of 1800 seconds left the bar is half full.
    if (engine::ui::Image* bar = time_process_bar.Get())
      bar->SetFillAmount(static_cast<float>(countdown_.current()) / static_cast<float>(GameConfig::TimeMoreCash));
    SetText(text_time_duration, text_);
  }
  HandleStateTimeText.Raise(text_);
}

void MoreCashManager::RefuseWatchAds() {
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::Backward);
  MessageManagerExtension::ShowMessage(this, ApplicationLanguage::Text_description_more_cash_full);
}

void MoreCashManager::InteractWatchAds() {
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton);
  // The button is greyed from 900 s on; a tap that reaches it anyway buys nothing.
  if (PlayerData::TotalTimeMoreCash >= kWatchBelow) return;
  if (!AdManagerExtension::IsRewardVideoAvailable(this)) {
    if (ApplicationManager* app = ApplicationManager::InstanceAwake()) app->AlertNoAdsAvailable();
    return;
  }
  // Captures nothing and looks the manager up when the video completes, so a manager destroyed
  // meanwhile is skipped. The touch is recorded either way.
  if (!on_video_completed_)
    on_video_completed_ = [] {
      if (MoreCashManager* m = MoreCashManager::Instance()) {
        m->AddMoreCashTime(GameConfig::TimeMoreCash);
        m->RefreshWatchAds();
      }
      AnalyticsManagerExtension::RecordTouchButton("watch_ads_more_cash");
    };
  AdManagerExtension::ExecuteRewardAds(this, on_video_completed_);
}

void MoreCashManager::InteractClose() {
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton);
  DisableHud();
}

void MoreCashManager::EnableHud() {
  DialogTouch::Open(*this);
  if (engine::ui::RectTransform* hub = transform_hub.Get()) hub->gameObject().SetActive(true);
  // Set before UpdateProcessTime, which skips the bar and the label while the flag is false.
  IsEnable = true;
  UpdateProcessTime();
  RefreshLanguage();
  RefreshWatchAds();
}

void MoreCashManager::DisableHud() {
  if (!IsEnable) return;
  if (engine::ui::RectTransform* hub = transform_hub.Get()) hub->gameObject().SetActive(false);
  DialogTouch::Close(*this);
  IsEnable = false;
}

// ---- the X5 reward ----

void MoreCashManager::RefreshMultiRewardCoins() {
  // Adding nothing counts the banked time on to now and sets the multiplier to match.
  if (GameActionManager* actions = GameActionManager::Instance()) actions->SetMultiRewardCoins(0);
  const int remaining = BoostClock::Remaining(PlayerData::TotalTimeMultiRewardCoins, PlayerData::_LastTimeMultiRewardCoins,
                                              GameConfig::MaxTimeMultiRewardCoins, Helper::GetUtcTime());
  // Stops the end scheduled earlier, so a repeated call leaves one pending end, not several.
  handle_multi_reward_coins.Stop();
  UIGameManager* hud = UIGameManager::Instance();
  if (remaining > 0) {
    // The extra second puts the check after the end: with 10 seconds remaining it runs at 11, when
    // the time is spent.
    handle_multi_reward_coins = engine::StartRoutine(*this, EndMultiRewardCoins(static_cast<float>(remaining) + 1.0f));
    if (hud) hud->EnableFxMultiCoins();
    return;
  }
  // Writes the zero only if something is still stored, which spares a save on each call without X5
  // time.
  if (PlayerData::TotalTimeMultiRewardCoins != 0) {
    PlayerData::TotalTimeMultiRewardCoins = 0;
    PlayerData::SaveTotalTimeMultiRewardCoins();
  }
  Contains::MultiRewardFromSpeed = 0;
  if (hud) hud->DisableFxMultiCoins();
}

// Evaluates again instead of ending the reward outright: if time was added during the wait, a new
// end is scheduled.
engine::Routine MoreCashManager::EndMultiRewardCoins(float seconds) {
  co_await engine::WaitForSeconds{seconds};
  RefreshMultiRewardCoins();
}
