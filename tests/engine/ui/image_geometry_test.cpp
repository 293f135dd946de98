#include "engine/ui/ImageGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/ui/UiTree.h"

namespace engine::ui {
namespace {

float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  const float d1 = Cross(a, b, p), d2 = Cross(b, c, p), d3 = Cross(c, a, p);
  const bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
  return !(neg && pos);
}

bool Covered(const RadialFan& fan, Vec2 p) {
  for (int t = 0; t < fan.triangles; ++t)
    if (InTriangle(p, fan.vertices[t * 3].position, fan.vertices[t * 3 + 1].position, fan.vertices[t * 3 + 2].position))
      return true;
  return false;
}

float Area(const RadialFan& fan) {
  float area = 0;
  for (int t = 0; t < fan.triangles; ++t)
    area += std::fabs(Cross(fan.vertices[t * 3].position, fan.vertices[t * 3 + 1].position, fan.vertices[t * 3 + 2].position)) / 2;
  return area;
}

// Clockwise angle from the top, in turns (0..1), of a point seen from the centre.
float TurnFromTop(Vec2 p, Vec2 c, bool clockwise) {
  float a = std::atan2(p.x - c.x, p.y - c.y) / (2 * kPi);  // 0 at the top, growing clockwise
  if (!clockwise) a = -a;
  return a < 0 ? a + 1 : a;
}

struct RadialCase {
  float amount;
  int triangles;
  float areaFraction;
};

class RadialFill : public ::testing::TestWithParam<RadialCase> {};

TEST_P(RadialFill, CoversTheSweptWedgeOfTheRectangleFromTheTop) {
  const RadialCase& c = GetParam();
  const Rect r{10, 20, 200, 100};
  for (bool clockwise : {true, false}) {
    const RadialFan fan = RadialFill360(r, {}, c.amount, 90, clockwise);
    EXPECT_EQ(fan.triangles, c.triangles);
    EXPECT_NEAR(Area(fan), r.w * r.h * c.areaFraction, 1e-2f);
    for (int i = 0; i < fan.triangles * 3; ++i) EXPECT_TRUE(r.Contains(fan.vertices[i].position));
    // Sample the rectangle: a point is covered exactly when its angle lies in the sweep.
    for (float fx = 0.03f; fx < 1; fx += 0.0625f) {
      for (float fy = 0.03f; fy < 1; fy += 0.0625f) {
        const Vec2 p{r.x + r.w * fx, r.y + r.h * fy};
        const float turn = TurnFromTop(p, r.Center(), clockwise);
        if (std::fabs(turn - c.amount) < 0.01f || turn < 0.01f) continue;  // on an edge of the wedge
        EXPECT_EQ(Covered(fan, p), turn < c.amount) << "amount " << c.amount << " clockwise " << clockwise
                                                     << " at " << fx << "," << fy;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Amounts, RadialFill,
                         ::testing::Values(RadialCase{0, 0, 0}, RadialCase{0.25f, 2, 0.25f}, RadialCase{0.5f, 3, 0.5f},
                                           RadialCase{1, 5, 1},
                                           // 36 degrees of a 200 x 100 box: 50 * tan(36) * 50 / 2 of 20000
                                           RadialCase{0.1f, 1, 0.0454089f}));

TEST(RadialFillUv, MapsTheRectangleOntoTheSpriteRegion) {
  const Rect r{0, 0, 100, 100};
  const UvRect uv{0.5f, 0.25f, 0.75f, 0.5f};
  const RadialFan fan = RadialFill360(r, uv, 0.25f, 90, true);
  ASSERT_EQ(fan.triangles, 2);
  // Centre, top middle, then the upper-right corner: v is smallest at the top.
  EXPECT_EQ(fan.vertices[0].uv, (Vec2{0.625f, 0.375f}));
  EXPECT_EQ(fan.vertices[1].uv, (Vec2{0.625f, 0.25f}));
  EXPECT_EQ(fan.vertices[2].uv, (Vec2{0.75f, 0.25f}));
}

TEST(LinearFill, KeepsThePartFromTheOriginEdge) {
  const Rect r{0, 0, 200, 100};
  EXPECT_EQ(LinearFill(r, 0.25f, FillEdge::Left), (Rect{0, 0, 50, 100}));
  EXPECT_EQ(LinearFill(r, 0.25f, FillEdge::Right), (Rect{150, 0, 50, 100}));
  EXPECT_EQ(LinearFill(r, 0.5f, FillEdge::Top), (Rect{0, 50, 200, 50}));
  EXPECT_EQ(LinearFill(r, 2.0f, FillEdge::Bottom), r);
}

TEST(NineSlice, KeepsCornersAndShrinksBordersThatDoNotFit) {
  const SliceBorder border{20, 10, 20, 10}, uvBorder{0.25f, 0.25f, 0.25f, 0.25f};
  SlicedCells cells = NineSlice({0, 0, 200, 100}, {}, border, uvBorder, true);
  ASSERT_EQ(cells.count, 9);
  EXPECT_EQ(cells.rects[0], (Rect{0, 0, 20, 10}));   // lower-left corner
  EXPECT_EQ(cells.rects[4], (Rect{20, 10, 160, 80}));  // centre
  EXPECT_EQ(cells.rects[8], (Rect{180, 90, 20, 10}));  // upper-right corner
  EXPECT_FLOAT_EQ(cells.uvs[0].v1, 1);   // the lower-left cell ends at the region's bottom
  EXPECT_FLOAT_EQ(cells.uvs[0].v0, 0.75f);
  EXPECT_FLOAT_EQ(cells.uvs[8].v0, 0);

  cells = NineSlice({0, 0, 30, 100}, {}, border, uvBorder, false);
  EXPECT_EQ(cells.count, 6) << "no centre column left and no centre";
  EXPECT_FLOAT_EQ(cells.rects[0].w, 15);
}

using ImageDrawTest = testing::UiFixture;

// A panel frame at a window size where its borders fall between pixels: the cells must meet on
// whole pixels, or the software rasteriser rounds each on its own and opens seams between them.
TEST_F(ImageDrawTest, NineSliceCellsMeetOnWholePixels) {
  const CanvasMetrics odd = ComputeCanvasMetrics({720, 1280});  // 2/3 of the reference canvas
  RectTransform& rt = Box(root(), "Frame", {540, 990}, {960, 1301});
  rt.gameObject().AddComponent<Image>().SetSliced({100, 100, 100, 100}, {0.1f, 0.1f, 0.1f, 0.1f});
  UiQuads quads;
  DrawCanvases(odd, nullptr, quads);
  ASSERT_EQ(quads.size(), 9u);
  for (const DrawList::Quad& q : quads)
    for (const Vec2& c : q.corners) {
      EXPECT_EQ(c.x, std::round(c.x));
      EXPECT_EQ(c.y, std::round(c.y));
    }
  // Row by row, each cell starts where the one before it ends.
  for (int row = 0; row < 3; ++row)
    for (int col = 1; col < 3; ++col)
      EXPECT_EQ(quads[row * 3 + col].corners[0].x, quads[row * 3 + col - 1].corners[1].x);
  EXPECT_EQ(quads[3].corners[0].y, quads[0].corners[3].y) << "the rows meet too";
  // The frame still covers its rectangle to the nearest pixel.
  const Rect window = rt.GetWindowRect(odd);
  EXPECT_NEAR(quads[0].corners[0].x, window.x, 0.5f);
  EXPECT_NEAR(quads[8].corners[2].x, window.x + window.w, 0.5f);
}

TEST_F(ImageDrawTest, FilledImagesEmitTheirShapesInWindowPixels) {
  RectTransform& rt = Box(root(), "Timer", {540, 960}, {200, 200});
  Image& image = rt.gameObject().AddComponent<Image>();
  image.SetFilled(FillMethod::Radial360, FillOrigin::Top).SetFillAmount(0.5f);
  UiQuads quads;
  DrawCanvases(metrics_, nullptr, quads);
  ASSERT_EQ(quads.size(), 3u);
  // The first triangle starts at the centre and goes to the top middle, in window pixels.
  const Vec2 centre = metrics_.ReferenceToWindow({540, 960}), top = metrics_.ReferenceToWindow({540, 860});
  EXPECT_NEAR(quads[0].corners[0].x, centre.x, 1e-3f);
  EXPECT_NEAR(quads[0].corners[0].y, centre.y, 1e-3f);
  EXPECT_NEAR(quads[0].corners[1].y, top.y, 1e-3f);
  EXPECT_EQ(quads[0].corners[2], quads[0].corners[3]);

  image.SetFillAmount(0);
  quads.clear();
  DrawCanvases(metrics_, nullptr, quads);
  EXPECT_TRUE(quads.empty());

  image.SetFilled(FillMethod::Horizontal, FillOrigin::Left).SetFillAmount(0.3f);
  quads.clear();
  DrawCanvases(metrics_, nullptr, quads);
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_NEAR(quads[0].corners[1].x - quads[0].corners[0].x, 60 * metrics_.scale, 1e-3f);
  EXPECT_NEAR(quads[0].uvs[1].x, 0.3f, 1e-5f);
}

}  // namespace
}  // namespace engine::ui
