/*
 * Keeps the HUD's widgets in step with the player's data and turns button presses into game
 * actions. Start fills every text once and then subscribes to events and the time update; later
 * changes arrive through those callbacks, which mostly reread PlayerData. The box button and the
 * clock both go through the box timer, which gets DropBox as the callback that attempts a drop.
 * Widgets are held by handle and checked at each use, so a HUD without one of them skips that
 * part. OnDestroy undoes the subscriptions.
 */
#include "game/app/hud/UIGameManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/shell/AnalyticsManagerExtension.h"
#include "game/app/language/ApplicationLanguage.h"
#include "game/app/shell/ApplicationManager.h"
#include "game/app/hud/GameActionManager.h"
#include "game/app/hud/HudLinks.h"
#include "game/app/hud/HudSpace.h"
#include "game/app/shell/MessageManagerExtension.h"
#include "game/app/sound/SoundManagerExtension.h"
#include "game/app/language/StringExtensions.h"
#include "game/content/Content.h"
#include "game/content/GameConfig.h"
#include "game/core/ActionManagerExtension.h"
#include "game/core/Helper.h"
#include "game/core/PlayerData.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using ActionID = ActionEnums::ActionID;
using SoundId = AudioEnums::SoundId;

constexpr int kShakeVibrato = 10;
constexpr const char* kMaxExpText = "MAX";

// Before content is loaded an empty unit table is used; it is static so that the returned
// reference stays valid.
const Unit& Units() {
  static const Unit none;
  return Content::Loaded() ? Content::Get().units : none;
}

void SetText(const engine::Handle<engine::ui::Text>& text, std::string_view value) {
  if (engine::ui::Text* t = text.Get()) t->SetText(value);
}

// Calls SetActive only on a real change, because some callers run at every time update.
void SetShown(const engine::Handle<GameObject>& object, bool shown) {
  if (GameObject* o = object.Get(); o && o->activeSelf() != shown) o->SetActive(shown);
}

}  // namespace

// ---- messages ----

// The application manager's alerts; a scene without one shows the same messages directly.
bool UIGameManager::AlertLevelRequire(int level) {
  if (ApplicationManager* app = ApplicationManager::Instance()) return app->AlertLevelRequire(level);
  // Reaching the level exactly is enough: with level 5 required, a level 5 player passes and a
  // level 4 player gets the message.
  if (PlayerData::Level >= level) return false;
  MessageManagerExtension::ShowMessage(this, StringExtensions::Format(ApplicationLanguage::Text_description_require_level, level));
  return true;
}

void UIGameManager::AlertNoMorePark() {
  if (ApplicationManager* app = ApplicationManager::Instance())
    app->AlertNoMorePark();
  else
    MessageManagerExtension::ShowMessage(this, ApplicationLanguage::Text_description_no_more_park);
}

// ---- life ----

void UIGameManager::Start() {
  box_timer_ = BoxTimer{};
  _IsInteractReady = true;
  _IsReady = true;
  _IsRunningAnimation = false;
  _CoinDisplay = PlayerData::Coins;
  position_box = GetPositionTouchBox();

  // Kept in a member because OnDestroy must hand the same callback back to unregister it. The
  // callback captures this, so it must not outlive the manager.
  HandleOnUpdateTime = MakeTimeCallback([this] { OnUpdateTime(); });
  if (TimeManager* time = TimeManager::InstanceAwake()) time->RegisterTimeUpdate(HandleOnUpdateTime);

  // Events only report later changes, so each text is filled once here.
  UpdateTextCoins(false);
  UpdateTextDiamonds(false);
  UpdateTextCoca(false);
  UpdateTextLevel();
  UpdateTextExp();
  RegisterAction();
  UpdateTextProfitPerSec();
  UpdateMissionNotice();
  UpdateProcessTime();
}

void UIGameManager::RegisterAction() {
  HandleOnRefreshCoins = MakeEventCallback([this](const EventPayload&) { UpdateTextCoins(false); });
  HandleOnRefreshCoca = MakeEventCallback([this](const EventPayload&) { UpdateTextCoca(false); });
  HandleOnRefreshDiamonds = MakeEventCallback([this](const EventPayload&) { UpdateTextDiamonds(false); });
  // This event and SpeedUp carry a bool that is used; the others are plain signals to read the
  // current values again.
  HandleStateInteractUi = MakeEventCallback([this](const EventPayload& p) { _IsInteractReady = PayloadBool(p); });
  // Only texts that depend on the language are rebuilt here. The diamond, level and experience
  // texts are plain digits or the fixed MAX, so they stay as they are.
  HandleStateRefreshLanguage = MakeEventCallback([this](const EventPayload&) {
    UpdateTextCoins(false);
    UpdateTextCoca(false);
    UpdateTextProfitPerSec();
    SetText(_TextBoardFull, ApplicationLanguage::Text_label_board_full);
  });
  HandleStateMissionComplete = MakeEventCallback([this](const EventPayload&) { UpdateMissionNotice(); });
  HandleSpeedUp = MakeEventCallback([this](const EventPayload& p) { SetStateFxSpeedUp(PayloadBool(p)); });
  ActionManagerExtension::RegisterActionEvent(this, ActionID::RefreshUICoins, HandleOnRefreshCoins);
  ActionManagerExtension::RegisterActionEvent(this, ActionID::RefreshUICoca, HandleOnRefreshCoca);
  ActionManagerExtension::RegisterActionEvent(this, ActionID::RefreshUIDiamonds, HandleOnRefreshDiamonds);
  ActionManagerExtension::RegisterActionEvent(this, ActionID::SetStateInteractUI, HandleStateInteractUi);
  ActionManagerExtension::RegisterActionEvent(this, ActionID::RefreshLanguage, HandleStateRefreshLanguage);
  ActionManagerExtension::RegisterActionEvent(this, ActionID::RefreshUICompleteMission, HandleStateMissionComplete);
  ActionManagerExtension::RegisterActionEvent(this, ActionID::SpeedUp, HandleSpeedUp);
  registered_ = true;
}

void UIGameManager::UnRegisterAction() {
  // Makes a second call, or a destroy before Start has registered anything, do nothing.
  if (!registered_) return;
  registered_ = false;
  ActionManagerExtension::RemoveActionEvent(this, ActionID::RefreshUICoins, HandleOnRefreshCoins);
  ActionManagerExtension::RemoveActionEvent(this, ActionID::RefreshUICoca, HandleOnRefreshCoca);
  ActionManagerExtension::RemoveActionEvent(this, ActionID::RefreshUIDiamonds, HandleOnRefreshDiamonds);
  ActionManagerExtension::RemoveActionEvent(this, ActionID::SetStateInteractUI, HandleStateInteractUi);
  ActionManagerExtension::RemoveActionEvent(this, ActionID::RefreshLanguage, HandleStateRefreshLanguage);
  ActionManagerExtension::RemoveActionEvent(this, ActionID::RefreshUICompleteMission, HandleStateMissionComplete);
  ActionManagerExtension::RemoveActionEvent(this, ActionID::SpeedUp, HandleSpeedUp);
}

void UIGameManager::OnDestroy() {
  // The callback is empty if Start never ran, and then there is nothing to unregister.
  if (HandleOnUpdateTime)
    if (TimeManager* time = TimeManager::Instance()) time->UnregisterTimeUpdate(HandleOnUpdateTime);
  UnRegisterAction();
  SingletonDestroy();
}

// ---- refresh ----

// The counters show the balance less what is still flying to them: each share counts as its
// icon lands, while the balance itself was saved when it was earned.
void UIGameManager::UpdateTextCoins(bool) {
  Money coins{PlayerData::Coins, PlayerData::CoinUnit};
  // With no action manager no icons can be in flight, so the saved balance is shown unchanged.
  if (const GameActionManager* actions = GameActionManager::Instance()) coins = actions->ShownCoins(coins);
  if (ApplicationManager* app = ApplicationManager::Instance())
    SetText(_TextCoins, app->GetPlayerCoinsText(coins));
  else
    SetText(_TextCoins, coins_text_.Get(buffer_, Units(), coins));
}

void UIGameManager::UpdateTextDiamonds(bool) {
  const GameActionManager* actions = GameActionManager::Instance();
  const int shown = actions ? actions->ShownDiamonds() : PlayerData::Diamonds;
  // The buffer is shared by the number texts, so it must be cleared before each use and its view
  // handed over before the next one.
  buffer_.Clear();
  Helper::AppendInt(buffer_, shown);
  SetText(_TextDiamonds, buffer_.view());
  _LastDiamondUpdate = shown;
}

void UIGameManager::UpdateTextCoca(bool) {
  if (ApplicationManager* app = ApplicationManager::Instance())
    SetText(_TextCoca, app->GetPlayerCocaText({PlayerData::Coca, PlayerData::CocaUnit}));
  else
    SetText(_TextCoca, coca_text_.Get(buffer_, Units(), {PlayerData::Coca, PlayerData::CocaUnit}));
}

void UIGameManager::UpdateTextLevel() {
  buffer_.Clear();
  Helper::AppendInt(buffer_, PlayerData::Level);
  SetText(_TextLevel, buffer_.view());
}

void UIGameManager::UpdateTextExp() {
  engine::ui::Image* bar = _LevelProcess.Get();
  // The top level earns no experience (the level table still holds a need there): it is full.
  const bool top = GameConfig::_MaxLevel > 0 && PlayerData::Level >= GameConfig::_MaxLevel;
  // The need must be positive because it is the divisor below and the upper limit of the clamp. A
  // maximum level of 0 means no level counts as the top one.
  if (Contains::ExpNeedReach > 0 && !top) {
    // A gain levels up once and keeps the surplus; a surplus past the next need shows as a full
    // bar until the next gain levels again.
    const int shown = std::clamp(PlayerData::Exp, 0, Contains::ExpNeedReach);
    const float fill = static_cast<float>(shown) / static_cast<float>(Contains::ExpNeedReach);
    if (bar) {
      // Finishes the previous fill first, so that the new one starts from its end value and two
      // tweens never write the same bar.
      engine::Tweens::Complete(bar);
      engine::To(
          bar, [bar] { return bar->fillAmount; }, [bar](float v) { bar->SetFillAmount(v); }, fill, Durations::DurationFillAmount);
    }
    buffer_.Clear();
    Helper::AppendInt(buffer_, shown);
    buffer_.Append('/');
    Helper::AppendInt(buffer_, Contains::ExpNeedReach);
    SetText(_TextExp, buffer_.view());
  } else {
    if (bar) {
      // A fill still running would overwrite the full bar on its next step, so it is dropped
      // rather than completed.
      engine::Tweens::Kill(bar);
      bar->SetFillAmount(1);
    }
    SetText(_TextExp, kMaxExpText);
  }
}

void UIGameManager::UpdateTextProfitPerSec() {
  const std::string amount = HudLinksLink::Get().ProfitPerSecText();
  StringExtensions::FormatInto(text_scratch_, ApplicationLanguage::Text_description_earning_each_sec, {amount});
  SetText(_TextProfitPerSec, text_scratch_);
}

void UIGameManager::UpdateProcessTime() {
  // Called after each tick, tap and craft, so the bar and the board-full label follow whatever the
  // timer has just decided.
  if (engine::ui::Image* fill = _ImageProcessTimeGetReward.Get()) fill->SetFillAmount(box_timer_.Fill());
  if (engine::ui::Text* full = _TextBoardFull.Get()) SetShown(&full->gameObject(), box_timer_.is_max_time_touch);
}

void UIGameManager::UpdateMissionNotice() {
  const bool completed = HudLinksLink::Get().IsHaveMissionCompleted();
  SetShown(_FxMissionAura, completed);
  SetShown(icon_new_mission, completed);
}

// ---- box button ----

void UIGameManager::OnUpdateTime() {
  // The timer decides when a drop is due; the result of DropBox tells it whether a cell took the
  // box.
  box_timer_.Tick(engine::Time::deltaTime(), [this] { return DropBox(); });
  UpdateProcessTime();
}

// The free cell is checked before anything else, so a full board gives no box, no tour signal and
// no mission count. Ticks, taps and crafts all drop through here, and so all three count towards
// the TapOnBox mission.
bool UIGameManager::DropBox() {
  IHudLinks& links = HudLinksLink::Get();
  if (!links.IsFreeIndexGrid()) return false;
  links.SetRandomTouchBoxReward();
  links.PostCompletedTutorial();
  MissionManagerExtension::PostMissionEvent(this, MissionEnums::MissionId::TapOnBox);
  return true;
}

// Unlike GetReward, this plays no sound or shake and shows no message on failure; the caller
// learns from the result whether a box was dropped.
bool UIGameManager::GetRewardCraft() {
  const bool dropped = box_timer_.Craft([this] { return DropBox(); });
  UpdateProcessTime();
  return dropped;
}

void UIGameManager::GetReward() {
  if (!_IsReady) return;
  SoundManagerExtension::PlayAudioSound(this, SoundId::TapOnCraft);
  position_box = GetPositionTouchBox();  // again: the window may have changed since start-up
  // The tap effect and the shake come before the timer is asked, so the button responds even when
  // the tap drops nothing.
  if (GameActionManager* actions = GameActionManager::Instance()) actions->InstanceFxTapBox(position_box);
  FxShakeBox();
  const BoxTimer::TapResult r = box_timer_.Tap([this] { return DropBox(); });
  // Only a full board brings up a message; other tap results pass silently.
  if (r == BoxTimer::TapResult::BoardFull) AlertNoMorePark();
  UpdateProcessTime();
}

// ---- panel buttons ----

void UIGameManager::OnPanelButton(HudPanel panel) {
  // Set by the SetStateInteractUI event. While it is off, a press does nothing at all, not even
  // the sound. The box button does not look at it; that one has _IsReady.
  if (!_IsInteractReady) return;
  const HudPanelRule& rule = RuleOf(panel);
  SoundManagerExtension::PlayAudioSound(this, SoundId::TapOnButton);
  // A required level of 0 means no requirement. A button stopped here has already made its sound,
  // but it opens no panel, records no label, sends no tour signal and keeps its badge.
  if (rule.requiredLevel > 0 && AlertLevelRequire(rule.requiredLevel)) return;
  HudLinksLink::Get().OpenPanel(panel);
  last_touch_button_.assign(rule.label);
  AnalyticsManagerExtension::RecordTouchButton(rule.label);
  if (rule.tutorialSignal) HudLinksLink::Get().PostCompletedTutorial();
  if (rule.badgeOff == HudBadge::Shop) SetStateNoticeShop(false);
  if (rule.badgeOff == HudBadge::Equipments) SetStateNoticeEquipments(false);
}

// ---- effects and badges ----

void UIGameManager::ShakeScale(GameObject& object) {
  // Ends a shake still in progress, so the object is back at its resting scale first. Otherwise
  // quick taps would start each shake from a distorted scale and the size could drift.
  engine::Tweens::Complete(object.transform());
  engine::DOShakeScale(object.transform(), Durations::DurationShake, Contains::ShakeScale, kShakeVibrato);
}

void UIGameManager::FxShakeBox() {
  if (GameObject* o = transform_box.Get()) ShakeScale(*o);
}

void UIGameManager::FxShakeDiamonds() {
  if (GameObject* o = transform_diamonds.Get()) ShakeScale(*o);
}

void UIGameManager::EnableLuckyWheel() {
  GameObject* icon = transform_icon_lucky_wheel.Get();
  // A wheel that is already turning is left alone; starting again would make it jump back to
  // upright.
  if (!icon || lucky_wheel_spin_.IsActive()) return;
  icon->transform().SetLocalRotation(0);
  // Clockwise turns for as long as a spin is waiting.
  lucky_wheel_spin_ = engine::DOLocalRotate(icon->transform(), -360.0f, luckyWheelSecondsPerTurn)
                          .SetEase(engine::Ease::Linear)
                          .SetLoops(-1, engine::LoopType::Restart);
}

void UIGameManager::DisableLuckyWheel() {
  // The tween loops without end, so it has to be killed; the icon is then set upright from
  // whatever angle it had reached.
  lucky_wheel_spin_.Kill();
  lucky_wheel_spin_ = {};
  if (GameObject* icon = transform_icon_lucky_wheel.Get()) icon->transform().SetLocalRotation(0);
}

bool UIGameManager::luckyWheelSpinning() const { return lucky_wheel_spin_.IsActive(); }

void UIGameManager::EnableFxMultiCoins() {
  if (FxLoop* fx = FxMultiCoins.Get()) fx->Play();
}

void UIGameManager::DisableFxMultiCoins() {
  if (FxLoop* fx = FxMultiCoins.Get()) fx->Stop();
}

void UIGameManager::SetStateFxSpeedUp(bool state) {
  if (FxLoop* fx = FxSpeedUp.Get()) state ? fx->Play() : fx->Stop();
}

void UIGameManager::SetStateNoticeEquipments(bool state) { SetShown(transform_notice_equipments, state); }

// Both badges change together, which lets noticeShop read just one of them.
void UIGameManager::SetStateNoticeShop(bool state) {
  SetShown(transform_notice_shop, state);
  SetShown(transform_notice_shop_main, state);
}

// Reads the widget itself rather than a separate flag; with no badge in the HUD the answer is
// false.
bool UIGameManager::noticeShop() const {
  const GameObject* o = transform_notice_shop.Get();
  return o && o->activeSelf();
}

bool UIGameManager::noticeEquipments() const {
  const GameObject* o = transform_notice_equipments.Get();
  return o && o->activeSelf();
}

// ---- positions ----

Vec3 UIGameManager::WorldCentre(const H<GameObject>& object) const {
  // Without the object or its RectTransform the result is the world origin, so callers always get
  // a usable point. The centre is in reference pixels and is converted at each call, which keeps
  // it right after a window resize.
  const GameObject* o = object.Get();
  const engine::ui::RectTransform* rt = o ? o->GetComponent<engine::ui::RectTransform>() : nullptr;
  if (!rt) return {0, 0, 0};
  return HudSpace::ReferenceToWorld(rt->GetWorldCenter());
}

Vec3 UIGameManager::GetPositionShopButton() const { return WorldCentre(transform_shop_button); }
Vec3 UIGameManager::GetPositionEquipmentsButton() const { return WorldCentre(transform_equipments_button); }
Vec3 UIGameManager::GetPositionSpeedUpButton() const { return WorldCentre(transform_speed_up_button); }
Vec3 UIGameManager::GetPositionHubDiamonds() const { return WorldCentre(_TransformHubDiamonds); }
Vec3 UIGameManager::GetPositionHubCoca() const { return WorldCentre(_TransformHubCoca); }
// Aims at the level number itself, not at _TransformHubLevel.
Vec3 UIGameManager::GetPositionHubExp() const {
  const engine::ui::Text* t = _TextLevel.Get();
  return t ? WorldCentre(&t->gameObject()) : Vec3{};
}
// Coins land on the coin icon, as diamonds do on theirs: the landing burst beside the digits
// leaves the number readable at every arrival.
Vec3 UIGameManager::GetPositionHubCoins() const { return WorldCentre(_TransformHubCoins); }
// The box button's position is the centre of its timer fill image.
Vec3 UIGameManager::GetPositionTouchBox() const {
  const engine::ui::Image* i = _ImageProcessTimeGetReward.Get();
  return i ? WorldCentre(&i->gameObject()) : Vec3{};
}
