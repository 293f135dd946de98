/*
 * Runs the timing and the state of the messages, while the widgets belong to UIMessageManager.
 * Toast and notice work alike: a Show call sets text and remaining time and starts a countdown
 * routine only if none is running, and the routine hides the widget at zero. The force message has
 * no timer and instead keeps two callbacks until a button uses them. The rate panel waits in a
 * routine until no dialog is open.
 */
#include "game/app/messages/MessageManager.h"

#include "engine/core/Time.h"
#include "game/app/language/ApplicationLanguage.h"
#include "game/app/shell/ApplicationManager.h"
#include "game/app/sound/SoundManagerExtension.h"
#include "game/app/messages/ToastTiming.h"
#include "game/app/messages/UIMessageManager.h"
#include "game/core/PlayerData.h"

void MessageManager::OnDestroy() {
  // The routines use this object's fields whenever they resume, so they are stopped before it goes
  // away.
  message_routine_.Stop();
  notice_routine_.Stop();
  rate_routine_.Stop();
  SingletonDestroy();
}

void MessageManager::ShowMessage(std::string_view text) {
  UIMessageManager* ui = _UiMessageManager.Get();
  if (ui && ui->_MessageText) ui->_MessageText->SetText(text);
  // While a toast shows, the running countdown simply picks up this new value. A text of 54 Latin
  // letters gets 2 + (54 - 24) / 15 = 4 seconds.
  _TimeDisable = ToastTiming::Seconds(text);
  if (_IsEnableMessage) return;
  if (ui) UIMessageManager::Pop(ui->_TransformMessageHud);
  _IsEnableMessage = true;
  message_routine_ = engine::StartRoutine(*this, HideMessage());
}

// Counts down in real time frame by frame, so the toast's time is the same whatever the game's
// time scale.
engine::Routine MessageManager::HideMessage() {
  while (true) {
    // Waits before subtracting, so the time of the frame in which the toast was requested is not
    // charged to it.
    co_await engine::NextFrame{};
    _TimeDisable -= engine::Time::unscaledDeltaTime();
    if (_TimeDisable <= 0) break;
  }
  _IsEnableMessage = false;
  if (UIMessageManager* ui = _UiMessageManager.Get()) UIMessageManager::Show(ui->_TransformMessageHud, false);
}

void MessageManager::DisableMessageHud() {
  _IsEnableMessage = false;
  _TimeDisable = 0;
  // Left running, this routine would share _TimeDisable with the one started by the next toast,
  // and the time would drain twice as fast.
  message_routine_.Stop();
  if (UIMessageManager* ui = _UiMessageManager.Get()) UIMessageManager::Show(ui->_TransformMessageHud, false);
}

void MessageManager::ShowNotice(std::string_view text, const engine::Sprite* icon) {
  UIMessageManager* ui = _UiMessageManager.Get();
  if (ui && ui->_NoticeText) ui->_NoticeText->SetText(text);
  if (ui && ui->_NoticeIcon) ui->_NoticeIcon->SetSprite(icon);
  _TimeDisableNotice = kNoticeSeconds;
  // A notice that replaces a showing one changes text, icon and time, but neither pops nor plays
  // the sound again.
  if (_IsEnableNotice) return;
  if (ui) UIMessageManager::Pop(ui->_TransformNoticeHud);
  _IsEnableNotice = true;
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::NoticeMissionCompleted);
  notice_routine_ = engine::StartRoutine(*this, HideNotice());
}

engine::Routine MessageManager::HideNotice() {
  while (true) {
    co_await engine::NextFrame{};
    _TimeDisableNotice -= engine::Time::unscaledDeltaTime();
    if (_TimeDisableNotice <= 0) break;
  }
  _IsEnableNotice = false;
  if (UIMessageManager* ui = _UiMessageManager.Get()) UIMessageManager::Show(ui->_TransformNoticeHud, false);
}

void MessageManager::DisableNoticeHud() {
  _IsEnableNotice = false;
  _TimeDisableNotice = 0;
  // Stopped for the same reason as the toast's routine: two countdowns must not share one timer.
  notice_routine_.Stop();
  if (UIMessageManager* ui = _UiMessageManager.Get()) UIMessageManager::Show(ui->_TransformNoticeHud, false);
}

void MessageManager::ShowForceMessage(std::string_view text, bool can_close, Callback onCompleted, Callback onClose) {
  // Both callbacks replace those of an earlier force message, which are dropped without being run.
  _OnCompletedForceMessage = std::move(onCompleted);
  OnCloseForceMessage = std::move(onClose);
  UIMessageManager* ui = _UiMessageManager.Get();
  if (!ui) return;
  if (ui->_ForceText) ui->_ForceText->SetText(text);
  if (ui->label_update_now) ui->label_update_now->SetText(ApplicationLanguage::Text_label_update_now);
  // Hiding the close button is what makes the message impossible to refuse.
  UIMessageManager::Show(ui->transform_close_update, can_close);
  UIMessageManager::Show(ui->_TransformForceGroup, true);
}

// Only hides the panel; the stored callbacks stay, so a button handler can hide first and run its
// callback afterwards.
void MessageManager::DisableForceHud() {
  if (UIMessageManager* ui = _UiMessageManager.Get()) UIMessageManager::Show(ui->_TransformForceGroup, false);
}

void MessageManager::DoCompletedForceMessage() {
  // Moved out and cleared before the call, so a callback that shows another force message does not
  // have its new callbacks wiped on return.
  Callback done = std::move(_OnCompletedForceMessage);
  _OnCompletedForceMessage = nullptr;
  if (done) done();
}

void MessageManager::DoCloseForceMessage() {
  Callback close = std::move(OnCloseForceMessage);
  OnCloseForceMessage = nullptr;
  if (close) close();
}

void MessageManager::ShowRate(bool is_force_open) {
  if (PlayerData::IsOpenRate() && !is_force_open) return;
  if (_IsCheckEnableRate) return;
  // Stays set until the panel pops, so repeated requests during the wait do not start a second
  // routine.
  _IsCheckEnableRate = true;
  rate_routine_ = engine::StartRoutine(*this, WaitRate());
  if (UIMessageManager* ui = _UiMessageManager.Get()) ui->SetRate();
}

engine::Routine MessageManager::WaitRate() {
  // The first look is on the next frame, so a dialog that opens in the same step is waited for.
  co_await engine::NextFrame{};
  while (true) {
    ApplicationManager* app = ApplicationManager::InstanceAwake();
    // Having no application manager counts as having no dialog open, so the wait cannot hang on
    // it.
    if (!app || !app->IsDialogEnable) break;
    co_await engine::NextFrame{};
  }
  if (UIMessageManager* ui = _UiMessageManager.Get()) UIMessageManager::Pop(ui->transform_rate_hud);
  _IsCheckEnableRate = false;
}
