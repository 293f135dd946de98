#pragma once
// Short messages over the game: a toast that goes two seconds or more (long texts get reading
// time, ToastTiming.h) after the last message and never takes a tap, a notice with an icon (two seconds), a blocking force message with accept and close buttons (the
// update prompt) and the rate-us panel, which waits until no dialog is open.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Scheduler.h"
#include "game/core/Singleton.h"

class UIMessageManager;

class MessageManager : public Singleton<MessageManager> {
 public:
  using Callback = std::function<void()>;
  static constexpr float kNoticeSeconds = 2.0f;
  static constexpr float kGrowSeconds = 0.2f;

  explicit MessageManager(bool persistent = false) { _IsPersistent = persistent; }

  engine::Handle<UIMessageManager> _UiMessageManager;
  float _TimeDisable = 0;
  float _TimeDisableNotice = 0;
  bool _IsEnableMessage = false;
  bool _IsEnableNotice = false;
  bool _IsCheckEnableRate = false;
  Callback _OnCompletedForceMessage;
  Callback OnCloseForceMessage;

  // A new toast or notice while one shows replaces its text and restarts its countdown.
  void ShowMessage(std::string_view text);
  void ShowNotice(std::string_view text, const engine::Sprite* icon);
  void ShowForceMessage(std::string_view text, bool can_close, Callback onCompleted, Callback onClose);
  void DisableForceHud();
  // Run the stored callback once and forget it.
  void DoCompletedForceMessage();
  void DoCloseForceMessage();
  // Opens the rate panel once no dialog is open, unless the player accepted it before (and it is
  // not forced) or one is already waiting.
  void ShowRate(bool is_force_open);
  void DisableMessageHud();
  void DisableNoticeHud();

  bool IsMessageShowing() const { return _IsEnableMessage; }
  bool IsNoticeShowing() const { return _IsEnableNotice; }
  bool IsRateWaiting() const { return _IsCheckEnableRate; }

  void OnDestroy() override;

 private:
  engine::Routine HideMessage();
  engine::Routine HideNotice();
  engine::Routine WaitRate();
  engine::RoutineHandle message_routine_, notice_routine_, rate_routine_;
};
