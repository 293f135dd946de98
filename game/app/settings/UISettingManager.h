#pragma once
// The settings panel itself: four switches (sound, music, battery saving, notifications), the
// language entry with the current flag, the number notation (its row shows a sample amount), the
// save's export and import, the rate button, two social links, the leaderboard and the version.
// Every switch stores its device setting the moment it is tapped and acts at once. The panel
// sets its texts each time it opens; it does not follow language changes while open (the
// language dialog replaces it anyway).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/language/LanguageIndex.h"

class UISettingManager : public engine::Component {
 public:
  using RectHandle = engine::Handle<engine::ui::RectTransform>;
  using ImageHandle = engine::Handle<engine::ui::Image>;
  using TextHandle = engine::Handle<engine::ui::Text>;

  static constexpr float kSwitchSeconds = 0.1f;

  RectHandle _TransformSettingHud;
  std::string _TwitterFanpage, _SocialFanpage;

  // Per switch: the knob, the track it slides in, and the track's picture.
  RectHandle _TransformSound, _TransformMusic, _TransformNotification, _TransformBatterySaver;
  RectHandle _TransformPanelSound, _TransformPanelMusic, _TransformPanelNotification, _TransformPanelBatterySaver;
  ImageHandle image_sound_button, image_music_button, image_battery_button, image_notification_button;
  const engine::Sprite* _SpriteActiveButton = nullptr;
  const engine::Sprite* _SpriteDeActiveButton = nullptr;

  TextHandle _LabelSettings, _LabelLanguage, _LabelMusic, _LabelSound, label_battery_saver, label_notification,
      label_description_follow, label_version, label_rate_us, label_notation, label_export_save, label_import_save;

  LanguageIcon _LanguageIcon;
  ImageHandle _IconLanguage;

  // Shows the panel with every switch at its end position, the current flag and the texts.
  void EnableHud();
  void DisableHud();
  bool IsShown() const;
  void RefreshLanguage();

  // Draw one switch from its setting; with animation the knob slides there in kSwitchSeconds.
  // A movement still running is completed first, so the knob never stops half-way.
  void RefreshSoundUI(bool isAnimation);
  void RefreshMusicUI(bool isAnimation);
  void RefreshNotificationUI(bool isAnimation);
  void RefreshBatterySaver(bool isAnimation);
  // The knob's offset at one end of its track: right when on, left when off.
  static float KnobTarget(const engine::ui::RectTransform& knob, const engine::ui::RectTransform& track, bool on);

  // The panel's buttons; each plays the tap sound first.
  void SetSound();
  void SetMusic();
  void InteractSaveBattery();
  void InteractNotification();
  void OpenLanguage();
  // The next of the three notations, saved, and every amount on screen rewritten in it.
  void CycleNotation();
  // The save's code out to the clipboard and a file, and in from either (SaveCodeManager).
  void ExportSave();
  void ImportSave();
  void InteractRateUs();
  void OpenTwitterFanpage();
  void OpenSocialFanpage();
  void ShowLeaderBoard();
  void CloseHud();

 private:
  void RefreshNotation();
  void DrawSwitch(const RectHandle& knob, const RectHandle& track, const ImageHandle& image, bool on, bool isAnimation);
  void PlayTap() const;
};
