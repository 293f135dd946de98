#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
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
};

class FontPerLanguage : public ::testing::TestWithParam<LanguageSample> {};

TEST_P(FontPerLanguage, AnInstalledFontCoversTheLanguagesLetters) {
  const LanguageSample& c = GetParam();
  const LanguageFonts* language = FindLanguageFonts(c.code);
  ASSERT_NE(language, nullptr);
  const FontLookup lookup = LookUpFont(*language);
  ASSERT_TRUE(lookup.found) << lookup.error;
  EXPECT_TRUE(std::filesystem::exists(lookup.face.file));

  if (!TTF_WasInit()) {
    ASSERT_EQ(TTF_Init(), 0);
  }
  TTF_Font* font = TTF_OpenFontIndex(lookup.face.file.c_str(), 32, lookup.face.index);
  ASSERT_NE(font, nullptr) << TTF_GetError();
  const std::string_view sample = c.sample;
  for (std::size_t i = 0; i < sample.size();) {
    const Utf8Step step = DecodeUtf8(sample, i);
    EXPECT_TRUE(TTF_GlyphIsProvided32(font, step.codepoint))
        << lookup.face.family << " lacks U+" << std::hex << static_cast<unsigned>(step.codepoint);
    i += static_cast<std::size_t>(step.length);
  }
  TTF_CloseFont(font);
}

INSTANTIATE_TEST_SUITE_P(Languages, FontPerLanguage,
                         ::testing::Values(LanguageSample{"en", "Speed up! $1.5K 0123456789"},
                                           LanguageSample{"fr", "Boutique fermée, à bientôt ç œ"},
                                           LanguageSample{"de", "Größe Straße Übung"},
                                           LanguageSample{"ru", "Магазин Ускорение ёЁ"},
                                           LanguageSample{"vi", "Tiếng Việt ưởng đặc ỹ"},
                                           LanguageSample{"zh-CHS", "商店加速每秒收益，钻石"}),
                         [](const auto& info) {
                           std::string n = info.param.code;
                           std::erase(n, '-');
                           return n;
                         });

TEST(FontLookupErrors, NameTheLanguageAndTheQueries) {
  constexpr std::string_view families[] = {"No Such Family Anywhere"};
  const LanguageFonts missing{"zh-CHS", "zh-cn", "Hani", families, "fonts-wqy-microhei"};
  const FontLookup lookup = LookUpFont(missing, /*allowAnyFamily=*/false);
  EXPECT_FALSE(lookup.found);
  EXPECT_NE(lookup.error.find("'zh-CHS'"), std::string::npos) << lookup.error;
  EXPECT_NE(lookup.error.find("No Such Family Anywhere:weight=bold:lang=zh-cn"), std::string::npos) << lookup.error;
  EXPECT_NE(lookup.error.find("fonts-wqy-microhei"), std::string::npos) << lookup.error;
  EXPECT_EQ(FindLanguageFonts("xx"), nullptr);
}

TEST(FontLibraryTest, SwitchesFacesByLanguageAndOpensRealPixelSizes) {
  Log::SetQuiet(true);
  FontLibrary& fonts = FontLibrary::Instance();
  ASSERT_TRUE(fonts.SetLanguage("zh-CHS")) << fonts.lastError();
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
  for (int size = 10; size < 10 + 2 * static_cast<int>(FontLibrary::kMaxOpenFaces); ++size) ASSERT_NE(fonts.Get(size), nullptr);
  ASSERT_TRUE(fonts.SetLanguage("en"));
  fonts.CloseFaces();
  Log::SetQuiet(false);
}

}  // namespace
}  // namespace engine::ui
