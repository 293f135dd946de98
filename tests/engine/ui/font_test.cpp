/*
 * Checks that the machine has a usable font for six languages and that the engine picks and opens
 * it. A language code goes through FindLanguageFonts to a record, LookUpFont turns the record into
 * a file and face index, and SDL_ttf opens that face so its glyphs can be queried. Other tests
 * cover a font that is not installed and Cyrillic letters that could pass for Latin ones. The last
 * test drives the FontLibrary singleton, whose state outlives a test, so it ends by selecting
 * English and calling CloseFaces.
 */
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <utility>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/FontLookup.h"
#include "engine/ui/TextLayout.h"

namespace engine::ui {
namespace {

struct LanguageSample {
  const char* code;
  const char* sample;  // letters a font for the language must have
  const char* family;  // the face chosen for its readers
};

class FontPerLanguage : public ::testing::TestWithParam<LanguageSample> {};

TEST_P(FontPerLanguage, AnInstalledFontCoversTheLanguagesLetters) {
  const LanguageSample& c = GetParam();
  const LanguageFonts* language = FindLanguageFonts(c.code);
  ASSERT_NE(language, nullptr);
  const FontLookup lookup = LookUpFont(*language);
  ASSERT_TRUE(lookup.found) << lookup.error;
  EXPECT_TRUE(std::filesystem::exists(lookup.face.file));
  // The family must match too, so a substitute face fails here even if it has all the letters.
  EXPECT_EQ(lookup.face.family, c.family);

  // TTF_Init counts its calls, so the guard avoids raising that count again for every language.
  if (!TTF_WasInit()) {
    ASSERT_EQ(TTF_Init(), 0);
  }
  TTF_Font* font = TTF_OpenFontIndex(lookup.face.file.c_str(), 32, lookup.face.index);
  ASSERT_NE(font, nullptr) << TTF_GetError();
  const std::string_view sample = c.sample;
  // The sample is UTF-8, so i moves on by the bytes of each letter: "é" takes two. Spaces are
  // looked up like letters. EXPECT instead of ASSERT reports every missing letter in one run and
  // still reaches TTF_CloseFont.
  for (std::size_t i = 0; i < sample.size();) {
    const Utf8Step step = DecodeUtf8(sample, i);
    EXPECT_TRUE(TTF_GlyphIsProvided32(font, step.codepoint))
        << lookup.face.family << " lacks U+" << std::hex << static_cast<unsigned>(step.codepoint);
    i += static_cast<std::size_t>(step.length);
  }
  TTF_CloseFont(font);
}

INSTANTIATE_TEST_SUITE_P(Languages, FontPerLanguage,
                         ::testing::Values(LanguageSample{"en", "Speed up! $1.5K 0123456789", "Comfortaa"},
                                           LanguageSample{"fr", "Boutique fermée, à bientôt ç œ", "Comfortaa"},
                                           LanguageSample{"de", "Größe Straße Übung", "Comfortaa"},
                                           LanguageSample{"ru", "Магазин Ускорение ёЁ", "Manrope"},
                                           LanguageSample{"vi", "Tiếng Việt ưởng đặc ỹ", "Quicksand"},
                                           LanguageSample{"zh-CHS", "商店加速每秒收益，钻石", "WenQuanYi Micro Hei"}),
                         [](const auto& info) {
                           // GoogleTest rejects a hyphen in a parameter name, so "zh-CHS" becomes
                           // "zhCHS".
                           std::string n = info.param.code;
                           std::erase(n, '-');
                           return n;
                         });

TEST(FontLookupErrors, AMissingFaceNamesItsFileAndPackage) {
  // This record goes straight to LookUpFont, without FindLanguageFonts, so a real language code
  // can be paired with a font that cannot be found.
  const LanguageFonts missing{"ru", "Cyrl", "No Such Family Anywhere", "/nonexistent/NoSuchFamily-Bold.ttf",
                              "fonts-no-such-family"};
  const FontLookup lookup = LookUpFont(missing);
  EXPECT_FALSE(lookup.found);
  for (const char* part : {"'ru'", "/nonexistent/NoSuchFamily-Bold.ttf", "fonts-no-such-family", "install-deps.sh"})
    EXPECT_NE(lookup.error.find(part), std::string::npos) << part << " in: " << lookup.error;
  EXPECT_EQ(FindLanguageFonts("xx"), nullptr);
}

// The letter pictures of two glyphs at 48 px, and how much of them differs: of the pixels either
// inks, the share only one of them does (0: the same picture; n against m is about 0.45).
double GlyphDifference(TTF_Font* font, char32_t a, char32_t b) {
  const SDL_Color ink{0, 0, 0, 255};
  SDL_Surface* sa = TTF_RenderGlyph32_Solid(font, a, ink);
  SDL_Surface* sb = TTF_RenderGlyph32_Solid(font, b, ink);
  if (!sa || !sb) return 0;
  // The pictures are compared from their top-left corners over the larger width and height;
  // outside its own surface a glyph counts as blank.
  const int w = std::max(sa->w, sb->w), h = std::max(sa->h, sb->h);
  auto at = [](SDL_Surface* s, int x, int y) {
    if (x >= s->w || y >= s->h) return false;
    // Solid rendering gives one byte per pixel, a palette index with 0 for the background, so
    // nonzero means ink whatever the colour. Rows are pitch bytes apart, which can be more than
    // the width.
    return static_cast<const Uint8*>(s->pixels)[y * s->pitch + x] != 0;
  };
  int differ = 0, inked = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // If 100 pixels are inked by either glyph and 45 of them by just one, the result is 0.45.
      differ += at(sa, x, y) != at(sb, x, y);
      inked += at(sa, x, y) || at(sb, x, y);
    }
  SDL_FreeSurface(sa);
  SDL_FreeSurface(sb);
  return inked ? static_cast<double>(differ) / inked : 0;
}

// Russian readers read т as m and д as g when the face draws them alike (Comfortaa draws these
// three pairs as the very same pictures).
TEST(FontPerLanguageLetters, TheRussianFaceDrawsCyrillicLettersUnlikeTheirLatinLookalikes) {
  const FontLookup lookup = LookUpFont(*FindLanguageFonts("ru"));
  ASSERT_TRUE(lookup.found) << lookup.error;
  if (!TTF_WasInit()) {
    ASSERT_EQ(TTF_Init(), 0);
  }
  TTF_Font* font = TTF_OpenFontIndex(lookup.face.file.c_str(), 48, lookup.face.index);
  ASSERT_NE(font, nullptr) << TTF_GetError();
  // The limit of 0.3 lies between 0 for identical pictures and the 0.45 or so of two letters that
  // are easy to tell apart.
  for (const auto& [cyrillic, latin] : {std::pair{U'т', U'm'}, std::pair{U'д', U'g'}, std::pair{U'и', U'u'}})
    EXPECT_GT(GlyphDifference(font, cyrillic, latin), 0.3)
        << lookup.face.family << " draws U+" << std::hex << static_cast<unsigned>(cyrillic) << " like '"
        << static_cast<char>(latin) << "'";
  TTF_CloseFont(font);
}

TEST(FontLibraryTest, SwitchesFacesByLanguageAndOpensRealPixelSizes) {
  Log::SetQuiet(true);
  FontLibrary& fonts = FontLibrary::Instance();
  ASSERT_TRUE(fonts.SetLanguage("zh-CHS")) << fonts.lastError();
  // The id and file are copied now because the switch to Russian below must change both.
  const std::uint32_t chinese = fonts.fontId();
  const std::string chineseFile = fonts.face().file;
  TTF_Font* big = fonts.Get(64);
  ASSERT_NE(big, nullptr);
  EXPECT_TRUE(TTF_GlyphIsProvided32(big, U'钻'));
  EXPECT_EQ(fonts.Get(64), big) << "one open face per size";
  EXPECT_NE(fonts.Get(32), big);
  EXPECT_GT(TTF_FontHeight(big), TTF_FontHeight(fonts.Get(32)));

  ASSERT_TRUE(fonts.SetLanguage("zh-CHS"));
  EXPECT_EQ(fonts.fontId(), chinese) << "the same language again changes nothing";
  ASSERT_TRUE(fonts.SetLanguage("ru")) << fonts.lastError();
  EXPECT_NE(fonts.fontId(), chinese);
  EXPECT_NE(fonts.face().file, chineseFile);
  EXPECT_TRUE(TTF_GlyphIsProvided32(fonts.Get(40), U'Ж'));

  // Unknown codes fall back to the Latin font instead of failing.
  EXPECT_TRUE(fonts.SetLanguage("pt"));
  EXPECT_TRUE(TTF_GlyphIsProvided32(fonts.Get(40), U'A'));
  // Asks for twice as many sizes as kMaxOpenFaces, so going past the limit must still yield a
  // face.
  for (int size = 10; size < 10 + 2 * static_cast<int>(FontLibrary::kMaxOpenFaces); ++size) ASSERT_NE(fonts.Get(size), nullptr);
  ASSERT_TRUE(fonts.SetLanguage("en"));
  fonts.CloseFaces();
  Log::SetQuiet(false);
}

}  // namespace
}  // namespace engine::ui
