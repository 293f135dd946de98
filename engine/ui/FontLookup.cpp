/*
 * Resolves a language code to a font file in two steps. FindLanguageFonts picks an entry from a
 * fixed table, and LookUpFont turns that entry into a face, trying the listed path before asking
 * fontconfig through MatchFamily. Whether the file found is bold then decides if bold must be
 * synthesised.
 */
#include "engine/ui/FontLookup.h"

#include <fontconfig/fontconfig.h>

#include <array>
#include <filesystem>
#include <memory>
#include <strings.h>

namespace engine::ui {
namespace {

constexpr std::string_view kComfortaa = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";

// Entries that omit the last two fields take the defaults, a bold file and embolden allowed; only
// Chinese turns both off. The table lives as long as the program, so pointers into it stay valid.
const std::array<LanguageFonts, 6> kLanguages{{
    {"en", "Latn", "Comfortaa", kComfortaa, "fonts-comfortaa"},
    {"fr", "Latn", "Comfortaa", kComfortaa, "fonts-comfortaa"},
    {"de", "Latn", "Comfortaa", kComfortaa, "fonts-comfortaa"},
    {"ru", "Cyrl", "Manrope", "/usr/share/fonts/truetype/manrope/Manrope-Bold.ttf", "fonts-manrope"},
    {"vi", "Latn", "Quicksand", "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf", "fonts-quicksand"},
    {"zh-CHS", "Hani", "WenQuanYi Micro Hei", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", "fonts-wqy-microhei",
     false, false},
}};

// Lets the early returns in MatchFamily release what they hold.
struct PatternFree {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternFree>;
struct ConfigFree {
  void operator()(FcConfig* c) const { FcConfigDestroy(c); }
};
// A configuration of our own per lookup (lookups are rare: a language change), released after:
// fontconfig's implicit global one is never freed.
using Config = std::unique_ptr<FcConfig, ConfigFree>;

// A font may list several family names, so each is tried. Comparing lengths first rejects
// prefixes: "Manrope" does not match "Manrope ExtraBold".
bool HasFamily(FcPattern* font, std::string_view family) {
  FcChar8* name = nullptr;
  for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
    const std::string_view n(reinterpret_cast<const char*>(name));
    if (n.size() == family.size() && strncasecmp(n.data(), family.data(), n.size()) == 0) return true;
  }
  return false;
}

// Fontconfig's bold face of exactly `family`, for a system that keeps it elsewhere.
bool MatchFamily(std::string_view family, FontFace& out) {
  Config config(FcInitLoadConfigAndFonts());
  if (!config) return false;
  // Gives for example "Manrope:weight=bold". Fontconfig's syntax gives '-', ':' and ',' a meaning,
  // so a family added to the table with one of them would need escaping.
  const std::string query = std::string(family) + ":weight=bold";
  Pattern pattern(FcNameParse(reinterpret_cast<const FcChar8*>(query.c_str())));
  if (!pattern) return false;
  // Fontconfig requires both substitutions before FcFontMatch.
  FcConfigSubstitute(config.get(), pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  Pattern font(FcFontMatch(config.get(), pattern.get(), &result));
  // fontconfig always answers with something: keep it only when it is what was asked for.
  if (!font || result != FcResultMatch || !HasFamily(font.get(), family)) return false;
  // This string belongs to the font pattern, so it is copied into out.file before the pattern is
  // released.
  FcChar8* file = nullptr;
  if (FcPatternGetString(font.get(), FC_FILE, 0, &file) != FcResultMatch) return false;
  // A property the font lacks stays 0: the first face, and not bold.
  int index = 0, weight = 0;
  FcPatternGetInteger(font.get(), FC_INDEX, 0, &index);
  FcPatternGetInteger(font.get(), FC_WEIGHT, 0, &weight);
  out.file = reinterpret_cast<const char*>(file);
  out.index = index;
  out.bold = weight >= FC_WEIGHT_BOLD;
  return true;
}

}  // namespace

const LanguageFonts* FindLanguageFonts(std::string_view code) {
  for (const LanguageFonts& l : kLanguages)
    if (l.code == code) return &l;
  return nullptr;
}

FontLookup LookUpFont(const LanguageFonts& language) {
  FontLookup out;
  out.face.family = std::string(language.family);
  std::error_code ec;
  // The error_code overload reports a failed check as false instead of throwing, and the search
  // moves on to fontconfig.
  if (std::filesystem::is_regular_file(std::filesystem::path(language.file), ec)) {
    out.face.file = std::string(language.file);
    out.face.bold = language.boldFile;
    out.found = true;
  } else if (MatchFamily(language.family, out.face)) {
    out.found = true;
  }
  if (!out.found) {
    out.error = "no font for language '" + std::string(language.code) + "': " + std::string(language.file) +
                " is missing and fontconfig knows no " + std::string(language.family) + " (install " +
                std::string(language.package) + ", as scripts/install-deps.sh does)";
    return out;
  }
  // A regular Manrope from fontconfig gets synthetic bold, the packaged bold file does not, and
  // Chinese never does.
  out.face.embolden = language.embolden && !out.face.bold;
  return out;
}

}  // namespace engine::ui
