#pragma once
// The game's six interface languages, their codes, and the device's language.
#include <array>
#include <string>
#include <string_view>
#include <vector>

struct LanguageEnums {
  enum class LanguageId { Chinese = 0, English = 1, French = 2, German = 3, Russian = 4, Vietnamese = 5 };
  static constexpr int kCount = 6;

  // Index = value.
  static constexpr std::array<std::string_view, kCount> LanguageKey = {"zh-CHS", "en", "fr", "de", "ru", "vi"};

  // An identifier outside the table reads as English, the fallback of every lookup here.
  static constexpr std::string_view GetLanguageKey(LanguageId id) {
    const int i = static_cast<int>(id);
    return i >= 0 && i < kCount ? LanguageKey[static_cast<std::size_t>(i)] : LanguageKey[1];
  }
  // Exact (ordinal) match of the code; English when no code matches.
  static constexpr LanguageId GetLanguageId(std::string_view code) {
    for (int i = 0; i < kCount; ++i)
      if (LanguageKey[static_cast<std::size_t>(i)] == code) return static_cast<LanguageId>(i);
    return LanguageId::English;
  }
  static constexpr bool IsLanguageKey(std::string_view code) {
    for (std::string_view k : LanguageKey)
      if (k == code) return true;
    return false;
  }

  // The code for a POSIX locale name ("de_DE.UTF-8", "zh_TW", "pt-BR"): its language part
  // decides; Chinese of either script is "zh-CHS"; "C", "POSIX", an empty or any other language
  // is "en".
  static std::string_view LanguageFromLocale(std::string_view locale);
  // The first of the preferred locales whose language the game offers; "en" when none is.
  static std::string_view LanguageFromLocales(const std::vector<std::string>& locales);
  // The code for the device language (engine::platform::PreferredLocales).
  static std::string_view GetLanguageDevice();
  // The language a game starts in until the player chooses one: the device language.
  static std::string_view GetLanguageSupportDefault();
};
