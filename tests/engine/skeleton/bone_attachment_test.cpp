// Pictures worn on a bone: where they sit through poses, mirroring and the object's transform,
// and that they draw right after their figure with its sorting, tint and visibility.
#include "engine/skeleton/BoneAttachment.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "support/Pendulum.h"

namespace engine {
namespace {

// Collect is handed over as a plain function and has no fixture to write into, so the items go to
// one static list that outlives each test; SetUp and Frame empty it.
std::vector<DrawItem>& Submitted() {
  static std::vector<DrawItem> items;
  return items;
}
void Collect(const DrawItem& item) { Submitted().push_back(item); }

class Worn : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    Submitted().clear();
    part.size = {0.4f, 0.4f};
    // A 160 x 140 reference-pixel hat with its pivot in a corner, so that centring is not free.
    hat.size = {1.6f, 1.4f};
    hat.pivot = {0, 1};
    // Every image name gets the same sprite, so the figure's own items are recognised by &part and
    // the hat's by &hat.
    SetSkeletonRenderHooks({[this](std::string_view, Vec2) -> const Sprite* { return &part; }, &Collect});
    figure.SetAnimation(0, "swing", true);
    worn.SetSprite(&hat);
  }
  void TearDown() override {
    // The sprite hook captures this fixture, so it has to be gone before the fixture is destroyed.
    SetSkeletonRenderHooks({});
    Time::Reset();
  }
  void Frame(float seconds) {
    Submitted().clear();
    Time::Advance(seconds);
    scene.Update();
    scene.LateUpdate();
  }
  // Needs at least one submitted item, and is the hat only if an attachment drew last.
  const DrawItem& HatItem() const { return Submitted().back(); }
  // Where the picture's centre and its right edge's midpoint land.
  Vec2 Centre(const DrawItem& item) const { return item.world.Apply({0.8f, -0.7f}); }
  // With the pivot in the upper-left corner the hat spans x 0..1.6 and y -1.4..0, hence the centre
  // at (0.8, -0.7).
  Vec2 RightMiddle(const DrawItem& item) const { return item.world.Apply({1.6f, -0.7f}); }
  Affine2 BobWorld() const { return *figure.BoneWorldMatrix("bob"); }

  Sprite part, hat;
  // Members are built in this order: the scene before its object, and the figure before the
  // attachment that looks for it on the same object.
  Scene scene{"worn"};
  GameObject& object = scene.CreateObject("pendulum");
  SkeletonAnimation& figure = object.AddComponent<SkeletonAnimation>(testing_support::Pendulum());
  BoneAttachment& worn = object.AddComponent<BoneAttachment>("bob");
};

TEST_F(Worn, CentreSitsOnTheBoneTurnedAndScaledWithItThroughThePose) {
  object.transform().SetLocalPosition({3, 4});
  object.transform().SetLocalRotation(30);
  object.transform().SetLocalScale({0.01f, 0.01f, 1});
  worn.offset = {10, 0};
  // The values are steps, not moments: the poses checked are at 0.1, 0.5 and 1.2 seconds of the
  // swing.
  for (float t : {0.1f, 0.4f, 0.7f}) {
    Frame(t);
    const Affine2 bob = BobWorld();
    const Vec2 centre = bob.Apply({10, 0});
    const Vec2 edge = bob.Apply({10 + 80, 0});  // half the picture's 160 reference pixels along the bone
    ASSERT_EQ(Submitted().size(), 3u);
    EXPECT_NEAR(Centre(HatItem()).x, centre.x, 1e-4) << "t " << t;
    EXPECT_NEAR(Centre(HatItem()).y, centre.y, 1e-4) << "t " << t;
    EXPECT_NEAR(RightMiddle(HatItem()).x, edge.x, 1e-4) << "t " << t;
    EXPECT_NEAR(RightMiddle(HatItem()).y, edge.y, 1e-4) << "t " << t;
  }
}

TEST_F(Worn, MirrorsWithTheFigure) {
  Frame(0.25f);
  const Vec2 before = Centre(HatItem());
  figure.SetFlipX(true);
  // A frame of no length submits again without moving the swing, so the mirroring is the only
  // difference.
  Frame(0);
  EXPECT_NEAR(Centre(HatItem()).x, -before.x, 1e-4);
  EXPECT_NEAR(Centre(HatItem()).y, before.y, 1e-4);
  // A mirrored matrix has a negative determinant; the product is positive only when hat and bone
  // agree.
  EXPECT_GT(HatItem().world.Determinant() * BobWorld().Determinant(), 0) << "mirrored like its bone";
}

TEST_F(Worn, DrawsRightAfterItsFigureWithItsSortingAndTint) {
  figure.SetSorting(2, 7);
  figure.SetColor({1, 0.5f, 1, 0.5f});
  worn.color = {0.5f, 1, 1, 1};
  Frame(0.1f);
  ASSERT_EQ(Submitted().size(), 3u);
  EXPECT_EQ(Submitted()[0].sprite, &part);
  EXPECT_EQ(Submitted()[1].sprite, &part);
  EXPECT_EQ(HatItem().sprite, &hat);
  EXPECT_EQ(HatItem().sortingLayer, 2);
  EXPECT_EQ(HatItem().sortingOrder, 7);
  // Tints multiply by channel: 0.5 x 1, 1 x 0.5, 1 x 1 and 1 x 0.5.
  EXPECT_EQ(HatItem().color, (Color{0.5f, 0.5f, 1, 0.5f}));
}

TEST_F(Worn, NothingDrawnWhenHiddenOrWithoutPictureOrBone) {
  figure.SetVisible(false);
  Frame(0.1f);
  EXPECT_TRUE(Submitted().empty()) << "a hidden figure hides what it wears";
  figure.SetVisible(true);
  worn.visible = false;
  Frame(0.1f);
  EXPECT_EQ(Submitted().size(), 2u);
  worn.visible = true;
  worn.SetSprite(nullptr);
  Frame(0.1f);
  EXPECT_EQ(Submitted().size(), 2u);
  // The first attachment still has no sprite, so a count above two could only come from this one.
  BoneAttachment& lost = object.AddComponent<BoneAttachment>("hat");
  lost.SetSprite(&hat);
  Frame(0.1f);
  EXPECT_EQ(Submitted().size(), 2u) << "a figure without that bone shows nothing, and does not crash";
}

TEST_F(Worn, FollowsTheFigureItIsGivenOnAnotherObject) {
  GameObject& other = scene.CreateObject("other");
  other.transform().SetLocalPosition({500, 0});
  SkeletonAnimation& second = other.AddComponent<SkeletonAnimation>(testing_support::Pendulum());
  GameObject& holder = scene.CreateObject("holder");  // later in the scene: draws after both figures
  BoneAttachment& follower = holder.AddComponent<BoneAttachment>("bob", &figure);
  follower.SetSprite(&hat);
  Frame(0.1f);
  EXPECT_NEAR(Centre(HatItem()).x, BobWorld().tx, 1e-4);
  follower.SetFigure(&second);
  // The second figure has no animation and keeps its setup pose, with the bob at x 500; the first
  // one's bob stays near 0, so 400 tells them apart.
  Frame(0.1f);
  EXPECT_NEAR(Centre(HatItem()).x, second.BoneWorldMatrix("bob")->tx, 1e-4);
  EXPECT_GT(Centre(HatItem()).x, 400);
}

}  // namespace
}  // namespace engine
