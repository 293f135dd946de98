#include "game/app/language/LanguageEnums.h"

#include <optional>

#include "engine/platform/PreferredLocales.h"

namespace {

using LanguageId = LanguageEnums::LanguageId;

// The game's language of a locale name, or none for a language it does not offer.
std::optional<LanguageId> OfferedLanguage(std::string_view locale) {
  // language[_territory][.codeset][@modifier]; BCP 47 style names use '-' instead of '_'.
  const std::size_t end = locale.find_first_of("_-.@");
  const std::string_view language = locale.substr(0, end);
  auto is = [language](std::string_view name) {
    if (language.size() != name.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
      char c = language[i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (c != name[i]) return false;
    }
    return true;
  };
  if (is("en")) return LanguageId::English;
  if (is("fr")) return LanguageId::French;
  if (is("de")) return LanguageId::German;
  if (is("ru")) return LanguageId::Russian;
  if (is("vi")) return LanguageId::Vietnamese;
  if (is("zh")) return LanguageId::Chinese;
  return std::nullopt;
}

}  // namespace

std::string_view LanguageEnums::LanguageFromLocale(std::string_view locale) {
  return GetLanguageKey(OfferedLanguage(locale).value_or(LanguageId::English));
}

std::string_view LanguageEnums::LanguageFromLocales(const std::vector<std::string>& locales) {
  // A listed language the game lacks passes to the next one, as message catalogues do.
  for (const std::string& locale : locales)
    if (const std::optional<LanguageId> id = OfferedLanguage(locale)) return GetLanguageKey(*id);
  return GetLanguageKey(LanguageId::English);
}

std::string_view LanguageEnums::GetLanguageDevice() { return LanguageFromLocales(engine::platform::PreferredLocales()); }

std::string_view LanguageEnums::GetLanguageSupportDefault() { return GetLanguageDevice(); }
