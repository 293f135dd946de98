// Headless frames through the real renderer, checked on the saved screenshot's pixels.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <tuple>
#include <utility>

#include "RenderTestSupport.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameLists.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

using testing_support::LoadRgba;
using testing_support::NearColor;
using testing_support::PixelAt;

constexpr int kCream[3] = {0xFF, 0xF6, 0xE5};  // the camera's default background

// Both ways of blending pictures: premultiplied (accelerated renderer) and straight alpha
// (software renderer).
class HeadlessFrame : public testing_support::EitherRendererTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // Each test starts with one camera in its scene, so pixels that nothing covers show that
    // camera's background.
    camera = &scene.CreateObject("camera").AddComponent<Camera>();
  }
  // Every call makes a new scene object, so several squares can show the same picture. The
  // reference is returned so that a test can still change colour, order or layer before the frame
  // is drawn.
  SpriteRenderer& Square(const char* picture, Vec2 at) {
    SpriteRenderer& r = scene.CreateObject(picture).AddComponent<SpriteRenderer>();
    r.sprite = Sprites::Get(picture);
    r.transform().SetPosition(at);
    return r;
  }
  // Runs one whole frame and reads it back through a PNG, which is removed once its pixels are in
  // memory. Tests that queue their own screen quads don't use this, as they have to add them
  // between BeginFrame and Render.
  SurfacePtr Frame(const std::string& name) {
    Renderer& renderer = Renderer::Instance();
    renderer.BeginFrame();
    renderer.Render();
    renderer.Present();
    const auto png = TempPng(name);
    std::string error;
    EXPECT_TRUE(renderer.SaveScreenshot(png, error)) << error;
    SurfacePtr shot = LoadRgba(png);
    std::filesystem::remove(png);
    return shot;
  }
  Scene scene{"frame"};
  Camera* camera = nullptr;
};

TEST_P(HeadlessFrame, SpriteOfKnownColourLandsWhereTheCameraSays) {
  ASSERT_EQ(window.pixelSize(), (Vec2{270, 480}));
  // 480 pixels show 19.2 units: 25 pixels per unit; the square is one unit wide.
  Square("test_red_square", {2, 1});
  SurfacePtr shot = Frame("known-place");
  ASSERT_TRUE(shot);
  ASSERT_EQ(shot->w, 270);
  // World (0, 0) is the window's centre, (135, 240), and screen y grows downwards: 135 + 2 * 25 =
  // 185 and 240 - 1 * 25 = 215.
  const Vec2 c = camera->WorldToScreen({2, 1, 0});
  EXPECT_EQ(c, (Vec2{185, 215}));
  EXPECT_TRUE(NearColor(PixelAt(*shot, 185, 215), 255, 0, 0));
  // The square reaches 12.5 pixels from its centre, over x 172.5 to 197.5 and y 202.5 to 227.5. So
  // (174, 204) is just inside, x 170 just left of it and y 230 just below.
  EXPECT_TRUE(NearColor(PixelAt(*shot, 174, 204), 255, 0, 0)) << "inside, near the top-left corner";
  EXPECT_TRUE(NearColor(PixelAt(*shot, 170, 215), kCream[0], kCream[1], kCream[2])) << "left of the square";
  EXPECT_TRUE(NearColor(PixelAt(*shot, 185, 230), kCream[0], kCream[1], kCream[2])) << "below the square";
  EXPECT_TRUE(NearColor(PixelAt(*shot, 5, 5), kCream[0], kCream[1], kCream[2]));
}

TEST_P(HeadlessFrame, OrderDecidesOverlapsAndTintAlphaBlendsOverTheBackground) {
  SpriteRenderer& blue = Square("test_blue_square", {0, 0});
  SpriteRenderer& red = Square("test_red_square", {0.4f, 0});  // added later: on top at equal order
  // Lands at 240 + 4 * 25 = 340 pixels down, clear of the other two. Half of pure red over cream
  // keeps red at 255 and halves the rest: (246 + 1) / 2 = 123 for green and (229 + 1) / 2 = 115
  // for blue.
  SpriteRenderer& half = Square("test_red_square", {0, -4});
  half.color = Color::White().WithAlpha(0.5f);
  SurfacePtr shot = Frame("order-1");
  // Blue covers x 122.5 to 147.5. Red sits 0.4 * 25 = 10 pixels further right, over 132.5 to
  // 157.5, so column 140 lies in both.
  const int overlap_x = 140, overlap_y = 240;
  EXPECT_TRUE(NearColor(PixelAt(*shot, overlap_x, overlap_y), 255, 0, 0));
  // Half-transparent red over cream: straight or premultiplied, the result must be the same.
  EXPECT_TRUE(NearColor(PixelAt(*shot, 135, 340), 255, (kCream[1] + 1) / 2, (kCream[2] + 1) / 2, 4));

  // The changes add up over the frames: blue keeps its order of 1 when red moves to layer 1, so
  // the third frame sets a higher order against a higher layer.
  blue.sortingOrder = 1;
  shot = Frame("order-2");
  EXPECT_TRUE(NearColor(PixelAt(*shot, overlap_x, overlap_y), 0, 0, 255));
  red.sortingLayer = 1;  // a higher layer beats any order
  shot = Frame("order-3");
  EXPECT_TRUE(NearColor(PixelAt(*shot, overlap_x, overlap_y), 255, 0, 0));
}

TEST_P(HeadlessFrame, ScreenQuadsDrawOverTheWorldInWindowPixels) {
  SpriteRenderer& world = Square("test_red_square", {0, 0});
  // Even a layer this high must not lift a world sprite over the screen quads, which are not
  // sorted together with the world.
  world.sortingLayer = 1000;
  DrawList::Quad q;  // untextured, solid
  q.color = Color::Hex(0x00FF00);
  // The corners run bottom left, bottom right, top right, top left, with y growing downwards. The
  // quad covers (10, 10) to (150, 30), so the pixel checked at (20, 35) lies just below it.
  q.corners[0] = {10, 30};
  q.corners[1] = {150, 30};
  q.corners[2] = {150, 10};
  q.corners[3] = {10, 10};
  Renderer& renderer = Renderer::Instance();
  renderer.BeginFrame();
  // The rectangle is x, y, width and height: it covers 125 to 145 by 230 to 250, wholly within the
  // red square around (135, 240). Blue at that point therefore proves the drawing order.
  DrawList::AddScreenSprite(*Sprites::Get("test_blue_square"), {125, 230, 20, 20});
  DrawList::AddScreen(q);
  renderer.Render();
  const auto png = TempPng("screen");
  std::string error;
  ASSERT_TRUE(renderer.SaveScreenshot(png, error)) << error;
  SurfacePtr shot = LoadRgba(png);
  std::filesystem::remove(png);
  EXPECT_TRUE(NearColor(PixelAt(*shot, 135, 240), 0, 0, 255)) << "screen sprite over the world";
  EXPECT_TRUE(NearColor(PixelAt(*shot, 20, 20), 0, 255, 0));
  EXPECT_TRUE(NearColor(PixelAt(*shot, 20, 35), kCream[0], kCream[1], kCream[2]));
  // One batch per texture change, the world's last and the screen's first run included: the red
  // and blue squares share an atlas page, the green quad has no texture.
  EXPECT_EQ(renderer.stats().drawCalls, 2u);
}

TEST_P(HeadlessFrame, ScreenClipLimitsTheQuadsBetweenClipAndUnclip) {
  // Takes a top-left corner and a size and lays the corners out in the order bottom left, bottom
  // right, top right, top left.
  auto solid = [](float x, float y, float w, float h, Color c) {
    DrawList::Quad q;
    q.color = c;
    q.corners[0] = {x, y + h};
    q.corners[1] = {x + w, y + h};
    q.corners[2] = {x + w, y};
    q.corners[3] = {x, y};
    DrawList::AddScreen(q);
  };
  Renderer& renderer = Renderer::Instance();
  renderer.BeginFrame();
  const Rect clip{50, 50, 100, 100};
  DrawList::SetScreenClip(&clip);
  // The quad covers 270 x 200 pixels, while the clip lets through only 50 to 150 on both axes.
  // Both (40, 100) and (100, 180) are inside the quad but outside the clip, so they must stay
  // cream.
  solid(0, 0, 270, 200, Color::Hex(0x00FF00));
  DrawList::SetScreenClip(nullptr);
  // Lies at y 300 to 320, wholly outside the earlier clip, so it would vanish if passing null had
  // not ended the clipping.
  solid(0, 300, 20, 20, Color::Hex(0x0000FF));
  renderer.Render();
  const auto png = TempPng("clip");
  std::string error;
  ASSERT_TRUE(renderer.SaveScreenshot(png, error)) << error;
  SurfacePtr shot = LoadRgba(png);
  std::filesystem::remove(png);
  EXPECT_TRUE(NearColor(PixelAt(*shot, 100, 100), 0, 255, 0));
  EXPECT_TRUE(NearColor(PixelAt(*shot, 40, 100), kCream[0], kCream[1], kCream[2])) << "outside the clip";
  EXPECT_TRUE(NearColor(PixelAt(*shot, 100, 180), kCream[0], kCream[1], kCream[2])) << "outside the clip";
  EXPECT_TRUE(NearColor(PixelAt(*shot, 10, 310), 0, 0, 255)) << "after the unclip";
}

TEST_P(HeadlessFrame, FlipsMirrorThePicture) {
  SurfacePtr pic(SDL_CreateRGBSurfaceWithFormat(0, 40, 20, 32, SDL_PIXELFORMAT_RGBA32));
  // Red fills the left half, blue the right half, and green then covers the upper part of the
  // blue. The three colours tell both flips apart; with two plain halves a vertical flip would
  // change nothing.
  SDL_Rect left{0, 0, 20, 20}, right{20, 0, 20, 20}, top_right{20, 0, 20, 10};
  SDL_FillRect(pic.get(), &left, SDL_MapRGBA(pic->format, 255, 0, 0, 255));
  SDL_FillRect(pic.get(), &right, SDL_MapRGBA(pic->format, 0, 0, 255, 255));
  SDL_FillRect(pic.get(), &top_right, SDL_MapRGBA(pic->format, 0, 255, 0, 255));
  // 160 x 80 reference pixels: 40 x 20 real pixels at this window's quarter scale.
  SpriteRenderer& r = scene.CreateObject("flip").AddComponent<SpriteRenderer>();
  r.sprite = Sprites::FromSurface("halves", pic.get(), {160, 80});
  struct Case {
    bool x, y;
    SDL_Color left_low, right_high;
  };
  const SDL_Color red{255, 0, 0, 255}, blue{0, 0, 255, 255}, green{0, 255, 0, 255};
  // The picture covers x 115 to 155 and y 230 to 250, so the two pixels read lie in its lower left
  // and upper right quarters. With flipX alone the lower left shows the former lower right, blue;
  // with both flips it shows the former upper right, green.
  for (const Case& c : {Case{false, false, red, green}, Case{true, false, blue, red}, Case{false, true, red, blue},
                        Case{true, true, green, red}}) {
    r.flipX = c.x;
    r.flipY = c.y;
    SurfacePtr shot = Frame("flip");
    EXPECT_TRUE(NearColor(PixelAt(*shot, 125, 245), c.left_low.r, c.left_low.g, c.left_low.b)) << c.x << c.y;
    EXPECT_TRUE(NearColor(PixelAt(*shot, 145, 235), c.right_high.r, c.right_high.g, c.right_high.b)) << c.x << c.y;
  }
}

TEST_P(HeadlessFrame, ManySpritesOnOnePageDrawInOneCall) {
  for (int i = 0; i < 200; ++i) {
    // A grid of 10 columns and 20 rows in which every square touches the view. The lowest row, at
    // y -10, is centred 490 pixels down and reaches up to 477.5, just inside the 480 of the
    // window.
    SpriteRenderer& r = Square(i % 2 ? "test_red_square" : "test_blue_square", {static_cast<float>(i % 10) - 5, static_cast<float>(i / 10) - 10});
    r.sortingOrder = i % 3;  // interleaved orders still batch: both pictures share a page
  }
  Renderer& renderer = Renderer::Instance();
  renderer.BeginFrame();
  renderer.Render();
  EXPECT_EQ(renderer.stats().worldQuads, 200u);
  EXPECT_EQ(renderer.stats().drawCalls, 1u);
}

TEST_P(HeadlessFrame, TheFirstPageGrowsWithoutLosingWhatIsOnIt) {
  // The first number is the largest side a page may have, the second the side it starts with.
  // Twenty tiles of 40 x 40 need 32000 pixels, far more than the 4096 of a 64 x 64 page, so the
  // page has to grow while tiles are already on it.
  Sprites::SetPageSize(256, 64);
  std::vector<const Sprite*> sprites;
  // Gives each tile a colour of its own, so a tile whose pixels were lost or mixed up by the
  // growth shows: tile 3 is (30, 220, 111). With i up to 19 the first two channels stay within 0
  // to 255.
  auto colour = [](int i) { return SDL_Color{static_cast<Uint8>(10 * i), static_cast<Uint8>(250 - 10 * i), static_cast<Uint8>((i * 37) % 256), 255}; };
  for (int i = 0; i < 20; ++i) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 40, 40, 32, SDL_PIXELFORMAT_RGBA32));
    const SDL_Color c = colour(i);
    SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, 255));
    sprites.push_back(Sprites::FromSurface("tile" + std::to_string(i), s.get()));
  }
  EXPECT_EQ(Sprites::stats().pages, 1u);
  // Sprite pointers handed out before the growth stay usable, because the texture inside them is
  // replaced along with the page.
  for (const Sprite* s : sprites) EXPECT_EQ(s->texture, sprites.back()->texture) << "all moved to the grown page";

  Renderer& renderer = Renderer::Instance();
  renderer.BeginFrame();
  // Six tiles to a row at steps of 44 pixels, so 4 pixels of background separate them. Tile 7 is
  // drawn at (49, 49) and read back below at its centre, (69, 69).
  for (int i = 0; i < 20; ++i)
    DrawList::AddScreenSprite(*sprites[static_cast<std::size_t>(i)], {5.0f + (i % 6) * 44.0f, 5.0f + (i / 6) * 44.0f, 40, 40});
  renderer.Render();
  EXPECT_EQ(renderer.stats().drawCalls, 1u);
  const auto png = TempPng("grown");
  std::string error;
  ASSERT_TRUE(renderer.SaveScreenshot(png, error)) << error;
  SurfacePtr shot = LoadRgba(png);
  std::filesystem::remove(png);
  for (int i = 0; i < 20; ++i) {
    const SDL_Color c = colour(i);
    EXPECT_TRUE(NearColor(PixelAt(*shot, 25 + (i % 6) * 44, 25 + (i / 6) * 44), c.r, c.g, c.b)) << "tile " << i;
  }
  // The page size is set through a static call and not through the fixture's window, so the test
  // puts it back itself.
  Sprites::SetPageSize(2048);
}

// Runs each HeadlessFrame test twice, where true stands for the software renderer.
INSTANTIATE_TEST_SUITE_P(Blending, HeadlessFrame, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "software" : "accelerated"; });

using WindowLife = testing_support::WindowTest;

TEST_F(WindowLife, PublishesItselfAndItsSizes) {
  EXPECT_NE(RenderContext::Sdl(), nullptr);
  EXPECT_EQ(RenderContext::PixelSize(), (Vec2{270, 480}));
  // At a quarter scale the 270 x 480 window stands for 1080 x 1920 reference pixels.
  EXPECT_FLOAT_EQ(RenderContext::CanvasScale(), 0.25f);
  EXPECT_FALSE(window.rendererName().empty());
  // Pictures are rasterised at the real pixel size: 100 reference pixels at a quarter scale.
  EXPECT_EQ(Sprites::Get("test_red_square")->pixelWidth, 25);
  window.Close();
  EXPECT_EQ(RenderContext::Sdl(), nullptr);
  // Later code without a window (a board driven by injected pointers) reads these sizes.
  EXPECT_EQ(RenderContext::PixelSize(), (Vec2{RenderContext::kReferenceWidth, RenderContext::kReferenceHeight}));
  EXPECT_EQ(RenderContext::WindowSize(), (Vec2{RenderContext::kReferenceWidth, RenderContext::kReferenceHeight}));
  EXPECT_FLOAT_EQ(RenderContext::CanvasScale(), 1.0f);
  std::string error;
  EXPECT_FALSE(Renderer::Instance().SaveScreenshot(TempPng("closed"), error));
  EXPECT_NE(error.find("no window"), std::string::npos);
}

TEST_F(WindowLife, FollowsResizesAndReRasterisesOnABigScaleChange) {
  const Sprite* s = Sprites::Get("test_red_square");
  EXPECT_EQ(s->pixelWidth, 25);
  SDL_SetWindowSize(window.sdl(), 540, 960);
  // The window learns of the resize only through the events handed to it. One resize can queue
  // several, and |= keeps a true from one of them when a later one returns false.
  bool changed = false;
  SDL_Event e;
  SDL_PumpEvents();
  while (SDL_PollEvent(&e)) changed |= window.HandleEvent(e);
  EXPECT_TRUE(changed);
  EXPECT_EQ(window.pixelSize(), (Vec2{540, 960}));
  EXPECT_FLOAT_EQ(RenderContext::CanvasScale(), 0.5f);
  // Same pointer, refilled at the new scale when next used.
  EXPECT_EQ(s->texture, nullptr);
  EXPECT_TRUE(Sprites::Prepare(*s));
  EXPECT_EQ(s->pixelWidth, 50);
  // The new scale has already been taken in at this point, so asking again finds nothing to
  // rebuild.
  EXPECT_FALSE(Sprites::RebuildIfScaleChanged());
}

TEST_F(WindowLife, PackedRegionsKeepTheirPaddingApart) {
  // A small page makes the 60 pictures spill onto several pages, which the page count below
  // confirms.
  Sprites::SetPageSize(128);
  struct Region {
    SDL_Texture* texture;
    int x0, y0, x1, y1;
  };
  std::vector<Region> regions;
  for (int i = 0; i < 60; ++i) {
    // Mixes widths of 5 to 44 with heights of 3 to 32 in a fixed pattern, so the packing is uneven
    // yet the same on each run. Picture 3, for example, is 26 x 6.
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 5 + (i * 7) % 40, 3 + (i * 11) % 30, 32, SDL_PIXELFORMAT_RGBA32));
    const Sprite* sp = Sprites::FromSurface("gen" + std::to_string(i), s.get());
    ASSERT_NE(sp->texture, nullptr);
    int w = 0, h = 0;
    SDL_QueryTexture(sp->texture, nullptr, nullptr, &w, &h);
    // Texture coordinates run from 0 to 1, so multiplying by the page's size gives pixels again.
    // Rounding matters: a plain cast could turn 24.9999 into 24 and make a region look one pixel
    // off.
    regions.push_back({sp->texture, static_cast<int>(std::lround(sp->u0 * w)), static_cast<int>(std::lround(sp->v0 * h)),
                       static_cast<int>(std::lround(sp->u1 * w)), static_cast<int>(std::lround(sp->v1 * h))});
    EXPECT_EQ(regions.back().x1 - regions.back().x0, s->w);
  }
  EXPECT_GT(Sprites::stats().pages, 1u);
  // Each picture brings its own padding, so two neighbours are separated by two of them.
  const int gap = 2 * SpriteAtlas::kPadding;
  for (std::size_t i = 0; i < regions.size(); ++i)
    for (std::size_t j = i + 1; j < regions.size(); ++j) {
      const Region& a = regions[i];
      const Region& b = regions[j];
      if (a.texture != b.texture) continue;
      // A full gap on one axis, on either side, is enough to keep two regions apart. An exact gap
      // passes because of <=. Regions on different textures are skipped above, as they cannot
      // touch.
      const bool apart = a.x1 + gap <= b.x0 || b.x1 + gap <= a.x0 || a.y1 + gap <= b.y0 || b.y1 + gap <= a.y0;
      EXPECT_TRUE(apart) << i << " and " << j << " are closer than the padding";
    }
  Sprites::SetPageSize(2048);
}

TEST_F(WindowLife, PreloadRasterisesSideBySideAndPacksLikeOneByOne) {
  // The list holds one name twice and one picture that fails. Preload must report the failure and
  // still load the other three, each a single time.
  const std::vector<std::string> names = {"test_red_square", "test_ground_bar", "test_blue_square", "test_red_square",
                                          "test_broken"};
  std::string error;
  EXPECT_FALSE(Sprites::Preload(names, error));
  EXPECT_NE(error.find("test_broken"), std::string::npos) << error;
  EXPECT_EQ(Sprites::stats().rasterisations, 3u) << "each picture once, the broken one never";
  // Holds copies instead of pointers, so the values survive the Clear below and can be compared
  // with those of the second load.
  std::vector<Sprite> preloaded;
  for (const char* name : {"test_red_square", "test_ground_bar", "test_blue_square"}) {
    const Sprite* s = Sprites::Get(name);
    ASSERT_NE(s->texture, nullptr) << name;
    preloaded.push_back(*s);
  }
  EXPECT_EQ(Sprites::stats().rasterisations, 3u) << "Get finds them loaded";
  // With the sprites cleared, each Get has to load its picture by itself, which is the one-by-one
  // path to compare with.
  Sprites::Clear();
  int i = 0;
  for (const char* name : {"test_red_square", "test_ground_bar", "test_blue_square"}) {
    const Sprite* s = Sprites::Get(name);
    EXPECT_EQ(s->pixelWidth, preloaded[i].pixelWidth) << name;
    EXPECT_EQ(s->pixelHeight, preloaded[i].pixelHeight) << name;
    EXPECT_EQ(s->size, preloaded[i].size) << name;
    EXPECT_EQ(s->pivot, preloaded[i].pivot) << name;
    ++i;
  }
}

// A page after a full one starts small too: the atlas holds about what its pictures need.
TEST_F(WindowLife, APageAfterAFullOneStartsSmallAndGrows) {
  Sprites::SetPageSize(256, 64);
  SurfacePtr big(SDL_CreateRGBSurfaceWithFormat(0, 250, 250, 32, SDL_PIXELFORMAT_RGBA32));
  SurfacePtr small(SDL_CreateRGBSurfaceWithFormat(0, 20, 20, 32, SDL_PIXELFORMAT_RGBA32));
  // A 250 x 250 picture leaves 6 pixels beside it on a 256 page, too few for the 20 x 20 one,
  // which therefore opens a second page.
  const Sprite* full = Sprites::FromSurface("full", big.get());
  const Sprite* next = Sprites::FromSurface("next", small.get());
  ASSERT_NE(full->texture, nullptr);
  ASSERT_NE(next->texture, nullptr);
  ASSERT_NE(full->texture, next->texture);
  auto side = [](const Sprite* s) {
    int w = 0, h = 0;
    SDL_QueryTexture(s->texture, nullptr, nullptr, &w, &h);
    return std::pair{w, h};
  };
  EXPECT_EQ(side(full), (std::pair{256, 256}));
  EXPECT_EQ(side(next), (std::pair{64, 64})) << "not a full page for one small picture";
  SurfacePtr middle(SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_RGBA32));
  // 100 pixels do not fit on a side of 64, so the small page doubles to 128 instead of a third
  // page being opened. The texture of next is read after this call, since growing replaces it.
  const Sprite* grown = Sprites::FromSurface("grown", middle.get());
  EXPECT_EQ(grown->texture, next->texture) << "the small page grew to take it";
  EXPECT_EQ(side(next), (std::pair{128, 128}));
  EXPECT_EQ(Sprites::stats().pages, 2u);
  Sprites::SetPageSize(2048);
}

TEST_F(WindowLife, UnusedPagesAreReleasedAndComeBackWhenDrawn) {
  Sprites::SetPageSize(128);
  // Generated 100 x 100 pictures fill a 128 page each.
  SurfacePtr big(SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_RGBA32));
  SDL_FillRect(big.get(), nullptr, SDL_MapRGBA(big->format, 0, 200, 0, 255));
  // Both sprites use the same pixels, but their different names make them separate entries on
  // separate pages.
  const Sprite* drawn = Sprites::FromSurface("drawn", big.get());
  const Sprite* idle = Sprites::FromSurface("idle", big.get());
  ASSERT_NE(drawn->texture, idle->texture);
  EXPECT_EQ(Sprites::ReleaseUnused(), 0u) << "new pages count as used";

  Renderer& renderer = Renderer::Instance();
  renderer.BeginFrame();
  DrawList::AddScreenSprite(*drawn, {0, 0, 10, 10});
  renderer.Render();
  // Only the first sprite was drawn since the last clean-up, so the idle one's page is the one
  // that goes. The Sprite itself stays, with a null texture.
  EXPECT_EQ(Sprites::ReleaseUnused(), 1u);
  EXPECT_NE(drawn->texture, nullptr);
  EXPECT_EQ(idle->texture, nullptr);

  renderer.BeginFrame();
  DrawList::AddScreenSprite(*idle, {0, 0, 10, 10});
  renderer.Render();
  EXPECT_NE(idle->texture, nullptr) << "reloaded from its kept pixels";

  EXPECT_EQ(Sprites::ReleaseUnused(), 1u) << "the first picture was not drawn this time";
  EXPECT_EQ(drawn->texture, nullptr);
  // A clean-up in the middle of a frame must not free a texture that quads are queued with.
  renderer.BeginFrame();
  DrawList::AddScreenSprite(*idle, {0, 0, 10, 10});
  // Being queued does not yet count as drawn: the page is given up although a quad of this frame
  // refers to it, and the sprite's texture becomes null at once.
  EXPECT_EQ(Sprites::ReleaseUnused(), 1u);
  EXPECT_EQ(idle->texture, nullptr);
  renderer.Render();  // draws with the retired texture; freed at the next BeginFrame
  const auto png = TempPng("retired");
  std::string error;
  ASSERT_TRUE(renderer.SaveScreenshot(png, error)) << error;
  SurfacePtr shot = LoadRgba(png);
  std::filesystem::remove(png);
  EXPECT_TRUE(NearColor(PixelAt(*shot, 5, 5), 0, 200, 0)) << "the queued quad still drew";
  // Lets go of the retired texture before the page size is put back.
  renderer.BeginFrame();
  Sprites::SetPageSize(2048);
}

TEST_F(WindowLife, TakesAnIconFromAnSvgAndNamesAMissingOne) {
  std::string error;
  EXPECT_TRUE(window.SetIcon(std::filesystem::path(TIDEPOOL_TEST_DATA) / "svg/test_red_square.svg", error)) << error;
  EXPECT_FALSE(window.SetIcon(std::filesystem::path(TIDEPOOL_TEST_DATA) / "svg/no_icon.svg", error));
  EXPECT_NE(error.find("no_icon.svg"), std::string::npos) << error;
}

TEST(WindowOpen, WithoutADisplayReportsInsteadOfCrashing) {
  // SDL reads the driver's name when its video part starts, so the variable has to be set before
  // Open. This is a plain TEST with its own Window, as the fixture's window would already be open.
  SDL_setenv("SDL_VIDEODRIVER", "no-such-video-driver", 1);
  Window window;
  WindowOptions o;
  std::string error;
  EXPECT_FALSE(window.Open(o, error));
  EXPECT_NE(error.find("no display"), std::string::npos) << error;
  EXPECT_FALSE(window.isOpen());
  EXPECT_EQ(RenderContext::Sdl(), nullptr);
  // The variable belongs to the whole process, so a driver that works without a display is set
  // again for whatever runs later.
  SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
}

}  // namespace
}  // namespace engine
