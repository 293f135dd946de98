/*
 * Fills the language list and keeps its selection in step with the saved language. InitButton
 * makes the buttons and records them in _ListLanguages; InstanceId is an index into that list, and
 * RefreshItem turns it into tint, check mark and tappability. A tap passes its index to
 * SelectLanguage, which switches the language first and then redraws. Opening the dialog reads the
 * saved language again, so the mark is right even after a change made elsewhere.
 */
#include "game/content/Pictures.h"
#include "game/app/settings/UILanguageManager.h"

#include "engine/core/GameObject.h"
#include "game/app/language/ApplicationLanguage.h"
#include "game/app/shell/ApplicationManager.h"
#include "game/app/widgets/DialogWidgets.h"
#include "game/app/sound/SoundManagerExtension.h"
#include "game/board/DialogTouch.h"
#include "game/core/PlayerData.h"

namespace ui = engine::ui;

std::string UILanguageManager::ButtonName(std::string_view code) { return "SelectLanguage-" + std::string(code); }

void UILanguageManager::Awake() {
  // A false result stops the start-up here, so no buttons are made for this instance.
  if (!SingletonAwake()) return;
  InitButton();
}

void UILanguageManager::InitButton() {
  // Old buttons are destroyed before the list is cleared, because the list holds the handles
  // needed to find them. The selection is reset as well, since an old index could point past the
  // end of the new list.
  for (LanguageButton& b : _ListLanguages)
    if (ui::Button* button = b.button.Get()) button->gameObject().Destroy();
  _ListLanguages.clear();
  InstanceId = -1;
  ui::RectTransform* group = _GroupButtonLanguage.Get();
  const ApplicationLanguage* language = ApplicationLanguage::InstanceAwake();
  if (!group || !language) return;

  const SettingsLayout::LanguageButton& t = _TransformButtonLanguage;
  for (const SupportedLanguage& supported : language->GetSupportLanguage()) {
    const std::string name = ButtonName(supported.code);
    // Laid out by the list: only the size matters here.
    ui::RectTransform& box = DialogWidgets::Box(group->transform(), name, {0, 0}, t.size);
    ui::Image& plate = DialogWidgets::Picture(box, t.plate, t.slice);
    // The index is taken before the entry is pushed, so it equals the position the entry will get:
    // the first button captures 0. The list must keep this order, or a tap would choose another
    // language. The handle lets a tap do nothing once the manager is gone.
    const int index = static_cast<int>(_ListLanguages.size());
    ui::Button& button = DialogWidgets::Tappable(box, name, [self = engine::Handle<UILanguageManager>(this), index] {
      if (UILanguageManager* m = self.Get()) m->SelectLanguage(index);
    });
    // The selected language is marked by its tint and check, not greyed like a locked button.
    button.disabledTint = engine::Color::White();

    ui::RectTransform& flag = DialogWidgets::Box(box.transform(), "Flag", t.flag);
    ui::Image& flag_image = flag.gameObject().AddComponent<ui::Image>();
    flag_image.preserveAspect = true;
    if (const std::string* icon = _LanguageIcon.GetIcon(LanguageEnums::GetLanguageId(supported.code)))
      flag_image.SetSprite(RequirePicture(*icon, "lang/languages.json"));
    else
      flag_image.SetColor({1, 1, 1, 0});  // a language without a flag record shows none

    // Box takes a centre and a size, so label edges at 90 and 290 become a width of 200 centred at
    // 190.
    const float label_width = t.label_right - t.label_left;
    ui::RectTransform& label =
        DialogWidgets::Box(box.transform(), "LanguageName-" + supported.code,
                           {t.label_left + label_width / 2, t.size.y / 2}, {label_width, t.size.y * 0.7f});
    // Each name in its own script, whatever the interface language: the player must find theirs.
    DialogWidgets::Label(label, t.font_size, _LabelColour, ui::TextAnchor::MiddleLeft)
        .SetFontLanguage(supported.code)
        .SetText(supported.name);

    ui::RectTransform& check = DialogWidgets::Box(box.transform(), "Check", t.check.box);
    DialogWidgets::Picture(check, t.check.picture).preserveAspect = true;

    _ListLanguages.push_back({supported.code, &button, &plate, &check.gameObject()});
  }
  SelectSaved();
  RefreshItem();
}

// If no entry matches the saved code, InstanceId stays at -1.
void UILanguageManager::SelectSaved() {
  InstanceId = -1;
  for (std::size_t i = 0; i < _ListLanguages.size(); ++i)
    if (_ListLanguages[i].code == PlayerData::DefaultLanguage) InstanceId = static_cast<int>(i);
}

// With InstanceId at -1 no index matches, so no button is marked and all can be tapped.
void UILanguageManager::RefreshItem() {
  for (std::size_t i = 0; i < _ListLanguages.size(); ++i) {
    const LanguageButton& b = _ListLanguages[i];
    const bool selected = static_cast<int>(i) == InstanceId;
    if (ui::Button* button = b.button.Get()) button->SetInteractable(!selected);
    if (ui::Image* plate = b.plate.Get())
      plate->SetColor(selected ? _TransformButtonLanguage.selected_tint : engine::Color::White());
    if (engine::GameObject* check = b.check.Get()) check->SetActive(selected);
  }
}

void UILanguageManager::RefreshLanguage() {
  if (ui::Text* label = _LabelLanguage.Get()) label->SetText(ApplicationLanguage::Text_label_language);
}

void UILanguageManager::SelectLanguage(int index) {
  // A repeated tap on the current language ends here, before anything is saved or played.
  if (index < 0 || index >= static_cast<int>(_ListLanguages.size()) || index == InstanceId) return;
  ApplicationLanguage* language = ApplicationLanguage::InstanceAwake();
  if (!language) return;
  // The switch comes before the refreshes, because RefreshLanguage copies the title from
  // ApplicationLanguage, which must already be in the new language.
  language->ChooseLanguage(_ListLanguages[static_cast<std::size_t>(index)].code);
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton);
  InstanceId = index;
  RefreshItem();
  RefreshLanguage();
}

void UILanguageManager::EnableHud() {
  DialogTouch::Open(*this);
  if (ui::RectTransform* hub = _TransformHub.Get()) hub->gameObject().SetActive(true);
  // The language may have changed elsewhere since the last time (the tour's end, --lang).
  SelectSaved();
  RefreshItem();
  RefreshLanguage();
  // Scrolling needs a selected entry, as -1 is no valid index. The content is laid out first
  // because ScrollToShow works from the button's position, and InitButton creates every button at
  // 0, 0.
  if (ui::ScrollList* list = _ListView.Get(); list && InstanceId >= 0)
    if (ui::Button* selected = _ListLanguages[static_cast<std::size_t>(InstanceId)].button.Get())
      if (auto* rt = selected->gameObject().GetComponent<ui::RectTransform>()) {
        list->LayOutContent();
        list->ScrollToShow(*rt);
      }
}

void UILanguageManager::DisableHud() {
  // IsOpen looks at the hub's active state, so this test has to come before the hub is hidden.
  if (!IsOpen()) return;
  if (ui::RectTransform* hub = _TransformHub.Get()) hub->gameObject().SetActive(false);
  DialogTouch::Close(*this);
}

void UILanguageManager::Close() {
  DisableHud();
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton);
}

bool UILanguageManager::IsOpen() const {
  const ui::RectTransform* hub = _TransformHub.Get();
  return hub && hub->gameObject().activeInHierarchy();
}
