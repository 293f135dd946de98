/*
 * Connects language codes to the engine's font tables: Use switches the shared font library to a
 * code's font, and FindMissing returns a message for the first code without a font table or a
 * findable font.
 */
#include "game/app/language/LanguageFont.h"

#include "engine/ui/FontLibrary.h"
#include "engine/ui/FontLookup.h"

namespace LanguageFont {

bool Use(std::string_view code) { return engine::ui::FontLibrary::Instance().SetLanguage(code); }

std::string FindMissing(const std::vector<std::string>& codes) {
  for (const std::string& code : codes) {
    const engine::ui::LanguageFonts* fonts = engine::ui::FindLanguageFonts(code);
    if (!fonts) return "the interface has no font table for language '" + code + "'";
    const engine::ui::FontLookup lookup = engine::ui::LookUpFont(*fonts);
    if (!lookup.found) return lookup.error;
  }
  return {};
}

}  // namespace LanguageFont
