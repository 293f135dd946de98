/*
 * Draws the settings panel from the stored settings and handles its buttons. A switch's handler
 * flips the setting in Contains and calls that switch's refresh method, which reads the value back
 * and passes it to DrawSwitch, so the stored setting is the one source for what is shown. Opening
 * runs the same refresh methods without animation, then sets the flag and the texts. The other
 * buttons mostly hand over to a manager or the engine, and the panel keeps no state of its own
 * about them.
 */
#include "game/app/settings/UISettingManager.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprites.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/Tweens.h"
#include "game/app/language/ApplicationLanguage.h"
#include "game/app/shell/ApplicationManager.h"
#include "game/app/shell/IButtonAnalytics.h"
#include "game/app/settings/SaveCodeManager.h"
#include "game/app/settings/SettingManager.h"
#include "game/app/sound/SoundManagerExtension.h"
#include "game/app/language/StringExtensions.h"
#include "game/app/settings/UILanguageManager.h"
#include "game/core/Version.h"
#include "game/content/Content.h"
#include "game/content/GameConfig.h"
#include "game/core/MoneyText.h"
#include "game/core/PlayerData.h"
#include "game/services/ServiceManager.h"

namespace ui = engine::ui;

namespace {

// A handle that resolves to no text is skipped, so a layout may leave out a label.
void SetLabel(const UISettingManager::TextHandle& label, std::string_view text) {
  if (ui::Text* t = label.Get()) t->SetText(text);
}

}  // namespace

void UISettingManager::EnableHud() {
  if (ui::RectTransform* hud = _TransformSettingHud.Get()) hud->gameObject().SetActive(true);
  // The knobs are placed without a slide, so the panel opens with its switches already matching
  // the stored settings.
  RefreshMusicUI(false);
  RefreshSoundUI(false);
  RefreshBatterySaver(false);
  RefreshNotificationUI(false);
  if (ui::Image* icon = _IconLanguage.Get()) {
    const std::string* flag = _LanguageIcon.GetIcon(LanguageEnums::GetLanguageId(PlayerData::DefaultLanguage));
    icon->SetSprite(flag ? engine::Sprites::Get(*flag) : nullptr);
    // White has to be set again when there is a flag, because an earlier opening without one left
    // the colour at alpha 0.
    icon->SetColor(flag ? engine::Color::White() : engine::Color{1, 1, 1, 0});  // no record: no icon
  }
  RefreshLanguage();
}

void UISettingManager::DisableHud() {
  if (ui::RectTransform* hud = _TransformSettingHud.Get()) hud->gameObject().SetActive(false);
}

bool UISettingManager::IsShown() const {
  const ui::RectTransform* hud = _TransformSettingHud.Get();
  // activeInHierarchy is also false when a parent object is inactive, even if the panel's own
  // object is still switched on.
  return hud && hud->gameObject().activeInHierarchy();
}

void UISettingManager::RefreshLanguage() {
  using L = ApplicationLanguage;
  SetLabel(_LabelLanguage, L::Text_label_language);
  SetLabel(_LabelMusic, L::Text_label_music);
  SetLabel(_LabelSettings, L::Text_label_settings);
  SetLabel(_LabelSound, L::Text_label_sound);
  SetLabel(label_description_follow, L::Text_description_follow_and_talk_us);
  SetLabel(label_battery_saver, L::Text_label_battery_saver);
  SetLabel(label_notification, L::Text_label_notification);
  SetLabel(label_version, StringExtensions::Format(GameConfig::VersionLabel, {Version::version}));
  SetLabel(label_rate_us, L::Text_label_rate_me);
  SetLabel(label_export_save, L::Text_label_export_save);
  SetLabel(label_import_save, L::Text_label_import_save);
  RefreshNotation();
}

void UISettingManager::RefreshNotation() {
  // The sample shows the notation itself, so the label needs no name per notation.
  StringFast sample;
  // A default table serves until the content is loaded, so the label can be written before then.
  // It is static so that it is built once, and units can refer to it without a copy.
  static const Unit none;
  const Unit& units = Content::Loaded() ? Content::Get().units : none;
  SetLabel(label_notation, StringExtensions::Format(ApplicationLanguage::Text_label_number_notation,
                                                    {MoneyText::AppendFromUnit(sample, units, {12.346, 1}, 2)}));
}

// ---- switches ----

float UISettingManager::KnobTarget(const ui::RectTransform& knob, const ui::RectTransform& track, bool on) {
  // Half the free space in the track. A track 100 wide with a knob 40 wide gives 30: the knob's
  // centre goes to 30 or -30, and its edge, 20 further out, meets the track's end at 50.
  const float travel = (track.size().x - knob.size().x) / 2;
  return on ? travel : -travel;
}

void UISettingManager::DrawSwitch(const RectHandle& knob, const RectHandle& track, const ImageHandle& image, bool on,
                                  bool isAnimation) {
  if (ui::RectTransform* k = knob.Get()) {
    // This comes before both ways of moving the knob: a slide still running would go on writing
    // its own x over the new position.
    engine::Tweens::Kill(k->transform(), true);
    if (const ui::RectTransform* t = track.Get()) {
      const float target = KnobTarget(*k, *t, on);
      if (isAnimation)
        engine::DOLocalMoveX(k->transform(), target, kSwitchSeconds);
      else
        k->transform().SetLocalPosition({target, 0, 0});
    }
  }
  // The picture changes at once, even while the knob is still sliding.
  if (ui::Image* i = image.Get()) i->SetSprite(on ? _SpriteActiveButton : _SpriteDeActiveButton);
}

void UISettingManager::RefreshSoundUI(bool isAnimation) {
  DrawSwitch(_TransformSound, _TransformPanelSound, image_sound_button, Contains::IsSoundOn(), isAnimation);
}
void UISettingManager::RefreshMusicUI(bool isAnimation) {
  DrawSwitch(_TransformMusic, _TransformPanelMusic, image_music_button, Contains::IsMusicOn(), isAnimation);
}
void UISettingManager::RefreshNotificationUI(bool isAnimation) {
  DrawSwitch(_TransformNotification, _TransformPanelNotification, image_notification_button,
             Contains::IsNotificationOn(), isAnimation);
}
void UISettingManager::RefreshBatterySaver(bool isAnimation) {
  DrawSwitch(_TransformBatterySaver, _TransformPanelBatterySaver, image_battery_button, Contains::IsBatteryOn(),
             isAnimation);
}

// ---- buttons ----

void UISettingManager::PlayTap() const {
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton);
}

void UISettingManager::SetSound() {
  PlayTap();
  const bool on = !Contains::IsSoundOn();
  // Stored before the redraw because RefreshSoundUI reads the setting back from Contains; in the
  // opposite order the knob would slide to the old end. The sound system is told last, with the
  // same value.
  Contains::SetIsSoundOn(on);
  RefreshSoundUI(true);
  SoundManagerExtension::SetStateSound(on);
}

void UISettingManager::SetMusic() {
  PlayTap();
  const bool on = !Contains::IsMusicOn();
  // Same order as in SetSound: store, redraw from the stored value, then switch the music.
  Contains::SetIsMusicOn(on);
  RefreshMusicUI(true);
  SoundManagerExtension::SetStateMusic(on);
}

void UISettingManager::InteractSaveBattery() {
  PlayTap();
  const bool on = !Contains::IsBatteryOn();
  Contains::SetIsBatteryOn(on);
  // The same pair of frame rates that ApplicationManager::InitConfig applies at start-up; change
  // both places together, or the rate will differ after a restart.
  engine::Engine::Instance().SetTargetFrameRate(on ? 30 : 60);
  RefreshBatterySaver(true);
}

void UISettingManager::InteractNotification() {
  PlayTap();
  // Read when the game next goes to the background; nothing is scheduled or cancelled here.
  Contains::SetIsNotificationOn(!Contains::IsNotificationOn());
  RefreshNotificationUI(true);
}

void UISettingManager::OpenLanguage() {
  PlayTap();
  // A dialog itself: opening it closes this panel through the dialog slot.
  if (UILanguageManager* language = UILanguageManager::InstanceAwake()) language->EnableHud();
}

void UISettingManager::CycleNotation() {
  PlayTap();
  PlayerData::NumberNotation = NextNotation(PlayerData::NumberNotation);
  PlayerData::SaveNumberNotation();
  // The panel does not follow text refreshes, so its own sample is rewritten here, once the new
  // notation is in place.
  RefreshNotation();
  // Every view already rewrites its texts, amounts included, when the language changes.
  if (ApplicationLanguage* language = ApplicationLanguage::Instance()) language->RefreshTexts();
}

void UISettingManager::ExportSave() {
  if (SaveCodeManager* codes = SaveCodeManager::InstanceAwake()) codes->ExportSave();
}

void UISettingManager::ImportSave() {
  if (SaveCodeManager* codes = SaveCodeManager::InstanceAwake()) codes->ImportSave();
}

void UISettingManager::InteractRateUs() {
  PlayTap();
  if (ApplicationManager* app = ApplicationManager::InstanceAwake()) app->OpenUrlStore();
  // Recorded even when there is no application manager to open the store.
  IButtonAnalytics::Record("touch_rate_us");
}

void UISettingManager::OpenTwitterFanpage() {
  PlayTap();
  engine::Engine::Instance().OpenUrl(_TwitterFanpage);
}

void UISettingManager::OpenSocialFanpage() {
  PlayTap();
  engine::Engine::Instance().OpenUrl(_SocialFanpage);
}

void UISettingManager::ShowLeaderBoard() {
  PlayTap();
  if (ServiceManager* services = ServiceManager::Instance()) services->ShowLeaderBoard();
}

void UISettingManager::CloseHud() {
  PlayTap();
  // Closing goes through SettingManager, because this class's own DisableHud only switches the
  // panel's object off.
  if (SettingManager* manager = SettingManager::InstanceAwake()) manager->DisableHud();
}
