/*
 * Checks a scrolling list through the pointer and the screen: where it stacks its items, how a
 * press turns into a click or a drag, how a flick dies away, and what is cut off at the viewport.
 * The fixture puts ten buttons under a 600 x 800 viewport, and Frame drives them with time, input
 * and updates. A last test cuts a single quad without any list.
 */
#include "engine/ui/ScrollList.h"

#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/core/Time.h"
#include "engine/ui/Clip.h"
#include "engine/ui/UiTree.h"

namespace engine::ui {
namespace {

class ScrollListTest : public testing::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    Time::Reset();
    // Spans 240..840 in x and 560..1360 in y; the absolute positions in the tests rest on these
    // edges.
    RectTransform& viewport = Box(root(), "Viewport", {540, 960}, {600, 800});
    list_ = &viewport.gameObject().AddComponent<ScrollList>();
    content_ = &CreateUiObject("Content", viewport.transform());
    list_->SetContent(*content_);
    for (int i = 0; i < 10; ++i) {
      RectTransform& item = CreateUiObject("Item" + std::to_string(i), content_->transform());
      item.SetSizeDelta({500, 150});
      item.gameObject().AddComponent<Image>();
      Button& b = item.gameObject().AddComponent<Button>();
      b.OnClick([this, i] { clicked_ = i; });
    }
    list_->LayOutContent();
  }
  void TearDown() override {
    UiFixture::TearDown();
    Time::Reset();
  }
  // A frame of the engine: time, pointer, then the objects' updates.
  void Frame(char what, Vec2 at) {
    // Time moves before the updates, so that they run with a step of 1/60 s.
    Time::Advance(1.0f / 60);
    Step(what, at);
    SceneManager::Instance().activeScene().Update();
    SceneManager::Instance().activeScene().LateUpdate();
  }
  // Children keep the order SetUp made them in, so the child index is the item number.
  RectTransform& Item(int i) { return *content_->transform().GetChild(static_cast<std::size_t>(i)).gameObject().GetComponent<RectTransform>(); }

  ScrollList* list_ = nullptr;
  RectTransform* content_ = nullptr;
  int clicked_ = -1;
};

TEST_F(ScrollListTest, StacksItemsFromTheTopAndSizesTheContent) {
  // 24 + 10 x 150 + 9 x 16 + 24.
  EXPECT_FLOAT_EQ(content_->rect().h, 1692);
  EXPECT_FLOAT_EQ(list_->range(), 892);
  const Rect first = Item(0).GetWorldRect(), second = Item(1).GetWorldRect();
  EXPECT_FLOAT_EQ(first.x, 290);        // centred: (600 - 500) / 2 into the viewport at 240
  EXPECT_FLOAT_EQ(first.y, 560 + 24);   // the viewport's top plus the padding
  EXPECT_FLOAT_EQ(second.y, first.y + 166);

  list_->columns = 3;
  // Three columns take 3 x 180 + 2 x 16 = 572 of the 600, which leaves 14 on each side. One column
  // to the next is 180 + 16 = 196, and ten items fill four rows.
  for (int i = 0; i < 10; ++i) Item(i).SetSizeDelta({180, 150});
  list_->LayOutContent();
  EXPECT_FLOAT_EQ(Item(0).GetWorldRect().x, 240 + 14);
  EXPECT_FLOAT_EQ(Item(2).GetWorldRect().x, 240 + 14 + 2 * 196);
  EXPECT_FLOAT_EQ(Item(3).GetWorldRect().y, Item(0).GetWorldRect().y + 166);
  EXPECT_FLOAT_EQ(content_->rect().h, 24 + 4 * 150 + 3 * 16 + 24);
}

TEST_F(ScrollListTest, ATapClicksAnItemAndADragScrollsInstead) {
  Frame('d', {540, 660});  // on item 0
  Frame('u', {540, 660});
  EXPECT_EQ(clicked_, 0);

  clicked_ = -1;
  Frame('d', {540, 950});  // on item 2
  Frame('m', {540, 940});  // within the threshold: still a press
  EXPECT_TRUE(Item(2).gameObject().GetComponent<Button>()->pressed());
  EXPECT_FLOAT_EQ(list_->scroll(), 0);
  // The first 20 units only turn the press into a drag, so 100 of travel scrolls 80.
  Frame('m', {540, 850});  // 100 up: a drag, which follows the pointer past the threshold
  EXPECT_TRUE(list_->dragging());
  EXPECT_FALSE(Item(2).gameObject().GetComponent<Button>()->pressed());
  EXPECT_FLOAT_EQ(list_->scroll(), 80);
  EXPECT_TRUE(EventSystem::PointerTakenByUI());
  Frame('m', {540, 950});
  EXPECT_FLOAT_EQ(list_->scroll(), 0);
  Frame('m', {540, -2000});  // far past the end: clamped
  EXPECT_FLOAT_EQ(list_->scroll(), list_->range());
  Frame('u', {540, -2000});
  EXPECT_EQ(clicked_, -1);
  EXPECT_FALSE(list_->dragging());
}

TEST_F(ScrollListTest, AFlickGlidesAndSlowsToAStop) {
  Frame('d', {540, 1200});
  // Six moves of 30 in 1/60 s each make 1800 units a second, well over the 1000 asked for after
  // the release.
  for (int i = 1; i <= 6; ++i) Frame('m', {540, 1200.0f - 30 * static_cast<float>(i)});
  Frame('u', {540, 1020});
  const float released = list_->scroll();
  EXPECT_GT(list_->velocity(), 1000);
  float last = released;
  // At most ten seconds of frames. The velocity must become exactly 0, so the list has to end the
  // glide rather than let it shrink for ever.
  for (int i = 0; i < 600 && list_->velocity() != 0; ++i) {
    Frame('-', {540, 1020});
    EXPECT_GE(list_->scroll(), last);
    last = list_->scroll();
  }
  EXPECT_EQ(list_->velocity(), 0);
  EXPECT_GT(list_->scroll(), released + 50);
  EXPECT_LE(list_->scroll(), list_->range());
}

TEST_F(ScrollListTest, TheViewportClipsDrawingAndTheHiddenItemsCannotBeHit) {
  list_->SetScroll(100);  // item 0 half hidden above the top, items 5.. below the bottom
  UiQuads quads;
  DrawCanvases(metrics_, nullptr, quads);
  const Rect view = metrics_.ReferenceRectToWindow({240, 560, 600, 800});
  // Item 5 spans 1314..1464, so its upper part shows above the bottom edge at 1360; item 6 starts
  // at 1480 and gives no quad.
  ASSERT_EQ(quads.size(), 6u) << "items 0 to 5 show at least in part";
  for (const auto& q : quads)
    for (const Vec2& p : q.corners) {
      EXPECT_GE(p.y, view.y - 1e-3f);
      EXPECT_LE(p.y, view.y + view.h + 1e-3f);
    }
  // Item 0 spans 484..634 in reference y: cut at the viewport's top (560), its uvs with it.
  EXPECT_NEAR(quads[0].corners[3].y, view.y, 1e-3f);
  EXPECT_NEAR(quads[0].uvs[3].y, (560.0f - 484) / 150, 1e-4f);

  Frame('d', {540, 530});  // over item 0's hidden part, outside the viewport
  EXPECT_FALSE(EventSystem::PointerTakenByUI());
  Frame('u', {540, 530});
  EXPECT_EQ(clicked_, -1);

  // Item 7 ends at 24 + 7 x 166 + 150 = 1336 in the content, so the scroll goes from 100 to 1336 -
  // 800 = 536.
  list_->ScrollToShow(Item(7));
  const Rect seven = Item(7).GetWorldRect();
  EXPECT_NEAR(seven.y + seven.h, 1360, 1e-3f) << "scrolled just enough: its bottom on the viewport's";
}

TEST(ClipQuadTest, CutsTrianglesAndDropsWhatIsOutside) {
  DrawList::Quad tri;
  tri.corners[0] = {0, 100};
  tri.corners[1] = {100, 100};
  tri.corners[2] = tri.corners[3] = {100, 0};
  tri.uvs[0] = {0, 1};
  tri.uvs[1] = {1, 1};
  tri.uvs[2] = tri.uvs[3] = {1, 0};
  UiQuads out;
  ClipQuad(tri, {50, 0, 100, 100}, out);  // keeps the right half of the triangle
  float area = 0;
  for (const auto& q : out) {
    const Vec2 a = q.corners[0], b = q.corners[1], c = q.corners[2];
    // Only corners 0, 1 and 2 are counted, so the sum comes out right only if the fourth corner
    // adds no area.
    area += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
    for (int i = 0; i < 4; ++i) {
      EXPECT_GE(q.corners[i].x, 50 - 1e-4f);
      EXPECT_NEAR(q.uvs[i].x, q.corners[i].x / 100, 1e-4f) << "uvs follow the cut";
    }
  }
  // The part cut off on the left is a triangle of 50 x 50 / 2 = 1250 out of 5000.
  EXPECT_NEAR(area, 5000 - 1250, 1e-2f);
  out.clear();
  ClipQuad(tri, {200, 0, 50, 50}, out);
  EXPECT_TRUE(out.empty());
}

}  // namespace
}  // namespace engine::ui
