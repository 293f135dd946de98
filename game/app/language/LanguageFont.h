#pragma once
// The interface font follows the language: every language's texts need a face that has their
// letters (the Chinese tables need a CJK face, Vietnamese its stacked accents). The font changes
// before the language's texts are announced, so every text re-renders with it on its next draw.
#include <string>
#include <string_view>
#include <vector>

namespace LanguageFont {

// Loads the font of `code`. False when no installed font covers it: the error is logged and the
// previous font stays.
bool Use(std::string_view code);

// Why the first of `codes` that no installed font covers cannot be shown (naming the language
// and what to install); empty when every one can.
std::string FindMissing(const std::vector<std::string>& codes);

}  // namespace LanguageFont
