#pragma once
// The languages the device's user reads, most preferred first, as locale names ("fr_FR.UTF-8",
// "de", "zh-Hant-TW"). A desktop Linux session says it in its environment, read in the order the
// C library's message catalogues use: LANGUAGE (a colon-separated list, ignored while the locale
// is "C" or "POSIX"), then the first non-empty of LC_ALL, LC_MESSAGES and LANG. Elsewhere (phones,
// other desktops) the platform's list, through SDL_GetPreferredLocales.
#include <string>
#include <vector>

namespace engine::platform {

std::vector<std::string> PreferredLocales();

// The environment's list by the rule above, from the values of the four variables (null: unset).
std::vector<std::string> LocalesFromEnvironment(const char* language, const char* lc_all, const char* lc_messages,
                                                const char* lang);

}  // namespace engine::platform
