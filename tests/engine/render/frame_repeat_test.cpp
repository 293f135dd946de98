// A frame that would show nothing new is not drawn: what counts as new, and what the loop's
// render modes draw.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "RenderTestSupport.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

using testing_support::LoadRgba;
using testing_support::NearColor;
using testing_support::PixelAt;

// A window with a camera and two squares, and one way to run a frame through the renderer. The
// tests compare what Frame returns, which is whether that frame was really drawn.
class FrameRepeat : public testing_support::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    camera = &scene.CreateObject("camera").AddComponent<Camera>();
    red = &Square("test_red_square", {0, 0});
    blue = &Square("test_blue_square", {3, 0});
    // The renderer is a single shared instance. Forgetting its last frame keeps an earlier test's
    // picture from deciding whether the first frame here counts as new.
    Renderer::Instance().ForgetLastFrame();
  }
  SpriteRenderer& Square(const char* picture, Vec2 at) {
    SpriteRenderer& r = scene.CreateObject(picture).AddComponent<SpriteRenderer>();
    r.sprite = Sprites::Get(picture);
    r.transform().SetPosition(at);
    return r;
  }
  // One loop frame: the frame's own screen quad, then the render in the given mode.
  bool Frame(Renderer::When when, const std::function<void()>& screen = {}) {
    Renderer& renderer = Renderer::Instance();
    // Screen quads are added after BeginFrame and before Render, and they have to be added anew
    // for each frame: a call without the callback shows none.
    renderer.BeginFrame();
    if (screen) screen();
    return renderer.Render(Camera::main(), when);
  }

 public:  // the cases' changes reach them through the fixture
  Scene scene{"repeat"};
  Camera* camera = nullptr;
  SpriteRenderer* red = nullptr;
  SpriteRenderer* blue = nullptr;
};

// An untextured bar, 20 by 20 pixels. Screen y grows downwards, so starting at y 40 makes corner 0
// the lower left and corner 2 the upper right, the same order as for world quads.
DrawList::Quad GreenBar(float x) {
  DrawList::Quad q;
  q.color = Color::Hex(0x00FF00);
  q.corners[0] = {x, 40};
  q.corners[1] = {x + 20, 40};
  q.corners[2] = {x + 20, 20};
  q.corners[3] = {x, 20};
  return q;
}

TEST_F(FrameRepeat, OnlyAFrameThatShowsSomethingNewIsDrawnAgain) {
  struct Case {
    const char* change;
    std::function<void(FrameRepeat&)> apply;
    bool drawn;
  };
  // The changes are not undone between cases, so the order matters. Hiding the blue square has to
  // come after its tint and its sorting order, because changes to a hidden sprite would show
  // nothing new.
  const Case cases[] = {
      {"nothing", [](FrameRepeat&) {}, false},
      {"a sprite moves", [](FrameRepeat& t) { t.red->transform().SetPosition({0.5f, 0}); }, true},
      {"a tint", [](FrameRepeat& t) { t.blue->color = Color::White().WithAlpha(0.5f); }, true},
      {"the order of two overlapping sprites", [](FrameRepeat& t) { t.blue->sortingOrder = 5; }, true},
      {"a sprite hidden", [](FrameRepeat& t) { t.blue->SetEnabled(false); }, true},
      {"the camera moves", [](FrameRepeat& t) { t.camera->transform().SetPosition(Vec3{1, 0, 0}); }, true},
      {"the background colour", [](FrameRepeat& t) { t.camera->backgroundColor = Color::Hex(0x102030); }, true},
      {"a texture written (a text re-rendered into a freed texture's place)",
       [](FrameRepeat&) { RenderContext::NoteTextureWrite(); }, true},
      {"the renderer lost its textures", [](FrameRepeat&) { RenderContext::Invalidate(); }, true},
      {"the window was uncovered", [](FrameRepeat&) { Renderer::Instance().ForgetLastFrame(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    ASSERT_TRUE(Frame(Renderer::When::IfChanged)) << "the first frame after forgetting is drawn";
    // This second, unchanged frame proves that the renderer is at rest, so a draw after apply can
    // only come from the change.
    ASSERT_FALSE(Frame(Renderer::When::IfChanged));
    c.apply(*this);
    EXPECT_EQ(Frame(Renderer::When::IfChanged), c.drawn);
    EXPECT_FALSE(Frame(Renderer::When::IfChanged)) << "once drawn, the same frame again is not";
    // The next case begins by expecting a drawn frame, which an unchanged scene would not give
    // unless the last frame is forgotten.
    Renderer::Instance().ForgetLastFrame();
  }
}

TEST_F(FrameRepeat, ScreenQuadsCountLikeTheWorld) {
  ASSERT_TRUE(Frame(Renderer::When::IfChanged, [] { DrawList::AddScreen(GreenBar(10)); }));
  EXPECT_FALSE(Frame(Renderer::When::IfChanged, [] { DrawList::AddScreen(GreenBar(10)); }));
  EXPECT_TRUE(Frame(Renderer::When::IfChanged, [] { DrawList::AddScreen(GreenBar(11)); })) << "moved a pixel";
  EXPECT_TRUE(Frame(Renderer::When::IfChanged)) << "gone";
  // The bar spans x 10 to 30, so a clip ending at 15 cuts through it and leaves its first 5
  // pixels.
  const Rect clip{0, 0, 15, 100};
  EXPECT_TRUE(Frame(Renderer::When::IfChanged, [&] {
    DrawList::SetScreenClip(&clip);
    DrawList::AddScreen(GreenBar(10));
  })) << "clipped";
}

TEST_F(FrameRepeat, PausedFramesAreCollectedButNeverDrawnAndAScreenshotStillSeesThem) {
  Renderer& renderer = Renderer::Instance();
  ASSERT_TRUE(Frame(Renderer::When::IfChanged));
  const auto drawn = renderer.framesDrawn();
  // The square moves before the paused frames, so its new place exists only in the collected lists
  // and has never been drawn.
  red->transform().SetPosition({-3, 0});
  EXPECT_FALSE(Frame(Renderer::When::Never));
  EXPECT_FALSE(Frame(Renderer::When::Never));
  EXPECT_EQ(renderer.framesDrawn(), drawn);

  const auto png = TempPng("paused");
  std::string error;
  ASSERT_TRUE(renderer.SaveScreenshot(png, error)) << error;
  SurfacePtr shot = LoadRgba(png);
  // Removed before the check on shot, so that a failed load leaves no file behind in the temporary
  // folder.
  std::filesystem::remove(png);
  ASSERT_TRUE(shot);
  // The red square is looked up where it moved to. With 480 pixels showing 19.2 units there are 25
  // pixels to a unit, so x -3 lies 75 pixels left of the middle.
  const Vec2 moved = camera->WorldToScreen({-3, 0, 0});
  EXPECT_TRUE(NearColor(PixelAt(*shot, static_cast<int>(moved.x), static_cast<int>(moved.y)), 255, 0, 0));

  EXPECT_TRUE(Frame(Renderer::When::IfChanged)) << "what changed while paused is drawn on coming back";
  EXPECT_TRUE(Frame(Renderer::When::Always)) << "Always draws the same frame again";
  // The two draws are the IfChanged and the Always just above. The screenshot adds nothing to the
  // count, and it did not pass for the drawn frame either, or IfChanged would have had nothing new
  // to show.
  EXPECT_EQ(renderer.framesDrawn(), drawn + 2);
}

}  // namespace
}  // namespace engine
