#pragma once
// The language dialog: one flag button per language the game offers, in the order of
// assets/lang/languages.json. Tapping one switches every text of the game to that language at
// once and saves the choice; the button of the current language is marked and cannot be tapped.
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "game/app/shell/IDialog.h"
#include "game/app/language/LanguageIndex.h"
#include "game/app/widgets/SettingsLayout.h"
#include "game/core/Singleton.h"

class UILanguageManager : public Singleton<UILanguageManager>, public IDialog {
 public:
  struct LanguageButton {
    std::string code;
    engine::Handle<engine::ui::Button> button;
    engine::Handle<engine::ui::Image> plate;
    engine::Handle<engine::GameObject> check;  // the mark of the selected language
  };

  LanguageIcon _LanguageIcon;
  engine::Handle<engine::ui::RectTransform> _TransformHub;         // the dialog, shown and hidden
  engine::Handle<engine::ui::RectTransform> _GroupButtonLanguage;  // the list content the buttons go in
  engine::Handle<engine::ui::ScrollList> _ListView;                // scrolls when the buttons overflow
  SettingsLayout::LanguageButton _TransformButtonLanguage;         // what every button is made from
  engine::Color _LabelColour = engine::Color::Hex(0x5b3a29);
  engine::Handle<engine::ui::Text> _LabelLanguage;  // the title
  std::vector<LanguageButton> _ListLanguages;
  int InstanceId = -1;  // the selected entry of _ListLanguages; -1: none

  void EnableHud() override;
  // Does nothing while the dialog is closed, so a stray close cannot empty another dialog's slot.
  void DisableHud() override;
  // The close button: closes, then plays the tap sound.
  void Close();
  bool IsOpen() const;
  void RefreshLanguage();
  // Every button is tappable except the selected one.
  void RefreshItem();
  // Makes one button per supported language (again, replacing earlier ones) and selects the
  // saved language's.
  void InitButton();
  // The tap on a language's button: switches to it, saves it and marks it selected.
  void SelectLanguage(int index);

  // "SelectLanguage-vi": the published name of a language's button.
  static std::string ButtonName(std::string_view code);

 protected:
  void Awake() override;

 private:
  void SelectSaved();
};
