/*
 * Presents a newly unlocked cat: its figure, bars, level and earning, then a timed entrance with
 * sound, speech bubble and effects. Init fills the widgets at once and starts the Appear routine,
 * which spreads the entrance over two waits. The is_running_unlocked flag links them: Init sets
 * it, the end of Appear clears it, and in between a further Init, a share tap and a close tap are
 * ignored. Showing the panel itself is a separate step, EnableHud.
 */
#include "game/economy/UIUnlockManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/routine/Scheduler.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/shell/AnalyticsManagerExtension.h"
#include "game/app/language/ApplicationLanguage.h"
#include "game/app/shell/ApplicationManager.h"
#include "game/app/hud/GameActionManager.h"
#include "game/app/hud/HudSpace.h"
#include "game/app/figures/SkeletonManager.h"
#include "game/app/sound/SoundManagerExtension.h"
#include "game/app/language/StringExtensions.h"
#include "game/content/Content.h"
#include "game/core/MoneyText.h"
#include "game/core/StringFast.h"
#include "game/economy/UnlockManager.h"

namespace {

using engine::GameObject;
namespace ui = engine::ui;

void SetShown(const engine::Handle<GameObject>& object, bool shown) {
  // SetActive is called only on a real change, so repeating a state costs nothing.
  if (GameObject* o = object.Get(); o && o->activeSelf() != shown) o->SetActive(shown);
}

void SetFill(const engine::Handle<ui::Image>& image, float fill) {
  if (ui::Image* i = image.Get()) i->SetFillAmount(fill);
}

std::string MoneyPerSec(Money amount) {
  StringFast buffer{32};
  // Stands in for the unit table until the content is loaded, so the amount can still be
  // formatted.
  static const Unit none;
  const Unit& units = Content::Loaded() ? Content::Get().units : none;
  return MoneyText::AppendFromCashUnit(buffer, units, amount);
}

engine::Vec3 WorldOf(const engine::Handle<GameObject>& object) {
  const GameObject* o = object.Get();
  const ui::RectTransform* rt = o ? o->GetComponent<ui::RectTransform>() : nullptr;
  return rt ? HudSpace::ReferenceToWorld(rt->GetWorldCenter()) : engine::Vec3{0, 0, 0};
}

}  // namespace

void UIUnlockManager::Init(CatsEnums::CatsId id, float speed, float earning, std::string_view name_item,
                           const ItemNodeData& data) {
  // A second unlock during the entrance is dropped, not queued; its cat is not shown by this call.
  if (is_running_unlocked) return;
  is_running_unlocked = true;
  // The set in use must be switched off before the handle is overwritten, or the old figure would
  // stay visible when the next cat belongs to the other set.
  if (SkeletonManager* in_use = skeleton_manager_cat_.Get()) in_use->Disable();
  skeleton_manager_cat_ = CatsEnums::IsSkeletonCatsII(id) ? skeleton_manager_cat_II : skeleton_manager_cat_I;
  if (SkeletonManager* figure = skeleton_manager_cat_.Get()) {
    figure->Init();
    figure->SetSkinAnimation(CatsEnums::GetKey(id));
    figure->SetAnimation(CatsEnums::GetRandomAnimationItem(), true, 0);
    figure->Enable();
  }
  SetFill(_ProcessBarEarning, earning);
  SetFill(_ProcessBarSpeed, speed);
  SetText(_NameItem, name_item);
  // The new cat's own level: a fixed "0" read as a wrong level to every player.
  SetText(label_level, StringExtensions::Format(ApplicationLanguage::Text_description_lv, {std::to_string(data.Level)}));
  // The amount and its unit are joined into one Money first, then the formatted text is placed in
  // the translated sentence.
  SetText(label_earning_coin_value, StringExtensions::Format(ApplicationLanguage::Text_description_earning_each_sec,
                                                             {MoneyPerSec({data.ProfitPerSec, data.ProfitPerSecUnit})}));
  engine::StartRoutine(*this, Appear());
}

// Runs as a coroutine: hide bubble and figure, wait kAppearDelay, grow the figure for
// kGrowSeconds, then speak and play the effects. The buttons therefore stay dead for about the sum
// of both times.
engine::Routine UIUnlockManager::Appear() {
  SetTalkChat("");
  if (GameObject* cat = transform_cat.Get()) {
    // A tween left from an earlier entrance would keep writing the scale and undo the reset to
    // zero.
    engine::Tweens::Kill(cat->transform(), false);
    cat->transform().SetLocalScale({0, 0, 1});
  }
  co_await engine::WaitForSeconds{kAppearDelay};

  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::NewItems);
  // The handle is resolved again after the wait, because the object may have gone in the meantime.
  // OutBack overshoots the target scale a little before settling on it.
  if (GameObject* cat = transform_cat.Get())
    engine::DOScale(cat->transform(), {kFigureScale, kFigureScale, 1}, kGrowSeconds).SetEase(engine::Ease::OutBack);
  co_await engine::WaitForSeconds{kGrowSeconds};

  // The slogan waits until the figure has finished growing.
  SetTalkChat(ApplicationLanguage::GetTextSlogan());
  if (GameActionManager* actions = GameActionManager::Instance()) {
    const engine::Vec3 at = WorldOf(transform_cat);
    actions->InstanceFxTapFlower(at, FxLayer::OverDialogs);
    actions->InstanceFxTapBox(at, FxLayer::OverDialogs);
  }
  // Share and Close respond again from here, so any new path out of this routine must clear the
  // flag too.
  is_running_unlocked = false;
}

// An empty message hides the bubble and leaves its old text in place; any other message shows it
// and replays the growth from zero, even if it was already open.
void UIUnlockManager::SetTalkChat(std::string_view message) {
  GameObject* bubble = transform_talk_chat.Get();
  if (message.empty()) {
    SetShown(transform_talk_chat, false);
    return;
  }
  SetShown(transform_talk_chat, true);
  if (bubble) {
    // Stops a growth still under way so that two tweens don't drive the same scale.
    engine::Tweens::Kill(bubble->transform(), false);
    bubble->transform().SetLocalScale({0, 0, 1});
    engine::DOScale(bubble->transform(), {1, 1, 1}, kGrowSeconds).SetEase(engine::Ease::OutBack);
  }
  SetText(label_talk_chat, message);
}

void UIUnlockManager::EnableHud() {
  SetShown(_TransformUnlockHud, true);
  RefreshLanguage();
}

void UIUnlockManager::Disable() { SetShown(_TransformUnlockHud, false); }

bool UIUnlockManager::IsShown() const {
  const GameObject* hud = _TransformUnlockHud.Get();
  return hud && hud->activeSelf();
}

// Covers the fixed labels only. The level and earning lines are formatted in Init and keep their
// language until the next cat.
void UIUnlockManager::RefreshLanguage() {
  using L = ApplicationLanguage;
  SetText(_LabelEarning, L::Text_label_earning);
  SetText(_LabelSpeed, L::Text_label_speed);
  SetText(_LabelUnlocked, L::Text_label_unlocked);
  SetText(label_share, L::Text_label_share);
}

void UIUnlockManager::ShareSocial() {
  if (is_running_unlocked) return;
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton);
  if (UnlockManager* manager = UnlockManager::Instance()) manager->Share();
  AnalyticsManagerExtension::RecordTouchButton("share_fb_unlock");
}

void UIUnlockManager::Close() {
  if (is_running_unlocked) return;
  // The manager takes the panel down; Disable is not called directly from here.
  if (UnlockManager* manager = UnlockManager::Instance()) manager->DisableHud();
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton);
}

void UIUnlockManager::SetText(const H<ui::Text>& text, std::string_view value) {
  if (ui::Text* t = text.Get()) t->SetText(value);
}
