#pragma once
// The interface texts of the current language, as plain static fields and lists that the rest of
// the game reads. Every language change re-reads all of them and then posts
// ActionID::RefreshLanguage once.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/app/language/LanguageEnums.h"
#include "game/app/language/LanguageIndex.h"
#include "game/app/language/LocalizationPackage.h"
#include "game/app/language/TextKeys.h"
#include "game/core/CatalogueEnums.h"
#include "game/core/PlayerData.h"
#include "game/core/Singleton.h"

class ApplicationLanguage : public Singleton<ApplicationLanguage> {
 public:
  using LanguageId = LanguageEnums::LanguageId;

  // Reads the index and every language table in `folder` (default: the assets' lang/ folder);
  // throws ContentError for a broken one. The texts are loaded when the component awakes.
  explicit ApplicationLanguage(const std::filesystem::path& folder = {});

  std::unique_ptr<LocalizationPackage> share_instance;
  LanguageIcon _LanguageIcon;
  int size_text_talk_slogan = 0;
  int size_text_talk_random = 0;
  int size_text_talk_touch = 0;
  int size_title_notification = 0;
  int size_description_notification = 0;

#define TIDEPOOL_DECLARE_TEXT(name, placeholders) static inline std::string name;
  TIDEPOOL_TEXT_FIELDS(TIDEPOOL_DECLARE_TEXT)
#undef TIDEPOOL_DECLARE_TEXT

  static inline std::vector<std::string> Text_label_cat_name;  // one per cat id
  static inline std::vector<std::string> Text_talk_slogan;
  static inline std::vector<std::string> Text_talk_random;
  static inline std::vector<std::string> Text_talk_touch;
  static inline std::vector<std::string> Text_title_notification;
  static inline std::vector<std::string> Text_description_notification;

  // Switches to the language, saves it (PlayerData::DefaultLanguage) and reloads every text. A
  // code the game does not offer switches to English. Whether the player chose the language
  // stays as it was.
  void ChangeLanguage(LanguageId id);
  void ChangeLanguage(std::string_view language_Code);
  // The player's pick (the language dialog, --lang): switched to and saved as chosen, so that it
  // wins over the device language from now on.
  void ChooseLanguage(std::string_view language_Code);
  // The language the save asks for: the player's pick, else the device's (a save read again).
  void FollowSave();
  // Whether the player chose the language; until then the game follows the device language, and
  // a switch to it (the tour's end) is the player's to refuse.
  static bool IsChosenByPlayer() { return PlayerData::LanguageChosen; }
  // Raises the language-changed event for the language in use, so that every view rewrites its
  // texts (a new number notation); nothing is saved.
  void RefreshTexts();
  // Re-reads every text and list of the current language, then posts RefreshLanguage.
  void LoadLanguage();
  int GetSizeLanguage() const { return share_instance->GetSizeLanguage(); }
  const std::vector<SupportedLanguage>& GetSupportLanguage() const { return share_instance->GetSupportLanguage(); }

  // A uniformly random entry of the list; the empty text for an empty list.
  static const std::string& GetTextTalk();
  static const std::string& GetTextSlogan();
  static const std::string& GetTextTouch();
  static const std::string& GetRandomTitleNotification();
  static const std::string& GetRandomDescriptionNotification();
  // The cat's name; the empty text for an id outside the list.
  static const std::string& GetCatsName(CatsEnums::CatsId id);

  // The code of the language the static texts were last loaded from; empty before the first load.
  static const std::string& LoadedLanguage() { return loaded_language_; }

  // The rules the tables are checked against: every static text with its placeholders, then the
  // numbered keys of the six lists.
  static std::vector<TextRule> TextRules(const TextListCounts& counts);
  // "Text_talk_slogan_{0}" with {0} = entry + 1.
  static std::string ListKey(std::string_view list, int entry);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::string SupportedCode(std::string_view code) const;
  void Switch(std::string_view code, bool chosen);
  int language_changed_ = 0;
  static inline std::string loaded_language_;
};
