#pragma once
// The face each interface language is drawn in. Each language names one face its readers read
// without effort: the rounded Comfortaa for English, French and German; Manrope for Russian
// (Comfortaa's Cyrillic draws т like m and д like g); Quicksand for Vietnamese (rounded, with
// the stacked accents apart); WenQuanYi Micro Hei for Chinese, never emboldened (doubling its
// dense strokes fills them in). The file is where its Debian package puts it; elsewhere
// fontconfig is asked for the same family. There is no other fallback: a missing face is an
// error naming the file and the package to install (scripts/install-deps.sh installs them all).
#include <string>
#include <string_view>

namespace engine::ui {

struct LanguageFonts {
  std::string_view code;        // the game's language code: "en", "fr", "de", "ru", "vi", "zh-CHS"
  std::string_view script;      // ISO 15924 script for shaping
  std::string_view family;      // the face's family
  std::string_view file;        // where the package installs it
  std::string_view package;     // the Debian package that holds it
  bool boldFile = true;         // `file` is a bold face
  bool embolden = true;         // draw bold when the face found is not a bold one
};

// The table entry of a language code, or nullptr for a code the interface does not know.
const LanguageFonts* FindLanguageFonts(std::string_view code);

struct FontFace {
  std::string file;
  int index = 0;  // face within a collection (.ttc)
  std::string family;
  bool bold = false;      // the file is a bold face
  bool embolden = false;  // synthesise bold when drawing
};

struct FontLookup {
  bool found = false;
  FontFace face;
  std::string error;  // set when nothing was found
};

// The face of a language: its file, else fontconfig's file of the same family.
FontLookup LookUpFont(const LanguageFonts& language);

}  // namespace engine::ui
