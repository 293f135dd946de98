#include "game/app/language/ApplicationLanguage.h"

#include "engine/core/AssetPath.h"
#include "engine/core/Random.h"
#include "game/app/language/LanguageFont.h"
#include "game/content/ContentFile.h"
#include "game/core/ActionManagerExtension.h"
#include "game/core/PlayerData.h"

namespace {

constexpr std::string_view kCatName = "Text_label_cat_name";
constexpr std::string_view kTalkSlogan = "Text_talk_slogan";
constexpr std::string_view kTalkRandom = "Text_talk_random";
constexpr std::string_view kTalkTouch = "Text_talk_touch";
constexpr std::string_view kTitleNotification = "Text_title_notification";
constexpr std::string_view kDescriptionNotification = "Text_description_notification";

const std::string& RandomEntry(const std::vector<std::string>& list) {
  static const std::string empty;
  if (list.empty()) return empty;
  return list[static_cast<std::size_t>(engine::LookRandom::Range(static_cast<int>(list.size())))];
}

}  // namespace

ApplicationLanguage::ApplicationLanguage(const std::filesystem::path& folder) {
  const std::filesystem::path dir = folder.empty() ? engine::AssetPath::Resolve("lang") : folder;
  LanguageIndex index = ReadLanguageIndex(dir / "languages.json");
  // A language the player could pick but not read stops the game at start, not at the switch.
  if (std::string missing = LanguageFont::FindMissing(index.codes); !missing.empty())
    throw ContentError((dir / "languages.json").string() + ": " + missing);
  share_instance = std::make_unique<LocalizationPackage>(dir, index.codes, TextRules(index.counts));
  _LanguageIcon = std::move(index.icons);
  size_text_talk_slogan = index.counts.size_text_talk_slogan;
  size_text_talk_random = index.counts.size_text_talk_random;
  size_text_talk_touch = index.counts.size_text_talk_touch;
  size_title_notification = index.counts.size_title_notification;
  size_description_notification = index.counts.size_description_notification;
}

std::string ApplicationLanguage::ListKey(std::string_view list, int entry) {
  std::string key(list);
  key += '_';
  key += std::to_string(entry + 1);
  return key;
}

std::vector<TextRule> ApplicationLanguage::TextRules(const TextListCounts& counts) {
  std::vector<TextRule> rules;
#define TIDEPOOL_TEXT_RULE(name, placeholders) rules.push_back({#name, placeholders});
  TIDEPOOL_TEXT_FIELDS(TIDEPOOL_TEXT_RULE)
#undef TIDEPOOL_TEXT_RULE
  auto list = [&rules](std::string_view name, int count) {
    for (int i = 0; i < count; ++i) rules.push_back({ListKey(name, i), 0});
  };
  list(kCatName, CatsEnums::GetSize());
  list(kTalkSlogan, counts.size_text_talk_slogan);
  list(kTalkRandom, counts.size_text_talk_random);
  list(kTalkTouch, counts.size_text_talk_touch);
  list(kTitleNotification, counts.size_title_notification);
  list(kDescriptionNotification, counts.size_description_notification);
  return rules;
}

void ApplicationLanguage::Awake() {
  if (!SingletonAwake()) return;
  language_changed_ = share_instance->AddLanguageChanged([this] { LoadLanguage(); });
  FollowSave();
}

void ApplicationLanguage::FollowSave() {
  // Until the player chooses, the device language leads, also when it changed since the last
  // start. A saved code the game no longer offers (or a hand-edited save) starts in English, and
  // the save is repaired so the settings show the language actually in use.
  const std::string code =
      SupportedCode(PlayerData::LanguageChosen ? PlayerData::DefaultLanguage : LanguageEnums::GetLanguageDevice());
  if (code != PlayerData::DefaultLanguage) {
    PlayerData::DefaultLanguage = code;
    PlayerData::SaveDefaultLanguage();
  }
  share_instance->ChangeLanguage(code);
}

void ApplicationLanguage::OnDestroy() {
  if (language_changed_) share_instance->RemoveLanguageChanged(language_changed_);
  language_changed_ = 0;
  SingletonDestroy();
}

std::string ApplicationLanguage::SupportedCode(std::string_view code) const {
  if (share_instance->IsSupported(code)) return std::string(code);
  return std::string(LanguageEnums::GetLanguageKey(LanguageId::English));
}

void ApplicationLanguage::ChangeLanguage(LanguageId id) { ChangeLanguage(LanguageEnums::GetLanguageKey(id)); }

void ApplicationLanguage::ChangeLanguage(std::string_view language_Code) { Switch(language_Code, PlayerData::LanguageChosen); }

void ApplicationLanguage::ChooseLanguage(std::string_view language_Code) { Switch(language_Code, true); }

void ApplicationLanguage::Switch(std::string_view language_Code, bool chosen) {
  // The choice is saved before the texts reload, so whoever refreshes on RefreshLanguage already
  // reads the new code (the settings panel shows its flag).
  const std::string code = SupportedCode(language_Code);
  PlayerData::DefaultLanguage = code;
  PlayerData::LanguageChosen = chosen;
  PlayerData::SaveDefaultLanguage();
  share_instance->ChangeLanguage(code);
}

void ApplicationLanguage::RefreshTexts() {
  const std::string code = share_instance->CurrentLanguage();
  if (!code.empty()) share_instance->ChangeLanguage(code);
}

void ApplicationLanguage::LoadLanguage() {
  const LocalizationPackage& package = *share_instance;
  // The tables were checked on load, so every key is there; the key itself stands in otherwise.
  auto read = [&package](std::string& field, std::string_view key) {
    const std::string* text = package.Find(key);
    if (text)
      field = *text;
    else
      field.assign(key);
  };
#define TIDEPOOL_READ_TEXT(name, placeholders) read(name, #name);
  TIDEPOOL_TEXT_FIELDS(TIDEPOOL_READ_TEXT)
#undef TIDEPOOL_READ_TEXT
  auto list = [&read](std::vector<std::string>& entries, std::string_view name, int count) {
    entries.assign(static_cast<std::size_t>(count), std::string());
    for (int i = 0; i < count; ++i) read(entries[static_cast<std::size_t>(i)], ListKey(name, i));
  };
  list(Text_label_cat_name, kCatName, CatsEnums::GetSize());
  list(Text_talk_slogan, kTalkSlogan, size_text_talk_slogan);
  list(Text_talk_random, kTalkRandom, size_text_talk_random);
  list(Text_talk_touch, kTalkTouch, size_text_talk_touch);
  list(Text_title_notification, kTitleNotification, size_title_notification);
  list(Text_description_notification, kDescriptionNotification, size_description_notification);
  loaded_language_ = package.CurrentLanguage();
  // The new face first: whoever refreshes on the event below already renders with it, and every
  // other text re-renders on its next draw because its cached picture names the old face.
  LanguageFont::Use(loaded_language_);
  ActionManagerExtension::PostActionEvent(this, ActionEnums::ActionID::RefreshLanguage);
}

const std::string& ApplicationLanguage::GetTextTalk() { return RandomEntry(Text_talk_random); }
const std::string& ApplicationLanguage::GetTextSlogan() { return RandomEntry(Text_talk_slogan); }
const std::string& ApplicationLanguage::GetTextTouch() { return RandomEntry(Text_talk_touch); }
const std::string& ApplicationLanguage::GetRandomTitleNotification() { return RandomEntry(Text_title_notification); }
const std::string& ApplicationLanguage::GetRandomDescriptionNotification() {
  return RandomEntry(Text_description_notification);
}

const std::string& ApplicationLanguage::GetCatsName(CatsEnums::CatsId id) {
  static const std::string empty;
  const int i = static_cast<int>(id);
  return i >= 0 && i < static_cast<int>(Text_label_cat_name.size()) ? Text_label_cat_name[static_cast<std::size_t>(i)]
                                                                       : empty;
}
