#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/render/RenderContext.h"

namespace engine {
namespace {

struct ViewCase {
  const char* name;
  Vec2 viewport;
  Vec2 center;
  float expectHalfHeight;  // with the default authored size 9.6 / width 10.8
};

class OrthoViewTable : public ::testing::TestWithParam<ViewCase> {};

TEST_P(OrthoViewTable, CornersCentreAndRoundTrip) {
  const ViewCase& c = GetParam();
  const OrthoView v = MakeOrthoView(c.center, 9.6f, 10.8f, c.viewport);
  EXPECT_NEAR(v.halfHeight, c.expectHalfHeight, 1e-4f);
  // The authored area is always inside the view.
  EXPECT_GE(v.WorldRect().w, 10.8f - 1e-4f);
  EXPECT_GE(v.WorldRect().h, 19.2f - 1e-4f);

  const Vec2 mid = v.ScreenToWorld(c.viewport / 2);
  EXPECT_NEAR(mid.x, c.center.x, 1e-4f);
  EXPECT_NEAR(mid.y, c.center.y, 1e-4f);
  // Screen y grows downwards, world y upwards: the top-left pixel is the view's upper-left corner.
  const Vec2 top_left = v.ScreenToWorld({0, 0});
  EXPECT_NEAR(top_left.x, c.center.x - v.HalfWidth(), 1e-3f);
  EXPECT_NEAR(top_left.y, c.center.y + v.halfHeight, 1e-3f);
  // One world unit right and up of the centre.
  const Vec2 px = v.WorldToScreen(c.center + Vec2{1, 1});
  EXPECT_NEAR(px.x, c.viewport.x / 2 + v.PixelsPerUnit(), 1e-3f);
  EXPECT_NEAR(px.y, c.viewport.y / 2 - v.PixelsPerUnit(), 1e-3f);

  for (Vec2 p : {Vec2{3.25f, -7.5f}, Vec2{-1, 12}, Vec2{0, 0}}) {
    const Vec2 back = v.ScreenToWorld(v.WorldToScreen(p));
    EXPECT_NEAR(back.x, p.x, 1e-3f);
    EXPECT_NEAR(back.y, p.y, 1e-3f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, OrthoViewTable,
    ::testing::Values(ViewCase{"portrait_540x960", {540, 960}, {0, 0}, 9.6f},
                      ViewCase{"portrait_1080x1920_offset", {1080, 1920}, {2, -3}, 9.6f},
                      // Narrower than 9:16: the width is kept by showing more height.
                      ViewCase{"tall_1080x2400", {1080, 2400}, {0, 1}, 12.0f},
                      // Wider than 9:16: the height is kept and more shows at the sides.
                      ViewCase{"landscape_1920x1080", {1920, 1080}, {0, 0}, 9.6f}),
    [](const auto& info) { return std::string(info.param.name); });

class CameraComponent : public ::testing::Test {
 protected:
  void TearDown() override { RenderContext::Reset(); }
  Scene scene{"camera-test"};
};

TEST_F(CameraComponent, FollowsItsTransformAndTheDrawableSize) {
  Camera& cam = scene.CreateObject("cam").AddComponent<Camera>();
  cam.transform().SetPosition({1, 2, -10});
  RenderContext::SetSizes({540, 960}, {540, 960});
  EXPECT_EQ(cam.WorldToScreen({1, 2, 0}), (Vec2{270, 480}));
  // 960 pixels show 19.2 units: 50 pixels a unit.
  EXPECT_EQ(cam.WorldToScreen({2, 2, 0}), (Vec2{320, 480}));
  RenderContext::SetSizes({1080, 1920}, {1080, 1920});
  EXPECT_EQ(cam.WorldToScreen({2, 2, 0}), (Vec2{640, 960}));
}

TEST_F(CameraComponent, HiDpiPointerPointsMapThroughRealPixels) {
  Camera& cam = scene.CreateObject("cam").AddComponent<Camera>();
  // A 540 x 960 point window on a 2x display: 1080 x 1920 real pixels.
  RenderContext::SetSizes({1080, 1920}, {540, 960});
  EXPECT_FLOAT_EQ(RenderContext::CanvasScale(), 1.0f);
  const Vec2 pointer_points{270 + 50, 480 - 100};  // 100 and 200 real pixels from the centre
  const Vec3 world = cam.ScreenToWorld(RenderContext::WindowToPixels(pointer_points));
  EXPECT_NEAR(world.x, 1.0f, 1e-4f);
  EXPECT_NEAR(world.y, 2.0f, 1e-4f);
  const Vec2 back = RenderContext::PixelsToWindow(cam.WorldToScreen(world));
  EXPECT_NEAR(back.x, pointer_points.x, 1e-3f);
  EXPECT_NEAR(back.y, pointer_points.y, 1e-3f);
}

TEST_F(CameraComponent, MainIsTheFirstEnabledCameraAndNullWhenNone) {
  EXPECT_EQ(Camera::main(), nullptr);
  GameObject& a = scene.CreateObject("a");
  Camera& first = a.AddComponent<Camera>();
  Camera& second = scene.CreateObject("b").AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), &first);
  a.SetActive(false);
  EXPECT_EQ(Camera::main(), &second);
  second.SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
  a.SetActive(true);
  EXPECT_EQ(Camera::main(), &first);
  a.Destroy();
  scene.FlushDestroyed();
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST(CanvasScale, LetterboxesTheReferenceCanvas) {
  struct Case {
    Vec2 pixels;
    float scale;
    Rect canvas;
  };
  for (const Case& c : {Case{{540, 960}, 0.5f, {0, 0, 540, 960}}, Case{{1080, 2400}, 1.0f, {0, 240, 1080, 1920}},
                        Case{{1920, 1080}, 0.5625f, {656.25f, 0, 607.5f, 1080}}}) {
    RenderContext::SetSizes(c.pixels, c.pixels);
    EXPECT_FLOAT_EQ(RenderContext::CanvasScale(), c.scale);
    EXPECT_EQ(RenderContext::CanvasRect(), c.canvas);
  }
  // A minimised window reports zero: the last real size stays.
  RenderContext::SetSizes({0, 0}, {0, 0});
  EXPECT_FLOAT_EQ(RenderContext::CanvasScale(), 0.5625f);
  RenderContext::Reset();
}

}  // namespace
}  // namespace engine
