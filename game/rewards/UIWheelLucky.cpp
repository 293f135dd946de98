/*
 * Draws the lucky wheel dialog and runs its motion; the manager decides what is won. SetRotation
 * notes the start, the goal and the duration, Update moves the disc each frame, and at rest it
 * calls the manager's OnCompletedRotation. That comes back as EnableAnimationReward, whose routine
 * ends by letting the manager accept the collecting tap. Widgets are checked at each use, so a
 * missing one costs only its own part of the display.
 */
#include "game/rewards/UIWheelLucky.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Sprites.h"
#include "engine/routine/Scheduler.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/language/ApplicationLanguage.h"
#include "game/app/sound/SoundManagerExtension.h"
#include "game/content/Content.h"
#include "game/content/WheelLuckyData.h"
#include "game/core/MoneyText.h"
#include "game/core/PlayerData.h"
#include "game/core/StringFast.h"
#include "game/rewards/WheelLuckyManager.h"

namespace {
namespace ui = engine::ui;
using SoundId = AudioEnums::SoundId;

void SetText(const engine::Handle<ui::Text>& text, std::string_view value) {
  if (ui::Text* t = text.Get()) t->SetText(value);
}
void SetShown(const engine::Handle<engine::GameObject>& o, bool shown) {
  // An object already in the wanted state is left alone, so it is not switched again for nothing.
  if (engine::GameObject* g = o.Get(); g && g->activeSelf() != shown) g->SetActive(shown);
}
void SetScale(const engine::Handle<engine::GameObject>& o, float s) {
  if (engine::GameObject* g = o.Get()) g->transform().SetLocalScale({s, s, 1});
}
}  // namespace

void UIWheelLucky::InitIcons(const WheelLuckyData& data) {
  // An empty unit stands in while the content is not loaded, so amounts can still be formatted.
  const Unit none;
  StringFast buffer(16);
  for (int i = 0; i < data.GetSize(); ++i) {
    // Both lists must be at least as long as the table. At the first gap the filling stops, and
    // the segments before it keep their pictures and amounts.
    if (static_cast<std::size_t>(i) >= _ImageIcons.size() || static_cast<std::size_t>(i) >= _TextRenderer.size()) {
      engine::Log::Warning("The Icons size Is smaller than data size");
      return;
    }
    if (ui::Image* icon = _ImageIcons[static_cast<std::size_t>(i)].Get()) icon->SetSprite(engine::Sprites::Get(data.GetIcon(i)));
    SetText(_TextRenderer[static_cast<std::size_t>(i)],
            MoneyText::AppendFromUnit(buffer, Content::Loaded() ? Content::Get().units : none, data.GetQuantity(i), 0));
  }
}

void UIWheelLucky::SetRotation(float angle, float speed) {
  // Drops the full turns of the last spin, which does not change how the disc looks: 1845 becomes
  // 45.
  _AngleRotation = std::fmod(_AngleRotation, 360.0f);
  start_angle_ = _AngleRotation;
  _TargetAngleRotation = angle;
  // A cubic ease-out sets off at 3 x distance / time: the authored speed gives the time.
  const float distance = std::max(0.0f, angle - start_angle_);
  // From 45 to 1845 at 900 degrees a second the distance is 1800 and the time 3 x 1800 / 900 = 6
  // seconds. A speed of 0, or a goal not ahead of the start, gives no duration, and the next
  // Update ends the turn.
  spin_seconds_ = speed > 0 ? 3.0f * distance / speed : 0;
  spin_time_ = 0;
  IsReadyRotation = true;
  DisableBoxChat();
  if (ui::Button* b = spin_button.Get()) b->SetInteractable(false);
  if (ui::Button* b = gem_button.Get()) b->SetInteractable(false);
}

float UIWheelLucky::GetAngleRotation() const { return std::fmod(_AngleRotation, 360.0f); }

void UIWheelLucky::Update() {
  if (!IsReadyRotation) return;
  spin_time_ += engine::Time::deltaTime();
  // No duration counts as finished, which also avoids dividing by zero; the cap at 1 keeps a long
  // frame from overshooting.
  const float t = spin_seconds_ > 0 ? std::min(1.0f, spin_time_ / spin_seconds_) : 1.0f;
  // Fast at first, slow at the end: halfway through the time, 1 - 0.125 = 0.875 of the way is
  // done.
  const float eased = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
  _AngleRotation = start_angle_ + (_TargetAngleRotation - start_angle_) * eased;
  if (t >= 1.0f) {
    // Set to the goal itself, so the resting angle carries no rounding error.
    _AngleRotation = _TargetAngleRotation;
    IsReadyRotation = false;
  }
  Apply();
  // The disc is already drawn at rest and the flag already cleared when the manager is told, so
  // the manager may start a new turn from inside the call. Its IsBusy still refuses a spin
  // although the buttons work again.
  if (!IsReadyRotation) {
    if (ui::Button* b = spin_button.Get()) b->SetInteractable(true);
    if (ui::Button* b = gem_button.Get()) b->SetInteractable(true);
    if (WheelLuckyManager* m = WheelLuckyManager::Instance()) m->OnCompletedRotation();
  }
}

void UIWheelLucky::Apply() {
  if (ui::RectTransform* wheel = _TransformLuckyWheel.Get()) wheel->transform().SetLocalRotation(std::fmod(_AngleRotation, 360.0f));
}

void UIWheelLucky::SetInteractLuckyButton() {
  if (ui::Button* b = spin_button.Get()) {
    // Finishes a punch still under way first; a new one would otherwise start from a half-scaled
    // button.
    engine::Tweens::Complete(b->gameObject().transform());
    engine::DOPunchScale(b->gameObject().transform(), {0.1f, 0.1f, 0.1f}, 0.2f, 10, 1);
  }
}

void UIWheelLucky::EnableHud() {
  if (ui::RectTransform* root = _TransformWheelLuckyHud.Get()) root->gameObject().SetActive(true);
  // Puts the disc at its stored angle, wherever the last turn left it.
  Apply();
  RefreshLanguage();
}

void UIWheelLucky::Close() {
  if (ui::RectTransform* root = _TransformWheelLuckyHud.Get()) root->gameObject().SetActive(false);
}

bool UIWheelLucky::IsShown() const {
  const ui::RectTransform* root = _TransformWheelLuckyHud.Get();
  return root && root->gameObject().activeSelf();
}

void UIWheelLucky::RefreshUINumberSpin(int turns, int max) {
  SetText(_TextNumberSpin, std::to_string(turns) + "/" + std::to_string(max));
}

void UIWheelLucky::RefreshTimeSpin(bool shown) {
  // time_shown_ starts as true, so the text must be active when handed over; otherwise a first
  // call with true would leave it hidden.
  if (shown == time_shown_) return;
  time_shown_ = shown;
  if (ui::Text* t = _TextNextTime.Get()) t->gameObject().SetActive(shown);
}

void UIWheelLucky::UpdateTimeNextSpin(const std::string& text) { SetText(_TextNextTime, text); }

void UIWheelLucky::EnableAnimationReward(const std::string& sprite, const std::string& amount) {
  // The card must be active before its parts are animated; the routine then shrinks them to
  // nothing.
  SetShown(_TransformReward, true);
  if (ui::Image* s = _SpriteReward.Get()) s->SetSprite(engine::Sprites::Get(sprite));
  SetText(_TextRewardAmount, amount);
  engine::StartRoutine(*this, AnimateReward());
}

// Runs the card in steps: a 0.35 second fade of the panel, the prize popping up, the tap hint one
// second later, and after another 0.2 seconds leave to collect, 1.55 seconds in all.
engine::Routine UIWheelLucky::AnimateReward() {
  // Tweens left from an earlier card would fight with the scales set below.
  for (const auto* o : {&transform_sprite_reward, &_FxTransformReward, &_TransformTapCloseReward})
    if (engine::GameObject* g = o->Get()) engine::Tweens::Complete(g->transform());
  ui::Image* panel = _PanelImageReward.Get();
  const float alpha = panel ? panel->color.a : 1.0f;
  if (panel) {
    engine::Tweens::Kill(panel);
    panel->color.a = 0;
    engine::To(panel, [panel] { return panel->color.a; }, [panel](float a) { panel->color.a = a; }, alpha, 0.35f);
  }
  // All three are shrunk before the first wait, so none shows at full size during the fade.
  SetScale(transform_sprite_reward, 0);
  SetScale(_TransformTapCloseReward, 0);
  SetScale(_FxTransformReward, 0);
  co_await engine::WaitForSeconds{0.35f};
  SoundManagerExtension::PlayAudioSound(this, SoundId::LuckyRewardAppear);
  for (const auto* o : {&transform_sprite_reward, &_FxTransformReward})
    if (engine::GameObject* g = o->Get()) engine::DOScale(g->transform(), 1.0f, 0.2f).SetEase(engine::Ease::OutBack);
  co_await engine::WaitForSeconds{1.0f};
  if (engine::GameObject* g = _TransformTapCloseReward.Get()) engine::DOScale(g->transform(), 1.0f, 0.2f).SetEase(engine::Ease::OutBack);
  co_await engine::WaitForSeconds{0.2f};
  // Until now the manager's TapToGetReward ignores taps, so the card cannot be dismissed before
  // the hint is up.
  if (WheelLuckyManager* m = WheelLuckyManager::Instance()) m->IsReadyToGetReward = true;
}

void UIWheelLucky::CloseReward() { SetShown(_TransformReward, false); }

bool UIWheelLucky::IsRewardShown() const {
  const engine::GameObject* g = _TransformReward.Get();
  return g && g->activeSelf();
}

void UIWheelLucky::RefreshLanguage() {
  SetText(_LabelWheelLucky, ApplicationLanguage::Text_label_spin_and_win);
  SetText(_LabelTapClose, ApplicationLanguage::Text_label_tap_to_close);
  RefreshLanguageSpin();
}

void UIWheelLucky::RefreshLanguageSpin() {
  // With the ad credit in hand the button offers the spin, without it the ad.
  SetText(_LabelFree, PlayerData::IsWatchAdsForSpin ? ApplicationLanguage::Text_label_let_spin
                                                    : ApplicationLanguage::Text_label_watch_to_spin);
}

void UIWheelLucky::EnableBoxChat(const std::string& message) {
  engine::GameObject* bubble = box_chat_hud.Get();
  if (!bubble) return;
  bubble->SetActive(true);
  is_enable_box_chat = true;
  SetText(box_chat_content, message);
  // Stops a closing shrink still running, which would work against the growth and hide the bubble
  // at its end.
  engine::Tweens::Kill(bubble->transform());
  bubble->transform().SetLocalScale({0, 0, 1});
  // The callback holds a handle instead of this, as the dialog may be gone before the tween ends.
  engine::DOScale(bubble->transform(), 1.0f, 0.2f).SetEase(engine::Ease::OutBack).OnComplete([self = engine::Handle<UIWheelLucky>(this)] {
    if (UIWheelLucky* v = self.Get()) SoundManagerExtension::PlayAudioSound(v, SoundId::ChatBoxAppear);
  });
}

void UIWheelLucky::DisableBoxChat() {
  engine::GameObject* bubble = box_chat_hud.Get();
  if (!bubble || !is_enable_box_chat) return;
  // Cleared as the closing starts, so a second call does not restart the shrink.
  is_enable_box_chat = false;
  engine::Tweens::Kill(bubble->transform());
  // The bubble is switched off only after it has shrunk; hiding it at once would cut the
  // animation.
  engine::DOScale(bubble->transform(), 0.0f, 0.2f).SetEase(engine::Ease::InBack).OnComplete([h = engine::Handle<engine::GameObject>(bubble)] {
    if (engine::GameObject* b = h.Get()) b->SetActive(false);
  });
}
