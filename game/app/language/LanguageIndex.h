#pragma once
// assets/lang/languages.json: which languages the game offers (in the order the language dialog
// lists them), the flag of each, and how many entries the numbered text lists hold.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/app/language/LanguageEnums.h"

struct SupportedLanguage {
  std::string code;  // a LanguageEnums code
  std::string name;  // the language's own name ("Deutsch"), from its table
};

// The flag picture of each language (a sprite path under assets/svg/, e.g. "flags/flag-de").
struct LanguageIcon {
  struct LanguageProperty {
    LanguageEnums::LanguageId Id = LanguageEnums::LanguageId::English;
    std::string Icon;
  };
  std::vector<LanguageProperty> _LanguageProperties;

  // The icon of the first record with that id; null when there is none.
  const std::string* GetIcon(LanguageEnums::LanguageId id) const {
    for (const auto& p : _LanguageProperties)
      if (p.Id == id) return &p.Icon;
    return nullptr;
  }
};

// Entries of the numbered lists other than the cat names (one per cat, fixed by the catalogue).
struct TextListCounts {
  int size_text_talk_slogan = 0;
  int size_text_talk_random = 0;
  int size_text_talk_touch = 0;
  int size_title_notification = 0;
  int size_description_notification = 0;
};

struct LanguageIndex {
  std::vector<std::string> codes;  // package order
  LanguageIcon icons;
  TextListCounts counts;
};

// Reads and checks the index; throws ContentError naming the file and field at fault: an unknown,
// repeated or missing "en" code, a count outside 0..kMaxListEntries, or (when `pictureExists` is
// given) a flag picture without a file.
LanguageIndex ReadLanguageIndex(const std::filesystem::path& file,
                                const std::function<bool(const std::string&)>& pictureExists = nullptr);

inline constexpr int kMaxListEntries = 200;
