#include "engine/ui/FontLookup.h"

#include <fontconfig/fontconfig.h>

#include <array>
#include <memory>
#include <strings.h>

namespace engine::ui {
namespace {

constexpr std::array<std::string_view, 5> kLatinCyrillic{"Comfortaa", "Quicksand", "Nunito", "DejaVu Sans", "Noto Sans"};
constexpr std::array<std::string_view, 5> kChinese{"WenQuanYi Micro Hei", "Noto Sans CJK SC", "Noto Sans SC",
                                                   "Source Han Sans SC", "Droid Sans Fallback"};
constexpr std::string_view kLatinPackages = "fonts-comfortaa, fonts-dejavu-core or fonts-noto-core";
constexpr std::string_view kChinesePackages = "fonts-wqy-microhei or fonts-noto-cjk";

const std::array<LanguageFonts, 6> kLanguages{{
    {"en", "en", "Latn", kLatinCyrillic, kLatinPackages},
    {"fr", "fr", "Latn", kLatinCyrillic, kLatinPackages},
    {"de", "de", "Latn", kLatinCyrillic, kLatinPackages},
    {"ru", "ru", "Cyrl", kLatinCyrillic, kLatinPackages},
    {"vi", "vi", "Latn", kLatinCyrillic, kLatinPackages},
    {"zh-CHS", "zh-cn", "Hani", kChinese, kChinesePackages},
}};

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

bool HasFamily(FcPattern* font, std::string_view family) {
  FcChar8* name = nullptr;
  for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
    const std::string_view n(reinterpret_cast<const char*>(name));
    if (n.size() == family.size() && strncasecmp(n.data(), family.data(), n.size()) == 0) return true;
  }
  return false;
}

bool Covers(FcPattern* font, std::string_view lang) {
  FcLangSet* langs = nullptr;
  if (FcPatternGetLangSet(font, FC_LANG, 0, &langs) != FcResultMatch) return false;
  const std::string tag(lang);
  return FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>(tag.c_str())) != FcLangDifferentLang;
}

// Asks fontconfig for `family` (empty: its own sans choice) in bold for the language.
bool Match(FcConfig* config, std::string_view family, std::string_view lang, FontLookup& out) {
  const std::string query = std::string(family.empty() ? "sans-serif" : family) + ":weight=bold:lang=" + std::string(lang);
  if (!out.queries.empty()) out.queries += ", ";
  out.queries += "'" + query + "'";
  Pattern pattern(FcNameParse(reinterpret_cast<const FcChar8*>(query.c_str())));
  if (!pattern) return false;
  FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  Pattern font(FcFontMatch(config, pattern.get(), &result));
  if (!font || result != FcResultMatch) return false;
  // fontconfig always answers with something: keep it only when it is what was asked for.
  if (!family.empty() && !HasFamily(font.get(), family)) return false;
  if (!Covers(font.get(), lang)) return false;
  FcChar8* file = nullptr;
  if (FcPatternGetString(font.get(), FC_FILE, 0, &file) != FcResultMatch) return false;
  int index = 0, weight = 0;
  FcPatternGetInteger(font.get(), FC_INDEX, 0, &index);
  FcPatternGetInteger(font.get(), FC_WEIGHT, 0, &weight);
  FcChar8* name = nullptr;
  FcPatternGetString(font.get(), FC_FAMILY, 0, &name);
  out.found = true;
  out.face.file = reinterpret_cast<const char*>(file);
  out.face.index = index;
  out.face.family = name ? reinterpret_cast<const char*>(name) : "";
  out.face.bold = weight >= FC_WEIGHT_BOLD;
  return true;
}

}  // namespace

const LanguageFonts* FindLanguageFonts(std::string_view code) {
  for (const LanguageFonts& l : kLanguages)
    if (l.code == code) return &l;
  return nullptr;
}

FontLookup LookUpFont(const LanguageFonts& language, bool allowAnyFamily) {
  FontLookup out;
  Config config(FcInitLoadConfigAndFonts());
  if (!config) {
    out.error = "fontconfig cannot load its configuration (looking for a font for language '" +
                std::string(language.code) + "')";
    return out;
  }
  for (std::string_view family : language.families)
    if (Match(config.get(), family, language.fontconfig, out)) return out;
  if (allowAnyFamily && Match(config.get(), {}, language.fontconfig, out)) return out;
  out.error = "no font for language '" + std::string(language.code) + "': fontconfig found none of " + out.queries +
              " (install " + std::string(language.packages) + ")";
  return out;
}

}  // namespace engine::ui
