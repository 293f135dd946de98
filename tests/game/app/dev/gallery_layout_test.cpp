// The art review sheet's plan, on the real assets: nothing the game draws is left off, what
// cats wear is shown on low and high levels in poses that suit it, and pictures stay on the
// sheet without covering each other.
#include "game/app/dev/GalleryLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "engine/core/AssetPath.h"
#include "engine/skeleton/SkeletonJson.h"
#include "game/app/dev/Gallery.h"
#include "game/core/CatalogueEnums.h"

namespace {

using Kind = GalleryItem::Kind;

// Listing and laying out happen once for the whole suite, and the tests share the result. They
// must only read it, or one test would change what the next one sees.
class GalleryPlan : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    engine::AssetPath::ClearRoots();
    engine::AssetPath::AddRoot(TIDEPOOL_ASSET_DIR);
    std::string error;
    input_ = new GalleryInput(ListGalleryPictures(error));
    ASSERT_EQ(error, "");
    // Hats and glasses are told by the start of their names, and must be in the input before
    // LayOutGallery plans from it.
    for (const GalleryPicture& p : input_->pictures) {
      if (p.name.starts_with("accessories/hat-")) input_->hats.push_back(p.name);
      if (p.name.starts_with("accessories/glasses-")) input_->glasses.push_back(p.name);
    }
    layout_ = new GalleryLayout(LayOutGallery(*input_));
  }
  static void TearDownTestSuite() {
    delete layout_;
    delete input_;
    engine::AssetPath::ClearRoots();
  }
  static inline GalleryInput* input_ = nullptr;
  static inline GalleryLayout* layout_ = nullptr;
};

TEST_F(GalleryPlan, EveryPictureUnderSvgIsOnTheSheet) {
  // Guards the loop at the end, which would pass on an empty listing.
  ASSERT_GT(input_->pictures.size(), 150u);
  std::set<std::string> shown;
  for (const GalleryItem& i : layout_->items) {
    if (i.kind == Kind::Picture) shown.insert(i.name);
    // An accessory worn by a figure counts as shown, so it needs no picture of its own on the
    // sheet.
    if (!i.hat.empty()) shown.insert(i.hat);
    if (!i.glasses.empty()) shown.insert(i.glasses);
  }
  for (const GalleryPicture& p : input_->pictures) EXPECT_TRUE(shown.count(p.name)) << p.name;
  EXPECT_EQ(input_->pictures.front().name.substr(0, 6), "board/") << "the review starts with the board";
}

TEST_F(GalleryPlan, EverySkinIdlesAndRunsWithItsName) {
  std::map<std::string, std::set<std::string>> poses;
  std::set<std::string> labels;
  for (const GalleryItem& i : layout_->items) {
    // Idle animations carry a number, such as idle-26. They are folded into one pose, so it does
    // not matter which of them the plan picked.
    if (i.kind == Kind::Figure) poses[i.name].insert(i.animation.starts_with("idle-") ? "idle" : i.animation);
    if (i.kind == Kind::Label) labels.insert(i.name);
  }
  for (std::string_view skin : CatsEnums::CatsKey) {
    // A skin missing from the plan gets an empty set from operator[] and fails here, and so does a
    // skin with a pose beyond these two.
    EXPECT_EQ(poses[std::string(skin)], (std::set<std::string>{"idle", "run"})) << skin;
    EXPECT_TRUE(labels.count(std::string(skin))) << skin;
  }
}

TEST_F(GalleryPlan, EachAccessoryIsWornLowAndHighInPosesThatSuitIt) {
  const auto suits = [](const std::string& a) {
    return a == "run" || std::find(CatsEnums::AnimationWithItems.begin(), CatsEnums::AnimationWithItems.end(), a) !=
                             CatsEnums::AnimationWithItems.end();
  };
  // For each accessory, the levels of the cats that wear it. A level counts once however many
  // figures show it, so three figures of one cat are not enough.
  std::map<std::string, std::set<int>> wearers;
  for (const GalleryItem& i : layout_->items) {
    if (i.kind != Kind::Figure || (i.hat.empty() && i.glasses.empty())) continue;
    EXPECT_TRUE(suits(i.animation)) << i.name << " wears something in " << i.animation;
    // Skips the four characters of "Cat-", so Cat-16 gives 16.
    const int level = std::stoi(i.name.substr(4));
    for (const std::string* worn : {&i.hat, &i.glasses})
      if (!worn->empty()) wearers[*worn].insert(level);
  }
  // Exact counts: adding or removing a hat or glasses picture means changing these numbers.
  ASSERT_EQ(input_->hats.size(), 11u);
  ASSERT_EQ(input_->glasses.size(), 10u);
  for (const std::vector<std::string>* kind : {&input_->hats, &input_->glasses})
    for (const std::string& accessory : *kind) {
      const std::set<int>& levels = wearers[accessory];
      EXPECT_GE(levels.size(), 3u) << accessory;
      EXPECT_LE(*levels.begin(), 8) << accessory << " is never shown on a low level";
      EXPECT_GE(*levels.rbegin(), 25) << accessory << " is never shown on a high level";
    }
}

TEST_F(GalleryPlan, PicturesStayOnTheSheetAndOffEachOther) {
  struct Box {
    float x0, y0, x1, y1;
    std::string name;
  };
  std::map<std::string, engine::Vec2> sizes;
  for (const GalleryPicture& p : input_->pictures) sizes[p.name] = p.size;
  std::vector<Box> boxes;
  for (const GalleryItem& i : layout_->items) {
    // A turned picture would not match the upright box built below either.
    if (i.kind != Kind::Picture || i.order != 0 || i.rotation != 0) continue;  // lids and tiles overlap on purpose
    // The item's position is the picture's centre: 200 wide at scale 0.5 reaches 50 to each side.
    const engine::Vec2 half = sizes[i.name] * (i.scale / 2);
    boxes.push_back({i.at.x - half.x, i.at.y - half.y, i.at.x + half.x, i.at.y + half.y, i.name});
  }
  for (std::size_t a = 0; a < boxes.size(); ++a) {
    const Box& p = boxes[a];
    EXPECT_GE(p.x0, 0) << p.name;
    EXPECT_LE(p.x1, GalleryLayout::kWidth) << p.name;
    EXPECT_GE(p.y0, 0) << p.name;
    EXPECT_LE(p.y1, layout_->height) << p.name;
    for (std::size_t b = a + 1; b < boxes.size(); ++b) {
      const Box& q = boxes[b];
      // Two pictures must overlap by more than half a unit in both directions to count, so
      // neighbours that just touch pass. With p ending at x = 100, a q starting at 99.6 is
      // accepted and one starting at 99 is not.
      const bool overlap = p.x0 < q.x1 - 0.5f && q.x0 < p.x1 - 0.5f && p.y0 < q.y1 - 0.5f && q.y0 < p.y1 - 0.5f;
      EXPECT_FALSE(overlap) << p.name << " covers " << q.name;
    }
  }
}

// The head turns to -25 at 0.7 s and to 10 at 1.5 s, so the size of the turn decides, not its
// sign. The answer may be off by two frames at 60 a second, about 0.033 s. An animation that does
// not exist gives 0.
TEST(GallerySwing, PicksTheMomentTheHeadTurnsFurthest) {
  const engine::SkeletonData data = engine::ParseSkeletonData(R"({
    "skeleton": {"name": "nod"},
    "bones": [{"name": "root"}, {"name": "head", "parent": "root", "y": 100}],
    "slots": [],
    "animations": {"nod": {"bones": {"head": {"rotate": [
      {"time": 0, "angle": 0}, {"time": 0.7, "angle": -25}, {"time": 1.5, "angle": 10}, {"time": 2, "angle": 0}]}}}}
  })", "nod.json");
  EXPECT_NEAR(WidestHeadSwing(data, "nod"), 0.7f, 2.0f / 60);
  EXPECT_EQ(WidestHeadSwing(data, "missing"), 0);
}

}  // namespace
