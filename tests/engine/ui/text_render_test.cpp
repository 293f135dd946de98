/*
 * Draws texts with real fonts on a software canvas and checks the quads, textures and pixels that
 * come out. A test places labels in reference units, DrawNow turns them into quads through the
 * shared text cache, and the canvas paints the quads when pixels matter. Several checks compare
 * the cache's render count before and after a change, to tell a redraw from a new render. The font
 * library, the cache and the log setting outlive a test, so the fixture sets them up and puts them
 * back.
 */
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "SoftwareCanvas.h"
#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextCache.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/UiTree.h"

namespace engine::ui {
namespace {

class TextRenderTest : public testing::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    Log::SetQuiet(true);
    ASSERT_TRUE(FontLibrary::Instance().SetLanguage("en")) << FontLibrary::Instance().lastError();
    // An entry left by an earlier test would save a render and upset the counts.
    TextCache::Instance().Clear();
  }
  void TearDown() override {
    UiFixture::TearDown();
    // Done while canvas2d_ still exists: it is a member, destroyed after TearDown, and SDL
    // textures must not be used once their renderer is gone.
    TextCache::Instance().Clear();
    // Some tests shrink the cache; the next one must not inherit that.
    TextCache::Instance().SetLimits(256, 16u << 20);
    FontLibrary::Instance().SetLanguage("en");
    Log::SetQuiet(false);
  }
  Text& Label(Vec2 center, Vec2 size, std::string_view text, float fontSize = 60) {
    RectTransform& rt = Box(root(), "Label", center, size);
    Text& t = rt.gameObject().AddComponent<Text>();
    t.SetText(text).SetFontSize(fontSize);
    return t;
  }
  UiQuads DrawNow() {
    UiQuads quads;
    DrawCanvases(metrics_, canvas2d_.renderer(), quads);
    return quads;
  }
  std::uint64_t Renders() const { return TextCache::Instance().stats().renders; }

  // In window pixels. The scale here is 0.5, so a reference length of 60 covers 30 of them.
  testing::SoftwareCanvas canvas2d_{540, 1200};
};

// Corners run bottom left, bottom right, top right, top left, and y grows downwards in the window,
// so the height is corner 0 less corner 3.
float Width(const DrawList::Quad& q) { return q.corners[1].x - q.corners[0].x; }
float Height(const DrawList::Quad& q) { return q.corners[0].y - q.corners[3].y; }

TEST_F(TextRenderTest, RendersOnceAtTheRealPixelSizeAndRedrawsFromTheCache) {
  Text& coins = Label({540, 200}, {800, 120}, "$1,234");
  UiQuads quads = DrawNow();
  ASSERT_EQ(quads.size(), 1u);
  ASSERT_NE(quads[0].texture, nullptr);
  EXPECT_EQ(coins.renderedPixelSize(), 30) << "60 reference px at half scale";
  int tw = 0, th = 0;
  SDL_QueryTexture(quads[0].texture, nullptr, nullptr, &tw, &th);
  EXPECT_FLOAT_EQ(Width(quads[0]), static_cast<float>(tw)) << "one texel per window pixel";
  EXPECT_FLOAT_EQ(Height(quads[0]), static_cast<float>(th));

  const auto before = Renders();
  DrawNow();
  // Setting the same text again must not cost a render.
  coins.SetText("$1,234");
  DrawNow();
  EXPECT_EQ(Renders(), before);
  coins.SetText("$1,235");
  DrawNow();
  EXPECT_EQ(Renders(), before + 1);
  coins.SetText("$1,234");  // back to a text still in the cache
  DrawNow();
  EXPECT_EQ(Renders(), before + 1);
}

TEST_F(TextRenderTest, ACounterThatChangesEveryFrameStaysWithinTheCacheBudget) {
  TextCache::Instance().SetLimits(8, 16u << 20);
  Text& counter = Label({540, 200}, {800, 120}, "0");
  for (int i = 0; i < 50; ++i) {
    counter.SetText(std::to_string(i * 37));
    ASSERT_EQ(DrawNow().size(), 1u);
  }
  const TextCache::Stats s = TextCache::Instance().stats();
  EXPECT_LE(s.entries, 8u);
  // Fifty different texts with room for 8 push out at least 42.
  EXPECT_GE(s.evictions, 42u);
}

TEST_F(TextRenderTest, TextsEvictedWhileAFrameIsBuiltStillDrawInThatFrame) {
  // More texts on screen than the cache keeps: the first one's entry goes to make room for the
  // third, but its quad is already queued and must still find its texture when drawn.
  TextCache::Instance().SetLimits(2, 16u << 20);
  const float rows[3] = {300, 800, 1300};
  // One, two and three Ws, so that each label needs a cache entry of its own.
  for (int i = 0; i < 3; ++i) Label({540, rows[i]}, {900, 200}, std::string(i + 1, 'W'), 120).SetColor(Color::White());
  canvas2d_.Clear({30, 30, 60, 255});
  const UiQuads quads = DrawNow();
  ASSERT_EQ(quads.size(), 3u);
  EXPECT_GE(TextCache::Instance().stats().evictions, 1u);
  canvas2d_.Draw(quads);
  // Looks through each label's own 900 x 200 box. The text is white and the cleared canvas has 30
  // in red, so a limit of 200 tells them apart.
  for (float row : rows) {
    const Vec2 a = metrics_.ReferenceToWindow({90, row - 100}), b = metrics_.ReferenceToWindow({990, row + 100});
    bool ink = false;
    for (int y = static_cast<int>(a.y); y < static_cast<int>(b.y) && !ink; ++y)
      for (int x = static_cast<int>(a.x); x < static_cast<int>(b.x) && !ink; ++x) ink = canvas2d_.Pixel(x, y).r > 200;
    EXPECT_TRUE(ink) << "no text drawn at row " << row;
  }
  TextCache::Instance().DestroyRetired();  // the next frame: the cache is back within its limit
  EXPECT_LE(TextCache::Instance().stats().entries, 2u);
}

TEST_F(TextRenderTest, WrapsWithinItsRectangleAndBestFitShrinks) {
  Text& wrapped = Label({540, 600}, {400, 600}, "Tap the box button to drop a new cat on the board");
  UiQuads quads = DrawNow();
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_NE(wrapped.renderedLines().find('\n'), std::string::npos);
  EXPECT_LE(Width(quads[0]), 400 * metrics_.scale);

  Text& fitted = Label({540, 1400}, {300, 80}, "Offline earnings while you were away", 80);
  fitted.bestFit = true;
  fitted.minFontSize = 10;
  quads = DrawNow();
  ASSERT_EQ(quads.size(), 2u);
  // The asked size of 80 would be 40 pixels, so anything below 40 has shrunk; minFontSize 10 gives
  // the floor of 5.
  EXPECT_LT(fitted.renderedPixelSize(), 40);
  EXPECT_GE(fitted.renderedPixelSize(), 5);
  // The extra pixel leaves room for rounding.
  EXPECT_LE(Height(quads[1]), 80 * metrics_.scale + 1);
  EXPECT_LE(Width(quads[1]), 300 * metrics_.scale + 1);
}

TEST_F(TextRenderTest, AlignmentPlacesTheTextAtTheRectanglesEdges) {
  Text& left = Label({540, 500}, {600, 200}, "Left");
  left.SetAlignment(TextAnchor::UpperLeft);
  Text& right = Label({540, 900}, {600, 200}, "Right");
  right.SetAlignment(TextAnchor::LowerRight);
  const UiQuads quads = DrawNow();
  ASSERT_EQ(quads.size(), 2u);
  // The first box spans 240..840 by 400..600, and corner 3 is the quad's top left.
  const Vec2 leftTop = metrics_.ReferenceToWindow({240, 400});
  EXPECT_NEAR(quads[0].corners[3].x, leftTop.x, 0.01f);
  EXPECT_NEAR(quads[0].corners[3].y, leftTop.y, 0.01f);
  // The second box ends at 840, 1000, where corner 1, the quad's bottom right, must sit.
  const Vec2 rightBottom = metrics_.ReferenceToWindow({840, 1000});
  EXPECT_NEAR(quads[1].corners[1].x, rightBottom.x, 0.01f);
  EXPECT_NEAR(quads[1].corners[1].y, rightBottom.y, 0.01f);
}

TEST_F(TextRenderTest, AnOutlineGrowsTheTextureAndChangingTheLanguageRerenders) {
  Text& plain = Label({540, 300}, {800, 150}, "Level 12");
  Text& outlined = Label({540, 600}, {800, 150}, "Level 12");
  outlined.SetOutline(8, Color::Hex(0x4A2C1F));
  const UiQuads quads = DrawNow();
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_NEAR(Width(quads[1]), Width(quads[0]) + 8, 1.01f) << "4 px of outline on each side";
  EXPECT_NEAR(Height(quads[1]), Height(quads[0]) + 8, 1.01f);
  (void)plain;

  const auto before = Renders();
  ASSERT_TRUE(FontLibrary::Instance().SetLanguage("zh-CHS"));
  DrawNow();
  // Both labels render anew, since the entries made with the other font no longer serve them.
  EXPECT_EQ(Renders(), before + 2);
}

// A language's own name in the language list: it keeps its script's face whatever the interface
// language, and does not re-render when that changes.
TEST_F(TextRenderTest, ATextPinnedToALanguageKeepsItsFaceWhenTheInterfaceLanguageChanges) {
  Text& own = Label({540, 300}, {800, 150}, "简体中文");
  own.SetFontLanguage("zh-CHS");
  Label({540, 600}, {800, 150}, "简体中文");
  const auto size = [](const DrawList::Quad& q) {
    int w = 0, h = 0;
    SDL_QueryTexture(q.texture, nullptr, nullptr, &w, &h);
    return std::pair{w, h};
  };
  const UiQuads latin = DrawNow();
  ASSERT_EQ(latin.size(), 2u);

  FontLibrary& chinese = FontLibrary::ForLanguage("zh-CHS");
  // A language's own library is made once and shared, and it is separate from the one that follows
  // the interface.
  EXPECT_EQ(&chinese, &FontLibrary::ForLanguage("zh-CHS"));
  EXPECT_NE(chinese.fontId(), FontLibrary::Instance().fontId());
  EXPECT_TRUE(TTF_GlyphIsProvided32(chinese.Get(30), U'简')) << chinese.face().family;
  EXPECT_FALSE(TTF_GlyphIsProvided32(FontLibrary::Instance().Get(30), U'简'))
      << "the Latin face stands in with missing-glyph boxes, so the pinned text must not use it";
  EXPECT_NE(size(latin[0]), size(latin[1]));

  const auto before = Renders();
  ASSERT_TRUE(FontLibrary::Instance().SetLanguage("zh-CHS"));
  const UiQuads chineseUi = DrawNow();
  ASSERT_EQ(chineseUi.size(), 2u);
  // The pinned label has already drawn this string with the Chinese face, yet the other one still
  // costs a render: the two font libraries do not share a cache entry.
  EXPECT_EQ(Renders(), before + 1) << "only the text that follows the interface re-renders";
  // The same texture pointer shows that the pinned label came from the cache.
  EXPECT_EQ(chineseUi[0].texture, latin[0].texture);
  EXPECT_EQ(size(chineseUi[1]), size(latin[0])) << "both now drawn with the Chinese face";
}

TEST_F(TextRenderTest, NothingIsDrawnWithoutARenderer) {
  Label({540, 300}, {800, 150}, "Hidden");
  UiQuads quads;
  // An Image still gives quads without a renderer, but a text has no texture to put on one.
  DrawCanvases(metrics_, nullptr, quads);
  EXPECT_TRUE(quads.empty());
}

TEST_F(TextRenderTest, VisibleTextsAreListedForTheStateDump) {
  Text& shown = Label({540, 300}, {800, 150}, "Shown");
  Label({540, 600}, {800, 150}, "");
  Text& faded = Label({540, 900}, {800, 150}, "Faded");
  faded.gameObject().AddComponent<CanvasGroup>().SetAlpha(0);
  std::vector<Text*> texts;
  // The empty text and the one in a fully transparent group are both left out.
  CollectVisibleTexts(texts);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], &shown);
}

TEST_F(TextRenderTest, WorldTextsAreSizedInWorldUnitsAtTheirTransform) {
  GameObject& gold = GameObject::Create("Gold");
  gold.transform().SetPosition({3, 4, 0});
  TextMesh& mesh = gold.AddComponent<TextMesh>();
  mesh.SetText("+$25");
  mesh.fontSize = 50;
  mesh.pixelsPerUnit = 100;
  mesh.sortingOrder = 7;
  mesh.color = Color{1, 0.8f, 0.2f, 0.5f};
  std::vector<DrawList::Quad> quads;
  TextMesh::DrawAll(canvas2d_.renderer(), metrics_.scale, quads);
  ASSERT_EQ(quads.size(), 1u);
  int tw = 0, th = 0;
  SDL_QueryTexture(quads[0].texture, nullptr, nullptr, &tw, &th);
  // The texture has 0.5 x 100 = 50 pixels for each world unit, so one 60 pixels wide would give a
  // quad 1.2 units wide.
  EXPECT_NEAR(quads[0].corners[1].x - quads[0].corners[0].x, tw / (metrics_.scale * 100), 1e-4f);
  EXPECT_NEAR((quads[0].corners[0].x + quads[0].corners[2].x) / 2, 3, 1e-4f);
  EXPECT_NEAR((quads[0].corners[0].y + quads[0].corners[2].y) / 2, 4, 1e-4f);
  // On the canvas corner 0 has the larger y; in the world the bottom corner has the smaller one.
  EXPECT_GT(quads[0].corners[2].y, quads[0].corners[0].y) << "world y grows upwards";
  EXPECT_EQ(quads[0].sortingOrder, 7);
  EXPECT_FLOAT_EQ(quads[0].color.a, 0.5f);

  // DrawAll finds the meshes itself, so switching off the object must be enough to take its text
  // away.
  gold.SetActive(false);
  quads.clear();
  TextMesh::DrawAll(canvas2d_.renderer(), metrics_.scale, quads);
  EXPECT_TRUE(quads.empty());
}

// Draws a small screen of widgets, checks a few pixels, and leaves the picture for a look.
TEST_F(TextRenderTest, ASnapshotShowsFillsTextsAndOutlines) {
  RectTransform& panel = Box(root(), "Panel", {540, 960}, {1000, 1700});
  panel.gameObject().AddComponent<Image>().SetColor(Color::Hex(0xFFF4DC));
  RectTransform& timer = Box(root(), "Timer", {540, 960}, {400, 400});
  // Lies over the panel, so the panel's colour shows wherever the wedge is not filled.
  timer.gameObject().AddComponent<Image>().SetColor(Color::Hex(0x4FC3A1)).SetFilled(FillMethod::Radial360, FillOrigin::Top).SetFillAmount(0.3f);
  Label({540, 250}, {900, 160}, "$12.5K", 110).SetOutline(8, Color::Hex(0x4A2C1F)).SetColor(Color::Hex(0xFFD23F));
  Label({540, 1300}, {900, 100}, "Магазин · Tiếng Việt · Größe", 56).SetColor(Color::Hex(0x4A2C1F));
  Text& zh = Label({540, 1450}, {900, 100}, "商店 每秒收益", 56);
  zh.SetColor(Color::Hex(0x4A2C1F));
  Label({540, 1650}, {700, 200}, "Tap the box to drop a new cat onto the board", 64)
      .SetOutline(6, Color::Hex(0x4A2C1F))
      .SetColor(Color::White());

  // Kept out of the first pass, which draws with the Latin face.
  zh.gameObject().SetActive(false);
  canvas2d_.Clear({30, 30, 60, 255});
  canvas2d_.Draw(DrawNow());
  // One face per language: the Chinese line is drawn alone, after switching.
  ASSERT_TRUE(FontLibrary::Instance().SetLanguage("zh-CHS"));
  // Only the Chinese label stays on, and the canvas is not cleared, so the second pass adds its
  // line to the first picture.
  for (const auto& child : canvas_->children()) child->SetActive(child.get() == &zh.gameObject());
  canvas2d_.Draw(DrawNow());
  const auto file = std::filesystem::temp_directory_path() / "tidepool_ui_snapshot.png";
  EXPECT_TRUE(canvas2d_.SavePng(file.string()));

  // The timer wedge covers 0.3 of a turn from the top, clockwise: 45 degrees is in, 225 is out.
  const Vec2 c = metrics_.ReferenceToWindow({540, 960});
  // 0.3 of a turn is 108 degrees. At half scale the timer reaches 100 pixels from its centre, so
  // both points lie well inside its square.
  const SDL_Color in = canvas2d_.Pixel(static_cast<int>(c.x) + 50, static_cast<int>(c.y) - 50);
  const SDL_Color out = canvas2d_.Pixel(static_cast<int>(c.x) - 50, static_cast<int>(c.y) + 50);
  EXPECT_EQ(in.r, 0x4F);
  EXPECT_EQ(in.g, 0xC3);
  EXPECT_EQ(out.r, 0xFF);
  EXPECT_EQ(out.g, 0xF4);
  EXPECT_EQ(canvas2d_.Pixel(5, 5).r, 30) << "the letterbox bar stays clear";

  // The coin text shows both its fill and its outline colour.
  bool fill = false, outline = false;
  // The coin label's box: 90..990 by 170..330, which lies wholly on the panel.
  const Vec2 a = metrics_.ReferenceToWindow({90, 170}), b = metrics_.ReferenceToWindow({990, 330});
  for (int y = static_cast<int>(a.y); y < static_cast<int>(b.y); ++y) {
    for (int x = static_cast<int>(a.x); x < static_cast<int>(b.x); ++x) {
      const SDL_Color p = canvas2d_.Pixel(x, y);
      // Both limits leave room for blended edges and still rule out the panel, which has too much
      // blue (0xDC) for the fill and too much red (0xFF) for the outline.
      fill = fill || (p.r > 0xF0 && p.g > 0xC0 && p.b < 0x60);
      outline = outline || (p.r < 0x60 && p.g < 0x40 && p.b < 0x30);
    }
  }
  EXPECT_TRUE(fill);
  EXPECT_TRUE(outline);
}

}  // namespace
}  // namespace engine::ui
