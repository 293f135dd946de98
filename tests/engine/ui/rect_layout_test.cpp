/*
 * Checks how rectangles are laid out from anchors, pivot, position and size, and how the 1080 x
 * 1920 reference canvas is fitted into a window. LayOut is tested alone on a table of cases, then
 * through RectTransform objects under the fixture's canvas, and last together with CanvasMetrics.
 * Two directions of y are in play: LayOut and GetCanvasRect measure upwards from the bottom, while
 * GetWorldRect and window coordinates measure downwards from the top.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/CanvasMetrics.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

// Compares within a thousandth of a pixel to absorb float rounding, one component at a time so
// that a failure shows which one is off.
void ExpectRect(const Rect& actual, const Rect& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.w, expected.w, 1e-3f);
  EXPECT_NEAR(actual.h, expected.h, 1e-3f);
}

struct LayoutCase {
  const char* what;
  // The five pairs in the table are lower anchor, upper anchor, pivot, anchored position and size
  // delta.
  RectLayout layout;
  Rect parent;
  Rect expected;  // in the parent's space
};

class LayOutTable : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayOutTable, PlacesTheRectangleInItsParent) {
  const LayoutCase& c = GetParam();
  const LaidOutRect l = LayOut(c.layout, c.parent);
  // l.rect is relative to the pivot, so the pivot's position is added to get coordinates in the
  // parent's space.
  ExpectRect({l.pivotPosition.x + l.rect.x, l.pivotPosition.y + l.rect.y, l.rect.w, l.rect.h}, c.expected);
}

const Rect kParent{0, 0, 1000, 500};

// The size is the anchors' span of the parent plus the size delta. For "top bar" that is 1000 + 0
// wide and 0 + 80 high; its pivot is on the top edge, 10 below the parent's top at 500, so the
// bottom is at 490 - 80 = 410. The last case moves the parent's origin to its centre, which shows
// that the origin counts too.
INSTANTIATE_TEST_SUITE_P(
    Anchors, LayOutTable,
    ::testing::Values(
        LayoutCase{"centred point", {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}}, kParent, {450, 225, 100, 50}},
        LayoutCase{"lower-left corner", {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}}, kParent, {10, 20, 100, 50}},
        LayoutCase{"upper-right corner", {{1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}}, kParent, {890, 430, 100, 50}},
        LayoutCase{"pivot off the anchor", {{1, 0}, {1, 0}, {0, 0}, {0, 0}, {100, 50}}, kParent, {1000, 0, 100, 50}},
        LayoutCase{"full stretch inset", {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -40}}, kParent, {10, 20, 980, 460}},
        LayoutCase{"stretch, pivot lower-left", {{0, 0}, {1, 1}, {0, 0}, {5, 5}, {-10, -10}}, kParent, {5, 5, 990, 490}},
        LayoutCase{"top bar", {{0, 1}, {1, 1}, {.5f, 1}, {0, -10}, {0, 80}}, kParent, {0, 410, 1000, 80}},
        LayoutCase{"middle half", {{.25f, .5f}, {.75f, .5f}, {0, .5f}, {0, 0}, {0, 60}}, kParent, {250, 220, 500, 60}},
        LayoutCase{"parent centred on its pivot", {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}},
                   Rect{-500, -250, 1000, 500}, {-50, -25, 100, 50}}),
    [](const auto& info) {
      std::string name = info.param.what;
      // Test names cannot hold spaces or punctuation, so "top bar" becomes "top_bar". The cast is
      // needed because isalnum is undefined for negative char values.
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

using RectTransformTest = testing::UiFixture;

TEST_F(RectTransformTest, NestedRectsAreReportedInReferencePixelsYDown) {
  // A 600 x 400 panel hanging from the top-right corner, 20 px in; a 100 x 100 child at its
  // lower-left corner.
  RectTransform& panel = CreateUiObject("Panel", root());
  panel.SetAnchor({1, 1}).SetPivot({1, 1}).SetAnchoredPosition({-20, -20}).SetSizeDelta({600, 400});
  RectTransform& child = CreateUiObject("Child", panel.transform());
  child.SetAnchor({0, 0}).SetPivot({0, 0}).SetSizeDelta({100, 100});

  // The left edge is 1080 - 20 - 600 = 460, and the top is 20 below the canvas's top.
  ExpectRect(panel.GetWorldRect(), {460, 20, 600, 400});
  ExpectRect(child.GetWorldRect(), {460, 320, 100, 100});
  // The same child measured upwards: its lower edge is at 420 from the top, so 1920 - 420 = 1500.
  ExpectRect(child.GetCanvasRect(), {460, 1500, 100, 100});

  // The Transform scales about the pivot and offsets the laid-out position.
  panel.transform().SetLocalScale({0.5f, 0.5f, 1});
  // The pivot, the corner at (1060, 20), stays put while the panel halves, so the left edge moves
  // to 1060 - 300 = 760.
  ExpectRect(panel.GetWorldRect(), {760, 20, 300, 200});
  ExpectRect(child.GetWorldRect(), {760, 170, 50, 50});
  child.transform().SetLocalPosition({10, 0, 0});
  // The child's offset of 10 is in the panel's units, so at half scale it moves by 5.
  ExpectRect(child.GetWorldRect(), {765, 170, 50, 50});
}

TEST_F(RectTransformTest, PlainObjectsInBetweenPassTheirParentsRectThrough) {
  RectTransform& panel = CreateUiObject("Panel", root());
  panel.SetAnchor({0, 0}).SetPivot({0, 0}).SetAnchoredPosition({100, 100}).SetSizeDelta({200, 200});
  // The group has no RectTransform of its own, so the child's inset of 10 is taken from the panel:
  // 100 + 10 for the corner and 200 - 20 for the size.
  GameObject& group = GameObject::Create("Group", &panel.transform());
  RectTransform& child = CreateUiObject("Child", group.transform());
  child.Stretch(10);
  ExpectRect(child.GetCanvasRect(), {110, 110, 180, 180});
}

TEST_F(RectTransformTest, OffsetsSetTheEdgesWhateverThePivot) {
  for (Vec2 pivot : {Vec2{0, 0}, Vec2{0.5f, 0.5f}, Vec2{1, 0.25f}}) {
    RectTransform& rt = CreateUiObject("Edges", root());
    rt.SetPivot(pivot).SetAnchors({0, 0}, {1, 0}).SetOffsets({30, 40}, {-50, 240});
    // The anchors span the full width at the bottom, so the edges are 0 + 30 and 1080 - 50 = 1030
    // across, 40 and 240 up, with the same result for all three pivots.
    ExpectRect(rt.GetCanvasRect(), {30, 40, 1000, 200});
    EXPECT_NEAR(rt.offsetMin().x, 30, 1e-3f);
    EXPECT_NEAR(rt.offsetMax().y, 240, 1e-3f);
  }
}

TEST_F(RectTransformTest, TheCanvasObjectAlwaysFillsTheReferenceCanvas) {
  auto* rt = canvas_->GetComponent<RectTransform>();
  rt->SetSizeDelta({10, 10});
  ExpectRect(rt->GetWorldRect(), {0, 0, 1080, 1920});
}

struct Shape {
  const char* what;
  Vec2 pixels;
  float scale;
  Vec2 offset;
};

class Letterbox : public ::testing::TestWithParam<Shape> {};

TEST_P(Letterbox, FitsTheCanvasCentredAndConvertsBothWays) {
  const Shape& s = GetParam();
  // The scale is the smaller of width / 1080 and height / 1920. For 1920 x 1080 that is 0.5625,
  // the canvas is 607.5 wide, and half of the remaining 1312.5 gives the offset of 656.25.
  const CanvasMetrics m = ComputeCanvasMetrics(s.pixels);
  EXPECT_NEAR(m.scale, s.scale, 1e-4f);
  EXPECT_NEAR(m.offset.x, s.offset.x, 1e-2f);
  EXPECT_NEAR(m.offset.y, s.offset.y, 1e-2f);

  // The canvas touches two opposite window edges and is centred between the other two.
  const Vec2 topLeft = m.ReferenceToWindow({0, 0}), bottomRight = m.ReferenceToWindow(kReferenceSize);
  // The two edges add up to the window's size exactly when the margins on both sides are equal.
  EXPECT_NEAR(topLeft.x + bottomRight.x, s.pixels.x, 1e-2f);
  EXPECT_NEAR(topLeft.y + bottomRight.y, s.pixels.y, 1e-2f);
  EXPECT_TRUE(std::abs(topLeft.x) < 1e-3f || std::abs(topLeft.y) < 1e-3f);

  const Vec2 centre = m.ReferenceToWindow({540, 960});
  EXPECT_NEAR(centre.x, s.pixels.x / 2, 1e-2f);
  EXPECT_NEAR(centre.y, s.pixels.y / 2, 1e-2f);
  // The last point lies outside the canvas: conversion must not clamp, or it would not come back
  // unchanged.
  for (Vec2 p : {Vec2{0, 0}, Vec2{1080, 1920}, Vec2{123.5f, 1700}, Vec2{-40, 2000}}) {
    const Vec2 back = m.WindowToReference(m.ReferenceToWindow(p));
    EXPECT_NEAR(back.x, p.x, 1e-2f);
    EXPECT_NEAR(back.y, p.y, 1e-2f);
  }
  const Rect r = m.ReferenceRectToWindow(Rect{100, 200, 300, 400});
  EXPECT_NEAR(r.x, s.offset.x + 100 * s.scale, 1e-2f);
  EXPECT_NEAR(r.h, 400 * s.scale, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(WindowShapes, Letterbox,
                         ::testing::Values(Shape{"Exact", {1080, 1920}, 1.0f, {0, 0}},
                                           Shape{"Landscape", {1920, 1080}, 0.5625f, {656.25f, 0}},
                                           Shape{"TallHiDpiPhone", {1440, 3200}, 4.0f / 3.0f, {0, 320}}),
                         [](const auto& info) { return std::string(info.param.what); });

// A window of no size would otherwise give a scale of 0, which cannot be inverted.
TEST(LetterboxWithoutWindow, FallsBackToOnePixelPerReferencePixel) {
  const CanvasMetrics m = ComputeCanvasMetrics({0, 0});
  EXPECT_EQ(m.scale, 1);
  EXPECT_EQ(m.offset, (Vec2{0, 0}));
}

TEST_F(RectTransformTest, WindowRectFollowsTheLetterbox) {
  RectTransform& rt = testing::UiFixture::Box(root(), "Box", {540, 960}, {200, 100});
  const Rect r = rt.GetWindowRect(ComputeCanvasMetrics({1920, 1080}));
  // A box 200 x 100 centred on (540, 960) has its left edge at 440 and its top at 910 in reference
  // pixels.
  EXPECT_NEAR(r.x, 656.25f + 440 * 0.5625f, 1e-2f);
  EXPECT_NEAR(r.y, 910 * 0.5625f, 1e-2f);
  EXPECT_NEAR(r.w, 200 * 0.5625f, 1e-2f);
}

}  // namespace
}  // namespace engine::ui
