#include "game/app/language/LanguageEnums.h"

#include <cstdlib>

std::string_view LanguageEnums::LanguageFromLocale(std::string_view locale) {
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
  if (is("fr")) return GetLanguageKey(LanguageId::French);
  if (is("de")) return GetLanguageKey(LanguageId::German);
  if (is("ru")) return GetLanguageKey(LanguageId::Russian);
  if (is("vi")) return GetLanguageKey(LanguageId::Vietnamese);
  if (is("zh")) return GetLanguageKey(LanguageId::Chinese);
  return GetLanguageKey(LanguageId::English);
}

std::string LanguageEnums::GetDeviceLocale() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) return value;
  }
  return {};
}

std::string_view LanguageEnums::GetLanguageDevice() { return LanguageFromLocale(GetDeviceLocale()); }

std::string_view LanguageEnums::GetLanguageSupportDefault() {
  return GetLanguageDevice() == GetLanguageKey(LanguageId::Vietnamese) ? GetLanguageKey(LanguageId::Vietnamese)
                                                                       : GetLanguageKey(LanguageId::English);
}
