// What a cat wears, on the real figure sets: drawn over the figure in a fixed order, the crown
// and halo giving way to a hat, and both following the cat when it changes figure set.
#include "game/board/CatAccessories.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/AssetPath.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprites.h"
#include "engine/skeleton/SkeletonJson.h"

namespace {

// Reads the file by its full path because the fixture's figures are built as members, before SetUp
// has added the asset root. The data is parsed once and shared, read-only, by both figures of each
// test.
std::shared_ptr<const engine::SkeletonData> SetII() {
  static const auto data = [] {
    std::ifstream in(std::string(TIDEPOOL_ASSET_DIR) + "/skeleton/cats-b.json", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return std::make_shared<const engine::SkeletonData>(engine::ParseSkeletonData(text.str(), "skeleton/cats-b.json"));
  }();
  return data;
}

// Filled by the draw hook and read by Frame(); it outlives each test, so both SetUp and Frame()
// empty it.
std::vector<engine::DrawItem>& Drawn() {
  static std::vector<engine::DrawItem> items;
  return items;
}

// Puts two figures in one scene and records what is drawn instead of drawing it. Tests dress
// `worn`, call Frame() and compare the names in drawing order; both figures are in each list, so
// the counts cover the two together.
class Dressing : public ::testing::Test {
 protected:
  void SetUp() override {
    Drawn().clear();
    engine::SetSkeletonRenderHooks({[this](std::string_view image, engine::Vec2) -> const engine::Sprite* {
                                      engine::Sprite& s = parts[std::string(image)];
                                      s.size = {1, 1};
                                      return &s;
                                    },
                                    [](const engine::DrawItem& item) { Drawn().push_back(item); }});
    engine::AssetPath::ClearRoots();
    engine::AssetPath::AddRoot(TIDEPOOL_ASSET_DIR);
    crowned.SetSkin("Cat-20");
    other.SetSkin("Cat-25");
    for (engine::SkeletonAnimation* f : {&crowned, &other}) f->SetAnimation(0, "idle-1", true);
  }
  // The first hook holds `this`, so it must go before the fixture does. Sprites and asset roots
  // are global too and would carry over into the next test.
  void TearDown() override {
    engine::SetSkeletonRenderHooks({});
    engine::Sprites::Clear();
    engine::AssetPath::ClearRoots();
  }

  // What one frame draws, as names: a part's picture file, "hat" or "glasses".
  std::vector<std::string> Frame() {
    Drawn().clear();
    scene.Update();
    scene.LateUpdate();
    std::vector<std::string> names;
    for (const engine::DrawItem& item : Drawn()) {
      // Either is null while nothing of that kind is worn, hence the test before each comparison.
      // An item that matches neither an accessory nor a part keeps an empty name.
      const engine::BoneAttachment* h = worn.hat();
      const engine::BoneAttachment* g = worn.glasses();
      std::string name = h && item.sprite == h->sprite ? "hat" : g && item.sprite == g->sprite ? "glasses" : "";
      for (const auto& [image, sprite] : parts)
        if (item.sprite == &sprite) name = image;
      names.push_back(name);
    }
    return names;
  }
  static int Count(const std::vector<std::string>& names, std::string_view what) {
    int n = 0;
    for (const std::string& name : names) n += name.find(what) != std::string::npos ? 1 : 0;
    return n;
  }
  static int Crowns(const std::vector<std::string>& names) { return Count(names, "crown"); }

  // A map, because its elements keep their addresses when others are added; the draw items point
  // at them.
  std::map<std::string, engine::Sprite> parts;
  const std::string hat = "accessories/hat-4", glasses = "accessories/glasses-1";
  // Members are built in this order: the scene before its objects, and the holder and first figure
  // before `worn`, which refers to both.
  engine::Scene scene{"dressing"};
  engine::GameObject& cat = scene.CreateObject("cat");
  engine::SkeletonAnimation& crowned = cat.AddComponent<engine::SkeletonAnimation>(SetII());
  engine::GameObject& second = scene.CreateObject("second");
  engine::SkeletonAnimation& other = second.AddComponent<engine::SkeletonAnimation>(SetII());
  engine::GameObject& holder = scene.CreateObject("holder");  // after both figures: draws over either
  CatAccessories worn{holder, crowned};
};

TEST_F(Dressing, GlassesThenHatOverTheWholeFigure) {
  const std::size_t bare = Frame().size();
  worn.SetGlasses(glasses);
  worn.SetHat(hat);
  const std::vector<std::string> names = Frame();
  ASSERT_GE(names.size(), 3u);
  EXPECT_EQ(names[names.size() - 2], "glasses");
  EXPECT_EQ(names.back(), "hat");
  EXPECT_TRUE(worn.wearsHat());
  EXPECT_TRUE(worn.wearsGlasses());
  // Two accessories come and one crown goes, so the list grows by one.
  EXPECT_EQ(names.size(), bare + 2 - 1) << "Cat-20's crown gives way to the hat";
}

TEST_F(Dressing, AHatHidesTheCrownUntilItComesOff) {
  ASSERT_EQ(Crowns(Frame()), 2) << "Cat-20 and Cat-25 wear crowns";
  worn.SetGlasses(glasses);
  EXPECT_EQ(Crowns(Frame()), 2) << "glasses leave the crown alone";
  worn.SetHat(hat);
  EXPECT_EQ(Crowns(Frame()), 1);
  // The count shows that one crown went; this shows it was the wearer's.
  EXPECT_FALSE(crowned.slotVisible(crowned.data().FindSlot("crown")));
  worn.SetHat("");
  const std::vector<std::string> names = Frame();
  EXPECT_EQ(Crowns(names), 2);
  EXPECT_EQ(names.back(), "glasses");
  EXPECT_FALSE(worn.wearsHat());
}

TEST_F(Dressing, ChangingFigureTakesTheAccessoriesAndGivesTheCrownBack) {
  worn.SetHat(hat);
  // The halo belongs to the second figure, so a hat on the first one leaves it drawn.
  EXPECT_EQ(Count(Frame(), "halo"), 1) << "Cat-25's halo";
  worn.SetFigure(other);
  EXPECT_EQ(Count(Frame(), "halo"), 0) << "Cat-25's halo under the hat";
  // The total is 1 before and after the change, so the two slot checks below tell which figure has
  // its crown back.
  EXPECT_EQ(Crowns(Frame()), 1) << "one crown under the hat, the other figure's back";
  EXPECT_TRUE(crowned.slotVisible(crowned.data().FindSlot("crown")));
  EXPECT_FALSE(other.slotVisible(other.data().FindSlot("crown")));
  // The hat sits on the new figure's hat bone.
  second.transform().SetLocalPosition({5, 0});
  // The figures now stand 5 units apart, so a hat still following the old one would miss by that
  // much. The frame carries the move through to the bones and the drawing.
  Frame();
  const engine::DrawItem& drawn = Drawn()[Drawn().size() - 1];
  ASSERT_EQ(drawn.sprite, worn.hat()->sprite);
  // Maps the picture's own origin into the world, to compare it with the origin of the bone.
  const engine::Vec2 centre = drawn.world.Apply({0, 0});
  const engine::Vec2 bone = other.BoneWorldMatrix("hat")->Apply({0, 0});
  EXPECT_NEAR(centre.x, bone.x, 1e-4);
  EXPECT_NEAR(centre.y, bone.y, 1e-4);
}

TEST_F(Dressing, AccessoriesAreAsSharpAsTheFigureTheyAreOn) {
  crowned.SetPictureScale(0.5f);  // a cat drawn at half size
  worn.SetHat(hat);
  worn.SetGlasses(glasses);
  EXPECT_EQ(worn.hat()->sprite->pixelWidth, 80) << "the 160-pixel hat rasterised at half size";
  EXPECT_EQ(worn.glasses()->sprite->pixelWidth, 76);
  EXPECT_EQ(worn.hat()->sprite->size, (engine::Vec2{1.6f, 1.4f})) << "and still drawn at its own size on the bone";
  // The second figure has no reduced scale, so changing to it must rasterise the hat again at its
  // full 160 pixels.
  worn.SetFigure(other);
  EXPECT_EQ(worn.hat()->sprite->pixelWidth, 160);
}

}  // namespace
