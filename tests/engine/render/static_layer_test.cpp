// The static layer: which quads it holds, when its texture is drawn anew, and that a frame drawn
// through it is the same to the bit as the frame drawn quad by quad.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/StaticLayer.h"

namespace engine {
namespace {

// --- Planning, on quads made by hand (no renderer) ---

SDL_Texture* FakeTexture(int n) { return reinterpret_cast<SDL_Texture*>(static_cast<std::uintptr_t>(0x1000 * n)); }

// Corners run lower-left, lower-right, upper-right, upper-left with y down. The serial tells apart
// two textures that have had the same address, which the pointer alone cannot do.
PixelQuad QuadAt(float x, float y, float w, float h, int texture = 1, std::uint64_t serial = 1) {
  PixelQuad q;
  q.texture = FakeTexture(texture);
  q.textureSerial = serial;
  const SDL_Color white{255, 255, 255, 255};
  q.v[0] = {{x, y + h}, white, {0, 1}};
  q.v[1] = {{x + w, y + h}, white, {1, 1}};
  q.v[2] = {{x + w, y}, white, {1, 0}};
  q.v[3] = {{x, y}, white, {0, 0}};
  return q;
}

// The drawable is 100 by 100, so QuadAt(0, 0, 100, 100) covers exactly one screen; the scenes
// below count on that.
constexpr StaticLayer::Look kLook{100, 100, 0xFFF6E5FF, 1};

// Plan marks the quads it is given, so the marks are copied out before PlanOnce drops its own copy
// of the frame.
struct Planned {
  StaticLayer::Use use;
  std::vector<bool> held;
};

// The frame is taken by value because Plan writes into it. The last argument of Plan is true here;
// with false it answers None whatever the layer has learnt.
Planned PlanOnce(StaticLayer& layer, std::vector<PixelQuad> frame, const StaticLayer::Look& look = kLook) {
  const StaticLayer::Use use = layer.Plan(frame, look, true);
  Planned p{use, {}};
  for (const PixelQuad& q : frame) p.held.push_back(q.held);
  return p;
}

// Steady frames until the layer is made, then one more: what it holds once it copies.
Planned Settle(StaticLayer& layer, const std::function<std::vector<PixelQuad>(int)>& frame) {
  // The counter outlives the loop so that the closing frame carries on the sequence. Starting
  // again at 0 could make a moving quad jump, or stand still, between two frames.
  int i = 0;
  for (; i < 4 * static_cast<int>(StaticLayer::kSteadyFrames); ++i) PlanOnce(layer, frame(i));
  return PlanOnce(layer, frame(i));
}

// Quads are listed in drawing order, the lowest first, and each expected flag belongs to the quad
// at the same index. Holding a quad puts it into one picture copied beneath what is still drawn,
// so one that lies over a changing quad has to stay out or it would end up under it.
TEST(StaticLayerPlan, HoldsOnlyWhatNoChangingQuadBelowTouches) {
  struct Case {
    const char* scene;
    std::function<std::vector<PixelQuad>(int frame)> frame;
    std::vector<bool> held;
  };
  // The left edge runs from 10 to 16 and starts over, so it differs in every pair of neighbouring
  // frames. The quad sweeps x 10 to 26 and y 10 to 20, which meets the panel at 12 but not the one
  // at 60.
  const auto moving = [](int i) { return QuadAt(10 + static_cast<float>(i % 7), 10, 10, 10, 2); };
  const Case cases[] = {
      {"a background, a sprite moving on it", [&](int i) { return std::vector{QuadAt(0, 0, 100, 100), moving(i)}; }, {true, false}},
      {"a steady panel above the moving sprite, where it moves",
       [&](int i) { return std::vector{QuadAt(0, 0, 100, 100), moving(i), QuadAt(12, 12, 20, 20, 3)}; }, {true, false, false}},
      {"a steady panel above the moving sprite, away from it",
       [&](int i) { return std::vector{QuadAt(0, 0, 100, 100), moving(i), QuadAt(60, 60, 30, 30, 3)}; }, {true, false, true}},
      {"nothing changes: everything is held",
       [&](int) { return std::vector{QuadAt(0, 0, 100, 100), moving(0), QuadAt(20.5f, 10, 10, 10, 3)}; }, {true, true, true}},
      {"a steady panel a pixel away from a changing quad below it (rasterisers round): not held",
       [&](int i) {
         // Only the alpha of one corner changes, between 100 and 101, while the shape stays at x
         // 10 to 20. The panel starts at 20.5: no overlap, yet too close to be held.
         PixelQuad changing = moving(0);
         changing.v[0].color.a = static_cast<Uint8>(100 + i % 2);
         return std::vector{QuadAt(0, 0, 100, 100), changing, QuadAt(20.5f, 10, 10, 10, 3)};
       },
       {true, false, false}},
      {"clipped quads are drawn every frame",
       [&](int) {
         // This quad never changes, so the clip alone keeps it out of the layer.
         PixelQuad clipped = QuadAt(50, 50, 20, 20, 3);
         clipped.clipped = true;
         clipped.clip = {50, 50, 10, 10};
         return std::vector{QuadAt(0, 0, 100, 100), clipped};
       },
       {true, false}},
      {"less than a screen's worth steady: no layer", [&](int i) { return std::vector{QuadAt(0, 0, 50, 50), moving(i)}; }, {false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    StaticLayer layer;
    const Planned p = Settle(layer, c.frame);
    EXPECT_EQ(p.held, c.held);
    // A layer that holds nothing must answer None, not Copy, or an empty picture would be copied
    // for no gain. In the last scene the steady quad covers 2500 of the 10000 pixels.
    const bool any = std::find(c.held.begin(), c.held.end(), true) != c.held.end();
    EXPECT_EQ(p.use, any ? StaticLayer::Use::Copy : StaticLayer::Use::None);
  }
}

// Each case settles a fresh layer until it copies, makes one change to the frame, the look or the
// layer itself, and plans once more. Answering Copy then would show a stale picture. Redraw and
// None are both accepted, since either one puts the current quads on the screen.
TEST(StaticLayerPlan, TheTextureIsDrawnAnewWhenWhatItShowsChanges) {
  struct Case {
    const char* change;
    std::function<void(std::vector<PixelQuad>&, StaticLayer::Look&, StaticLayer&)> apply;
  };
  const Case cases[] = {
      {"a held quad moves a 256th of a pixel", [](auto& f, auto&, auto&) { f[1].v[2].position.x += 1.0f / 256; }},
      {"a held quad's tint", [](auto& f, auto&, auto&) { f[1].v[0].color.g = 200; }},
      {"a held quad's texture coordinates", [](auto& f, auto&, auto&) { f[1].v[3].tex_coord.x = 0.5f; }},
      {"another texture made where a held one's was freed", [](auto& f, auto&, auto&) { f[1].textureSerial = 2; }},
      {"a held quad gone", [](auto& f, auto&, auto&) { f.erase(f.begin() + 1); }},
      {"the drawable's size", [](auto&, auto& look, auto&) { look.width = 120; }},
      {"the clear colour", [](auto&, auto& look, auto&) { look.clear = 0x102030FF; }},
      {"the renderer's textures lost", [](auto&, auto& look, auto&) { look.generation = 2; }},
      {"its pixels lost (a target reset)", [](auto&, auto&, auto& layer) { layer.Forget(); }},
      {"a changing quad now drawn below a held one", [](auto& f, auto&, auto&) { f.insert(f.begin() + 1, QuadAt(40, 40, 5, 5, 4)); }},
  };
  // Both quads are steady and held before the change. Index 1 is the upper one, so a quad inserted
  // at 1 comes between them, beneath the held one at (40, 40).
  const auto frame = [] { return std::vector{QuadAt(0, 0, 100, 100), QuadAt(40, 40, 20, 20, 3)}; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    StaticLayer layer;
    ASSERT_EQ(Settle(layer, [&](int) { return frame(); }).use, StaticLayer::Use::Copy);
    const std::uint64_t redraws = layer.redraws();
    std::vector<PixelQuad> changed = frame();
    StaticLayer::Look look = kLook;
    c.apply(changed, look, layer);
    const StaticLayer::Use use = layer.Plan(changed, look, true);
    EXPECT_NE(use, StaticLayer::Use::Copy);
    // Every Redraw must be counted once, because other tests judge the layer by this counter.
    if (use == StaticLayer::Use::Redraw) {
      EXPECT_EQ(layer.redraws(), redraws + 1);
    }
    // The quad that has just changed or arrived may not slip into the new picture on the strength
    // of the old one's age.
    for (const PixelQuad& q : changed)
      if (q.held) {
        EXPECT_GE(q.age, StaticLayer::kSteadyFrames) << "only steady quads are held";
      }
  }
}

TEST(StaticLayerPlan, QuadsThatComeAndGoElsewhereDoNotEndTheLayer) {
  // A panel near the end of a long frame, after many quads that change every frame and a group
  // that comes and goes: it keeps its age, and the texture is not drawn again for it.
  const auto frame = [](int i) {
    std::vector<PixelQuad> f{QuadAt(0, 0, 100, 100)};
    // The 400 quads form five rows of 80 identical ones, and all shift together each frame. With
    // the group of 50 present or absent, the panel's index jumps between 401 and 451, so matching
    // quads by index alone would lose it.
    for (int k = 0; k < 400; ++k) f.push_back(QuadAt(10 + 0.01f * static_cast<float>(i % 90), 10 + static_cast<float>(k % 5), 5, 5, 2));
    if (i % 20 < 10)
      for (int k = 0; k < 50; ++k) f.push_back(QuadAt(10, 30, 5, 5, 4));
    f.push_back(QuadAt(70, 70, 20, 20, 3));
    return f;
  };
  StaticLayer layer;
  Planned p = Settle(layer, frame);
  ASSERT_EQ(p.use, StaticLayer::Use::Copy);
  EXPECT_TRUE(p.held.front());
  EXPECT_TRUE(p.held.back()) << "the panel, found again past the changing quads";
  const std::uint64_t redraws = layer.redraws();
  // 200 frames take the group through ten full cycles, and none of its arrivals or departures may
  // cost a redraw.
  for (int i = 0; i < 200; ++i) EXPECT_EQ(PlanOnce(layer, frame(1000 + i)).use, StaticLayer::Use::Copy);
  EXPECT_EQ(layer.redraws(), redraws);
}

TEST(StaticLayerPlan, SomethingThatChangesOnABeatIsLeftOutOfTheLayer) {
  // A text changing every 45 frames over a steady background: held at first, then the wait
  // grows past its beat and the texture stops being drawn again and again.
  const auto frame = [](int i) {
    // Only the serial changes, from 10 to 11 at frame 45 and so on, as when a text is rendered
    // again into a new texture of the same size and place.
    PixelQuad text = QuadAt(40, 40, 30, 30, 3, 10 + static_cast<std::uint64_t>(i / 45));
    return std::vector{QuadAt(0, 0, 100, 100), text};
  };
  StaticLayer layer;
  for (int i = 0; i < 600; ++i) PlanOnce(layer, frame(i));
  const std::uint64_t early = layer.redraws();
  // These 1800 frames contain 40 changes of the text. At most one redraw is allowed among them, so
  // by now the layer must have stopped taking the text back in.
  for (int i = 600; i < 2400; ++i) PlanOnce(layer, frame(i));
  EXPECT_LE(layer.redraws() - early, 1u) << "redrawn " << layer.redraws() - early << " times in 30 s";
  EXPECT_EQ(PlanOnce(layer, frame(2400)).held, (std::vector<bool>{true, false}));
}

// The layer is settled first, so None comes from the argument or the switch and not from a lack of
// steady frames. No quad may stay marked as held then, since a held quad is left to a copy that
// will not happen.
TEST(StaticLayerPlan, OffOrWithoutATextureEverythingIsDrawn) {
  StaticLayer layer;
  const auto frame = [] { return std::vector{QuadAt(0, 0, 100, 100)}; };
  ASSERT_EQ(Settle(layer, [&](int) { return frame(); }).use, StaticLayer::Use::Copy);
  std::vector<PixelQuad> f = frame();
  EXPECT_EQ(layer.Plan(f, kLook, false), StaticLayer::Use::None);
  EXPECT_FALSE(f[0].held);
  layer.SetEnabled(false);
  EXPECT_EQ(layer.Plan(f, kLook, true), StaticLayer::Use::None);
  EXPECT_FALSE(f[0].held);
}

// --- Through the real renderer ---

class LayerFrames : public testing_support::EitherRendererTest {
 protected:
  // The scale turns the bar of 2 by 0.5 units into 16 by 25, and with its pivot on the bottom edge
  // at y -12.5 it reaches up to 12.5.
  void SetUp() override {
    WindowTest::SetUp();
    camera = &scene.CreateObject("camera").AddComponent<Camera>();
    // Steady: a ground bar over the whole screen, two overlapping squares, one half transparent and
    // turned (drawn as triangles). Changing: a square sliding under them and one above.
    Picture("test_ground_bar", {0, -12.5f}, 0).transform().SetLocalScale({8, 50, 1});
    Picture("test_red_square", {-0.4f, 0.3f}, 1);
    SpriteRenderer& turned = Picture("test_blue_square", {0.2f, 0.5f}, 2);
    turned.color = Color::White().WithAlpha(0.6f);
    turned.transform().SetRotation(30);
    below = &Picture("test_blue_square", {0, 0}, 1);
    // It shares sorting layer 1 with the red square; the lower order puts it underneath, so a
    // changing quad lies below steady ones.
    below->sortingOrder = -1;
    above = &Picture("test_red_square", {0, 0}, 5);
    above->color = Color::White().WithAlpha(0.7f);
    Renderer::Instance().ForgetLastFrame();
  }
  void TearDown() override {
    // The switch belongs to the shared renderer, and a test may end with a run that turned it off.
    Renderer::Instance().SetStaticLayer(true);
    WindowTest::TearDown();
  }
  SpriteRenderer& Picture(const char* picture, Vec2 at, int layer) {
    SpriteRenderer& r = scene.CreateObject(picture).AddComponent<SpriteRenderer>();
    r.sprite = Sprites::Get(picture);
    r.transform().SetPosition(at);
    r.sortingLayer = layer;
    return r;
  }
  // Frame i of a fixed script: the two squares move on a beat of their own, and the screen
  // quads (a translucent panel, a clipped bar) sit still.
  void Pose(int i) {
    // Positions depend on the frame number alone, so frame i looks alike in every run. For frame
    // 100 the remainders are 10 and 30, giving x -1.1 and y 0.81.
    below->transform().SetPosition({-1.2f + 0.01f * static_cast<float>(i % 90), -0.2f});
    above->transform().SetPosition({0.8f, 1.2f - 0.013f * static_cast<float>(i % 70)});
  }
  // Queued anew for each frame, after BeginFrame and before Render.
  static void ScreenQuads() {
    DrawList::Quad panel;
    panel.color = Color::Hex(0x2060A0).WithAlpha(0.5f);
    panel.corners[0] = {10, 470};
    panel.corners[1] = {260, 470};
    panel.corners[2] = {260, 400};
    panel.corners[3] = {10, 400};
    DrawList::AddScreen(panel);
    // The bar spans y 370 to 440 once moved up, but only x 20 to 80 and y 380 to 390 of it shows,
    // clear of the panel that starts at 400.
    const engine::Rect clip{20, 380, 60, 10};
    DrawList::SetScreenClip(&clip);
    DrawList::Quad bar = panel;
    bar.color = Color::Hex(0xE0A020);
    for (Vec2& c : bar.corners) c.y -= 30;
    DrawList::AddScreen(bar);
    // The clip stays in force for whatever is added next, so it has to be lifted here.
    DrawList::SetScreenClip(nullptr);
  }
  std::vector<Uint8> Pixels() {
    std::string error;
    SurfacePtr shot = Renderer::Instance().CaptureFrame(error);
    EXPECT_TRUE(shot) << error;
    if (!shot) return {};
    std::vector<Uint8> out;
    // Rows are copied one at a time because the pitch may exceed three bytes per pixel, and
    // padding bytes would spoil an exact comparison.
    for (int y = 0; y < shot->h; ++y) {
      const auto* row = static_cast<const Uint8*>(shot->pixels) + y * shot->pitch;
      out.insert(out.end(), row, row + shot->w * 3);
    }
    return out;
  }
  // Draws frames 0..last, keeping the pixels of the frames asked for.
  std::vector<std::vector<Uint8>> Run(bool layer, int last, const std::vector<int>& keep, std::size_t* held = nullptr) {
    // Every run starts from frame 0 with the last frame forgotten, so what an earlier run drew
    // does not count as already shown.
    Renderer& renderer = Renderer::Instance();
    renderer.SetStaticLayer(layer);
    renderer.ForgetLastFrame();
    std::vector<std::vector<Uint8>> shots;
    for (int i = 0; i <= last; ++i) {
      Pose(i);
      renderer.BeginFrame();
      ScreenQuads();
      renderer.Render(Camera::main(), Renderer::When::Always);
      // Pixels are read before Present, after which SDL no longer guarantees what the back buffer
      // holds. Shots come out in frame order whatever the order of keep, so callers list frames
      // ascending.
      if (std::find(keep.begin(), keep.end(), i) != keep.end()) {
        shots.push_back(Pixels());
        // The largest count over the kept frames; the caller must set it to 0 beforehand.
        if (held) *held = std::max(*held, renderer.stats().layerQuads);
      }
      renderer.Present();
    }
    return shots;
  }
  // Fills the layer's texture with magenta behind its back; false when there is none.
  static bool ScribbleOnTheLayer() {
    SDL_Texture* layer = Renderer::Instance().staticLayer().texture();
    if (!layer) return false;
    SDL_Renderer* r = RenderContext::Sdl();
    SDL_SetRenderTarget(r, layer);
    SDL_SetRenderDrawColor(r, 255, 0, 255, 255);
    SDL_RenderClear(r);
    // Back to the window, or the next frame would be drawn into the layer's own texture.
    SDL_SetRenderTarget(r, nullptr);
    return true;
  }
  Scene scene{"layer"};
  Camera* camera = nullptr;
  SpriteRenderer* below = nullptr;
  SpriteRenderer* above = nullptr;
};

TEST_P(LayerFrames, AFrameThroughTheLayerIsTheSameToTheBit) {
  const std::vector<int> keep{10, 45, 46, 80, 150};
  std::size_t held = 0;
  const auto with = Run(true, 150, keep, &held);
  const auto without = Run(false, 150, keep);
  // Without this check the test could pass by comparing two runs that both drew quad by quad.
  EXPECT_GE(held, 2u) << "the steady quads (the ground, the panel) were drawn from the layer";
  ASSERT_EQ(with.size(), without.size());
  for (std::size_t k = 0; k < with.size(); ++k) {
    SCOPED_TRACE("frame " + std::to_string(keep[k]));
    ASSERT_EQ(with[k].size(), without[k].size());
    // Counting the bytes keeps a failure readable; comparing whole vectors would print megabytes.
    std::size_t differ = 0;
    for (std::size_t b = 0; b < with[k].size(); ++b) differ += with[k][b] != without[k][b];
    EXPECT_EQ(differ, 0u) << "bytes that differ";
  }
}

// Frame 100 drawn without the layer is the reference. Each case then warms the layer up to frame
// 99, ruins its texture, sends the event and draws frame 100. A layer that still copied would
// bring the magenta into the picture.
TEST_P(LayerFrames, ALostTargetIsDrawnAgainNotShownAsItWas) {
  Renderer& renderer = Renderer::Instance();
  const auto truth = Run(false, 100, {100});
  struct Case {
    const char* event;
    Uint32 type;
  };
  for (const Case c : {Case{"targets reset", SDL_RENDER_TARGETS_RESET}, Case{"device reset", SDL_RENDER_DEVICE_RESET}}) {
    SCOPED_TRACE(c.event);
    Run(true, 99, {});
    ASSERT_TRUE(ScribbleOnTheLayer()) << "what a lost target holds: anything";
    SDL_Event event{};
    event.type = c.type;
    renderer.HandleEvent(event);
    Pose(100);
    renderer.BeginFrame();
    ScreenQuads();
    renderer.Render(Camera::main(), Renderer::When::IfChanged);
    EXPECT_EQ(Pixels(), truth[0]);
  }
}

// Same steps as the reset test but with no event, so the layer has no reason to redraw and the
// magenta must reach the screen. If it did not, the reset test would prove nothing.
TEST_P(LayerFrames, ALayerThatIsNotRedrawnShowsWhatItHeld) {
  // The premise of the reset test: a texture written behind the layer's back does show.
  Renderer& renderer = Renderer::Instance();
  Run(true, 99, {});
  ASSERT_TRUE(ScribbleOnTheLayer());
  Pose(100);
  renderer.BeginFrame();
  ScreenQuads();
  renderer.Render(Camera::main(), Renderer::When::Always);
  const std::vector<Uint8> shown = Pixels();
  // Pixels returns an empty vector when the capture fails, so the size is checked before indexing.
  // The three bytes are the top-left pixel, which the screen quads do not cover.
  ASSERT_GE(shown.size(), 3u);
  EXPECT_EQ(shown[0], 255);
  EXPECT_EQ(shown[1], 0);
  EXPECT_EQ(shown[2], 255);
}

// Each LayerFrames test runs once per value, and the lambda turns the value into a readable suffix
// of the test's name.
INSTANTIATE_TEST_SUITE_P(Renderers, LayerFrames, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "Software" : "Accelerated"; });

}  // namespace
}  // namespace engine
