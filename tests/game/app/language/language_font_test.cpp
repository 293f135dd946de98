// The interface font follows the language chosen in the dialog: every letter of every shipped
// text has a glyph in the face it is drawn with, and a drawn frame shows letters, not the boxes
// of missing glyphs.
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "tests/game/app/settings/DialogsFixture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiFrame.h"
#include "engine/ui/UiTree.h"
#include "game/app/language/LanguageFont.h"
#include "game/content/ContentFile.h"

namespace {

namespace ui = engine::ui;

// The letters of `text` that `font` has no glyph for, as "U+XXXX" entries.
std::string Missing(TTF_Font* font, std::string_view text) {
  std::string missing;
  for (std::size_t i = 0; i < text.size();) {
    const ui::Utf8Step step = ui::DecodeUtf8(text, i);
    // A step without a length still moves on by one byte; otherwise the loop would stay at the
    // same position for ever.
    i += static_cast<std::size_t>(step.length > 0 ? step.length : 1);
    if (step.codepoint < 0x20) continue;  // line breaks are layout, not glyphs
    // The 32-bit query is needed for code points above U+FFFF, which the 16-bit one cannot take.
    if (!TTF_GlyphIsProvided32(font, static_cast<Uint32>(step.codepoint))) {
      // The longest entry, "U+10FFFF " with its closing null, takes ten bytes, so sixteen are
      // enough.
      char buffer[16];
      std::snprintf(buffer, sizeof buffer, "U+%04X ", static_cast<unsigned>(step.codepoint));
      missing += buffer;
    }
  }
  return missing;
}

// A file that cannot be opened leaves the stream empty, and parse then throws, so the calling test
// fails instead of checking an empty table.
nlohmann::json Table(const std::string& code) {
  std::ifstream in(std::string(TIDEPOOL_ASSET_DIR) + "/lang/" + code + ".json");
  return nlohmann::json::parse(in);
}

// DialogsFixture already supplies the test base class, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second test base.
class LanguageFontTest : public testsupport::DialogsFixture, public ::testing::WithParamInterface<const char*> {
 protected:
  void Choose(const std::string& code) {
    dialog->EnableHud();
    // The default language is expected to be loaded without a tap, so only other codes press their
    // button. The check after it covers both ways.
    if (code != PlayerData::DefaultLanguage) Tap(UILanguageManager::ButtonName(code));
    // A failed ASSERT in this helper leaves only the helper, and the calling test goes on.
    ASSERT_EQ(ApplicationLanguage::LoadedLanguage(), code);
  }
};

TEST_P(LanguageFontTest, EveryShippedTextHasItsGlyphsInTheFaceChosenWithTheLanguage) {
  const std::string code = GetParam();
  Choose(code);
  ui::FontLibrary& fonts = ui::FontLibrary::Instance();
  ASSERT_EQ(fonts.language(), code);
  TTF_Font* face = fonts.Get(40);
  ASSERT_NE(face, nullptr);
  // The table needs a name of its own: items() only refers to the JSON value, and a temporary
  // would be gone while the loop below still reads it.
  const nlohmann::json table = Table(code);
  for (const auto& [key, text] : table.at("texts").items())
    EXPECT_EQ(Missing(face, text.get<std::string>()), "") << code << " " << key << " in " << fonts.face().family;
  // What both dialogs show, each text in the face it is drawn with (a language's name in its own).
  const auto visible = [] {
    std::vector<ui::Text*> texts;
    ui::CollectVisibleTexts(texts);
    return texts;
  };
  // Each dialog is enabled before its texts are collected, because the search returns only what is
  // visible at that moment.
  for (IDialog* open : {static_cast<IDialog*>(dialog), static_cast<IDialog*>(settings)}) {
    open->EnableHud();
    const std::vector<ui::Text*> texts = visible();
    // Without a minimum, an empty list would let the loop below pass without checking a single
    // text.
    EXPECT_GE(texts.size(), 7u);
    for (const ui::Text* t : texts) {
      // A text that names its own font language is checked against that language's face; an empty
      // name means the face of the chosen language. The button of another language thus need not
      // be covered by the current face.
      ui::FontLibrary& drawn = t->fontLanguage.empty() ? fonts : ui::FontLibrary::ForLanguage(t->fontLanguage);
      EXPECT_EQ(Missing(drawn.Get(40), t->text()), "")
          << code << ": " << t->gameObject().name() << " \"" << t->text() << "\"";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageFontTest, ::testing::Values("en", "fr", "de", "ru", "vi", "zh-CHS"),
                         [](const auto& info) {
                           std::string n = info.param;
                           // Test names may not contain a hyphen, so "zh-CHS" becomes "zhCHS".
                           std::erase(n, '-');
                           return n;
                         });

// The settings panel through the engine's renderer in a headless window, read back from a
// screenshot.
class DrawnLanguageTest : public LanguageFontTest {
 protected:
  void SetUp() override {
    // The base set-up runs first, and a window that fails to open ends this method at the ASSERT
    // with its error text.
    LanguageFontTest::SetUp();
    engine::WindowOptions o;
    o.headless = true;
    o.renderer = engine::WindowOptions::Renderer::Software;
    std::string error;
    ASSERT_TRUE(window.Open(o, error)) << error;
  }
  void TearDown() override {
    // The window closes last, so the dialogs' teardown and ui::Shutdown both still run while it is
    // open.
    LanguageFontTest::TearDown();
    ui::Shutdown();
    window.Close();
  }
  // The frame's pixels inside a rectangle of reference pixels.
  std::vector<std::uint32_t> Shot(engine::Rect reference) {
    // Draws and presents one whole frame, saves it as a PNG and reads that back, so the pixels are
    // those the renderer really produced. A change to a label shows only in a later call.
    engine::Renderer& renderer = engine::Renderer::Instance();
    renderer.BeginFrame();
    ui::Draw();
    renderer.Render(nullptr);
    renderer.Present();
    // The process id keeps test processes that run at the same time from overwriting each other's
    // picture.
    const auto png = std::filesystem::temp_directory_path() / ("tidepool-lang-" + std::to_string(::getpid()) + ".png");
    std::string error;
    EXPECT_TRUE(renderer.SaveScreenshot(png, error)) << error;
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> raw(IMG_Load(png.string().c_str()), SDL_FreeSurface);
    std::filesystem::remove(png);
    std::vector<std::uint32_t> pixels;
    // A picture that cannot be loaded gives an empty list, which the caller has to check, since
    // two empty lists would compare as equal.
    if (!raw) return pixels;
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> rgba(
        SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    // Rectangles are given for a frame 1080 wide. In a picture 540 wide the scale is 0.5, so x =
    // 100 with w = 200 reads columns 50 to 149. The loops do not clip, so the rectangle must lie
    // inside the frame.
    const float scale = static_cast<float>(rgba->w) / 1080.0f;
    for (int y = static_cast<int>(reference.y * scale); y < static_cast<int>((reference.y + reference.h) * scale); ++y)
      for (int x = static_cast<int>(reference.x * scale); x < static_cast<int>((reference.x + reference.w) * scale);
           ++x) {
        // RGBA32 has its bytes in the order red, green, blue, alpha on every platform. Rows are
        // stepped by pitch because they may be longer than four bytes per pixel.
        const auto* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
        // Red goes into the top byte, which is where the ink count in the test below looks for it.
        pixels.push_back(static_cast<std::uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]);
      }
    return pixels;
  }
  engine::Window window;
};

TEST_P(DrawnLanguageTest, TheSettingsPanelDrawsLettersNotMissingGlyphBoxes) {
  Choose(GetParam());
  settings->EnableHud();
  Frame(0.02f);
  // The comparison below depends on this: if the face had a glyph for U+E000, the second picture
  // would show that glyph and not the box.
  ASSERT_EQ(TTF_GlyphIsProvided32(ui::FontLibrary::Instance().Get(40), 0xE000), 0)
      << "U+E000 stands for a missing glyph";

  for (ui::Text* label : {panel->_LabelSettings.Get(), panel->label_battery_saver.Get()}) {
    const std::string shown = label->text();
    // The rectangle is taken once, before the text changes, so that both pictures cover the same
    // pixels.
    const engine::Rect where = label->gameObject().GetComponent<ui::RectTransform>()->GetWorldRect();
    const std::vector<std::uint32_t> letters = Shot(where);
    ASSERT_FALSE(letters.empty());
    std::string boxes;
    for (std::size_t i = 0; i < shown.size();) {
      i += static_cast<std::size_t>(ui::DecodeUtf8(shown, i).length);
      boxes += "\xEE\x80\x80";  // U+E000, one per letter
    }
    label->SetText(boxes);
    EXPECT_NE(letters, Shot(where)) << shown << " is drawn as missing-glyph boxes";
    // The real text is put back before the next label is photographed.
    label->SetText(shown);
    // The outline and the labels are the dark warm brown: letters leave dark pixels.
    const auto ink = std::count_if(letters.begin(), letters.end(), [](std::uint32_t p) { return (p >> 24) < 0x70; });
    // Differing from the boxes is not enough, since a label that drew nothing would differ too.
    // Counting pixels whose red is below 0x70 rules out that blank case.
    EXPECT_GT(ink, 40) << shown << " left no letter pixels";
  }
}

INSTANTIATE_TEST_SUITE_P(Scripts, DrawnLanguageTest, ::testing::Values("zh-CHS", "vi"), [](const auto& info) {
  std::string n = info.param;
  std::erase(n, '-');
  return n;
});

// An empty result means every listed language can be shown; otherwise the message must quote the
// code that cannot.
TEST(LanguageFontCheck, NamesALanguageThatNoFontCanShow) {
  EXPECT_EQ(LanguageFont::FindMissing({"en", "vi", "zh-CHS"}), "");
  const std::string missing = LanguageFont::FindMissing({"en", "tlh"});
  EXPECT_NE(missing.find("'tlh'"), std::string::npos) << missing;
}

}  // namespace
