#pragma once
// Which installed font shows a language, asked of fontconfig. Each interface language has a list
// of preferred families (a friendly rounded bold face first, then the common sans faces); the
// first installed one that covers the language wins, else any sans face fontconfig says covers it.
#include <span>
#include <string>
#include <string_view>

namespace engine::ui {

struct LanguageFonts {
  std::string_view code;        // the game's language code: "en", "fr", "de", "ru", "vi", "zh-CHS"
  std::string_view fontconfig;  // fontconfig's language tag
  std::string_view script;      // ISO 15924 script for shaping
  std::span<const std::string_view> families;  // preferred, in order
  std::string_view packages;    // what to install when none is found
};

// The table entry of a language code, or nullptr for a code the interface does not know.
const LanguageFonts* FindLanguageFonts(std::string_view code);

struct FontFace {
  std::string file;
  int index = 0;  // face within a collection (.ttc)
  std::string family;
  bool bold = false;  // the file is a bold face (else bold is synthesised)
};

struct FontLookup {
  bool found = false;
  FontFace face;
  std::string queries;  // every fontconfig query tried, for messages
  std::string error;    // set when nothing was found
};

// The font for a language; `allowAnyFamily` adds fontconfig's own sans choice as a last resort.
FontLookup LookUpFont(const LanguageFonts& language, bool allowAnyFamily = true);

}  // namespace engine::ui
