/*
 * Builds the user's ordered list of locale names, from environment variables on desktop Linux and
 * from SDL's list elsewhere. The rule for the variables takes their values as arguments, so it
 * runs without touching the real environment.
 */
#include "engine/platform/PreferredLocales.h"

#include <SDL.h>

#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string_view>

namespace engine::platform {

std::vector<std::string> LocalesFromEnvironment(const char* language, const char* lc_all, const char* lc_messages,
                                                const char* lang) {
  std::string locale;
  // An empty variable counts as unset: an empty LC_ALL falls through to LC_MESSAGES.
  for (const char* value : {lc_all, lc_messages, lang})
    if (value && *value) {
      locale = value;
      break;
    }
  std::vector<std::string> out;
  // As with message catalogues: a "C" locale means untranslated, whatever LANGUAGE lists.
  const std::string_view base = std::string_view(locale).substr(0, locale.find('.'));
  if (language && *language && !locale.empty() && base != "C" && base != "POSIX") {
    std::string_view rest = language;
    // LANGUAGE "fr::de" with LANG "fr_FR.UTF-8" gives fr, de, fr_FR.UTF-8; the empty entry is
    // skipped.
    while (!rest.empty()) {
      const std::size_t colon = rest.find(':');
      const std::string_view entry = rest.substr(0, colon);
      if (!entry.empty()) out.emplace_back(entry);
      rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
  }
  if (!locale.empty()) out.push_back(locale);
  return out;
}

std::vector<std::string> PreferredLocales() {
#if defined(__linux__) && !defined(__ANDROID__)
  return LocalesFromEnvironment(std::getenv("LANGUAGE"), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                                std::getenv("LANG"));
#else
  std::vector<std::string> out;
  struct Free {
    void operator()(SDL_Locale* l) const { SDL_free(l); }
  };
  const std::unique_ptr<SDL_Locale, Free> locales(SDL_GetPreferredLocales());
  // SDL ends the array with an entry whose language is null; a null list gives an empty result.
  for (const SDL_Locale* l = locales.get(); l && l->language; ++l)
    out.push_back(std::string(l->language) + (l->country ? std::string("_") + l->country : std::string()));
  return out;
#endif
}

}  // namespace engine::platform
