// The figure component: names, immediate poses, notices, bone queries through the object's
// transform, bounds and the draw items it submits.
#include "engine/skeleton/SkeletonAnimation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "support/Pendulum.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

// Static because Collect has no fixture to reach; it carries over from test to test unless SetUp
// clears it.
std::vector<DrawItem>& Submitted() {
  static std::vector<DrawItem> items;
  return items;
}
void Collect(const DrawItem& item) { Submitted().push_back(item); }

// Plays the pendulum on a real scene and clock. Hooks are absent until a test calls InstallHooks,
// so the tests about poses, notices and bounds run without any drawing.
class Figure : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    Submitted().clear();
  }
  void TearDown() override {
    // The sprite hook captures this fixture, so it must not outlive it.
    SetSkeletonRenderHooks({});
    Time::Reset();
  }
  // Does not clear Submitted: items pile up over several frames, and a test that counts one
  // frame's items has to clear the list first.
  void Frame(float seconds) {
    Time::Advance(seconds);
    scene.Update();
    scene.LateUpdate();
  }
  // Sprites of size 10 x 2 world units with their pivot in the lower-left corner, so the fit from
  // sprite to attachment is neither trivial nor centred.
  void InstallHooks() {
    // Counts the requests for each image and remembers the size of the last one, which lets tests
    // see when the figure asks again and for what size.
    SetSkeletonRenderHooks({[this](std::string_view image, Vec2 size) -> const Sprite* {
                              ++resolves[std::string(image)];
                              requested_size = size;
                              if (image == missing) return nullptr;
                              // Creates the sprite on first request. Map nodes do not move when
                              // others are added, so the returned pointers, and the addresses the
                              // tests compare, stay valid.
                              Sprite& s = sprites[std::string(image)];
                              s.size = {10, 2};
                              s.pivot = {0, 0};
                              return &s;
                            },
                            &Collect});
  }
  // World position of the bob bone's origin, read at the time of the call. The optional is
  // dereferenced unchecked, so the bone must exist.
  Vec2 Bob() const { return figure.BoneWorldMatrix("bob")->Apply({0, 0}); }

  Scene scene{"figures"};
  GameObject& object = scene.CreateObject("pendulum");
  SkeletonAnimation& figure = object.AddComponent<SkeletonAnimation>(testing_support::Pendulum());
  std::map<std::string, Sprite> sprites;
  std::map<std::string, int> resolves;
  std::string missing;
  Vec2 requested_size;
};

TEST_F(Figure, SetAnimationShowsTheNewPoseAtOnce) {
  ASSERT_TRUE(figure.SetAnimation(0, "swing", true));
  Frame(0.25f);
  // At 0.25 s the swing has turned the arm 15 degrees from its setup angle of -90.
  EXPECT_NEAR(figure.pose().bones[1].rotation, -105, 1e-3);
  ASSERT_TRUE(figure.SetAnimation(0, "rest", false));
  // No frame has run: the pose, and what a hat reads from it, already belong to "rest".
  EXPECT_NEAR(figure.pose().bones[1].rotation, -90, 1e-3);
  EXPECT_NEAR(Bob().x, 0, 1e-3);
  // The arm hangs from y 200 and is 100 long, scaled by 1.5: 200 - 150 = 50.
  EXPECT_NEAR(Bob().y, 50, 1e-3);
  EXPECT_EQ(figure.CurrentAnimation(), "rest");
}

TEST_F(Figure, UnknownNamesAreRefusedAndChangeNothing) {
  figure.SetAnimation(0, "swing", true);
  ASSERT_TRUE(figure.SetSkin("Brass"));
  EXPECT_FALSE(figure.SetAnimation(0, "dance", true));
  EXPECT_FALSE(figure.AddAnimation(0, "dance", true));
  // The animation is known here; it is the track number 99 that is refused.
  EXPECT_FALSE(figure.SetAnimation(99, "rest", true));
  EXPECT_FALSE(figure.SetSkin("Copper"));
  EXPECT_FALSE(figure.SetMix("swing", "dance", 1));
  EXPECT_EQ(figure.CurrentAnimation(), "swing");
  EXPECT_EQ(figure.skin(), "Brass");
  // A track with nothing playing gives an empty name.
  EXPECT_EQ(figure.CurrentAnimation(5), "");
}

TEST_F(Figure, DurationsByName) {
  EXPECT_FLOAT_EQ(figure.GetDuration("swing"), 2);
  EXPECT_FLOAT_EQ(figure.GetDuration("rest"), 1);
  // An unknown animation has duration 0, the same answer a caller would get for an empty one.
  EXPECT_FLOAT_EQ(figure.GetDuration("dance"), 0);
}

TEST_F(Figure, PlaysOnGameTimeTimesItsOwnScale) {
  figure.SetAnimation(0, "swing", true);
  figure.SetTimeScale(2);
  Frame(0.125f);
  // 0.125 s of game time at the figure's scale of 2 is 0.25 s of animation.
  EXPECT_NEAR(figure.CurrentEntry()->time, 0.25, 1e-6);
  Time::SetTimeScale(0);  // game paused
  Frame(0.125f);
  EXPECT_NEAR(figure.CurrentEntry()->time, 0.25, 1e-6);
  figure.SetUseUnscaledTime(true);  // interface figures keep moving
  Frame(0.125f);
  // Unscaled time passes over the game's scale of 0 but not the figure's own scale: another 0.125
  // x 2 brings 0.25 to 0.5.
  EXPECT_NEAR(figure.CurrentEntry()->time, 0.5, 1e-6);
}

TEST_F(Figure, ListenersHearEveryNoticeAndMayChangeTheFigure) {
  std::vector<std::string> heard;
  figure.onStart = [&](const AnimationNotice& n) { heard.push_back("start:" + n.animation->name); };
  figure.onEnd = [&](const AnimationNotice& n) { heard.push_back("end:" + n.animation->name); };
  figure.onEvent = [&](const AnimationNotice& n) { heard.push_back(n.event->name); };
  figure.onComplete = [&](const AnimationNotice& n) {
    heard.push_back("complete:" + n.animation->name);
    // Replaces the animation from inside a notice, while the figure is still in its update.
    // Without the name check, the completion of "rest" would start "rest" again, and the single
    // completion expected below would not hold.
    if (n.animation->name == "swing") figure.SetAnimation(0, "rest", false);
  };
  figure.SetAnimation(0, "swing", true);
  Frame(0.25f);
  Frame(0.25f);
  Frame(0.25f);
  Frame(0.25f);
  // One second of the two-second swing has passed, so neither "tock" nor the completion is due
  // yet.
  EXPECT_THAT(heard, ElementsAre("start:swing", "tick"));
  for (int i = 0; i < 4; ++i) Frame(0.25f);  // swing completes on the last of these
  // "end" comes after "complete" because the listener's SetAnimation is what ends the looping
  // swing, and only then does "rest" start.
  EXPECT_THAT(heard, ElementsAre("start:swing", "tick", "tock", "complete:swing", "end:swing", "start:rest"));
  EXPECT_EQ(figure.CurrentAnimation(), "rest");
  EXPECT_NEAR(figure.pose().bones[1].rotation, -90, 1e-3) << "the listener's animation is posed in the same frame";
  for (int i = 0; i < 8; ++i) Frame(0.25f);
  EXPECT_EQ(heard.back(), "complete:rest");
  // "rest" lasts one second and does not loop, so the two seconds just played must report its
  // completion once and not again while it holds its last pose.
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "complete:rest"), 1);
}

TEST_F(Figure, BonesFollowTheObjectTransform) {
  object.transform().SetLocalPosition({300, 400});
  object.transform().SetLocalRotation(90);
  object.transform().SetLocalScale({2, 2, 1});
  // Setup bob at (0, 50) in figure space: doubled to (0, 100), turned to (-100, 0).
  EXPECT_NEAR(Bob().x, 200, 1e-3);
  EXPECT_NEAR(Bob().y, 400, 1e-3);
  // An unknown bone gives an empty optional, not an identity matrix.
  EXPECT_FALSE(figure.BoneWorldMatrix("hat").has_value());
}

TEST_F(Figure, FlipMirrorsAboutTheOrigin) {
  figure.SetAnimation(0, "swing", true);
  Frame(0.25f);  // arm at -105: bob left of the origin
  const Vec2 before = Bob();
  figure.SetFlipX(true);
  const Vec2 after = Bob();
  // 150 is the arm's length of 100 times its scale of 1.5, which puts the bob at about x -38.8.
  EXPECT_NEAR(before.x, 150 * std::cos(-105 * kDegToRad), 1e-3);
  EXPECT_NEAR(after.x, -before.x, 1e-3);
  EXPECT_NEAR(after.y, before.y, 1e-3);
}

TEST_F(Figure, BoundsEncloseEveryPart) {
  // Setup pose: the rod runs from y 200 down to y 50, 8 wide; the bob is 40 across around
  // (0, 50), stretched 1.5 along the arm.
  std::optional<Rect> b = figure.WorldBounds();
  ASSERT_TRUE(b.has_value());
  // Stretched, the bob reaches 30 above and below its centre, so the box starts at y 50 - 30 = 20
  // and ends at the rod's top, 200: height 180. The width of 40 is the bob's, since the rod is
  // only 8 wide.
  EXPECT_NEAR(b->x, -20, 1e-3);
  EXPECT_NEAR(b->y, 20, 1e-3);
  EXPECT_NEAR(b->w, 40, 1e-3);
  EXPECT_NEAR(b->h, 180, 1e-3);
  object.transform().SetLocalPosition({1000, 0});
  // Moving the object shifts the box at the next query, without a frame: -20 + 1000 = 980.
  EXPECT_NEAR(figure.WorldBounds()->x, 980, 1e-3);
}

TEST_F(Figure, DrawsEachPartInSlotOrderWithTintAndSorting) {
  InstallHooks();
  figure.SetColor({0.5f, 1, 1, 0.5f});
  figure.SetSorting(3, 7);
  Frame(0.1f);
  ASSERT_EQ(Submitted().size(), 2u);
  const DrawItem& rod = Submitted()[0];
  const DrawItem& bob = Submitted()[1];
  EXPECT_EQ(rod.sprite, &sprites["skeleton/pendulum/rod.svg"]);
  EXPECT_EQ(bob.sprite, &sprites["skeleton/pendulum/bob.svg"]);
  EXPECT_EQ(rod.sortingLayer, 3);
  EXPECT_EQ(bob.sortingOrder, 7);
  EXPECT_EQ(rod.color, (Color{0.5f, 1, 1, 0.5f}));
  // The slot's alpha 0xcc is 0.8 of full, so half of it leaves 0.4.
  EXPECT_NEAR(bob.color.a, 0.5f * 0xcc / 255.0f, 1e-6) << "tint times slot colour";

  // The sprite's lower-left (its pivot) lands on the rod's lower-left corner, its far corner on
  // the far corner: rod spans x 0..100, y -4..4 on the arm, i.e. world (-4, 200) to (4, 50).
  const Vec2 lowerLeft = rod.world.Apply({0, 0});
  // The arm points straight down: its x runs down the world's y, stretched to 150, and its y of
  // -4..4 becomes the world's x.
  const Vec2 upperRight = rod.world.Apply({10, 2});
  EXPECT_NEAR(lowerLeft.x, -4, 1e-3);
  EXPECT_NEAR(lowerLeft.y, 200, 1e-3);
  EXPECT_NEAR(upperRight.x, 4, 1e-3);
  EXPECT_NEAR(upperRight.y, 50, 1e-3);
}

TEST_F(Figure, ResolvesEachPictureOnceUntilInvalidated) {
  InstallHooks();
  for (int i = 0; i < 5; ++i) Frame(0.1f);
  EXPECT_EQ(resolves["skeleton/pendulum/rod.svg"], 1);
  // The size is the attachment's own; the arm's stretch of 1.5 is not part of it.
  EXPECT_EQ(requested_size, (Vec2{40, 40}));  // the bob, resolved last, at its drawn size
  // Makes the figure drop the pictures it holds, so the next frame asks through the hook again.
  InvalidateSkeletonSprites();
  Frame(0.1f);
  EXPECT_EQ(resolves["skeleton/pendulum/rod.svg"], 2);
}

TEST_F(Figure, PicturesAreAskedForAtThePictureScale) {
  InstallHooks();
  object.transform().SetLocalScale({0.3f, 0.3f, 1});  // the transform alone changes nothing
  Frame(0.1f);
  EXPECT_EQ(requested_size, (Vec2{40, 40}));
  figure.SetPictureScale(0.5f);
  Frame(0.1f);
  // A new picture scale costs one fresh request per picture, taking the count from 1 to 2.
  EXPECT_EQ(resolves["skeleton/pendulum/rod.svg"], 2);
  EXPECT_EQ(requested_size, (Vec2{20, 20})) << "the bob drawn at half size";
  figure.SetPictureScale(0.5f);
  Frame(0.1f);
  EXPECT_EQ(resolves["skeleton/pendulum/rod.svg"], 2) << "the same scale keeps the pictures";
  figure.SetPictureScale(-3);
  // A negative scale is not kept; the figure goes back to 1.
  EXPECT_FLOAT_EQ(figure.pictureScale(), 1);
}

TEST_F(Figure, SkinChangesThePicturesAndFallsBack) {
  InstallHooks();
  figure.SetSkin("Brass");
  Frame(0.1f);
  ASSERT_EQ(Submitted().size(), 2u);
  // "Brass" carries no rod, so that slot falls back to the default skin while the bob gets the
  // brass picture.
  EXPECT_EQ(Submitted()[0].sprite, &sprites["skeleton/pendulum/rod.svg"]);
  EXPECT_EQ(Submitted()[1].sprite, &sprites["skeleton/pendulum/brass-bob.svg"]);
}

TEST_F(Figure, DrawsNothingHiddenTransparentOrUnresolved) {
  InstallHooks();
  figure.SetVisible(false);
  Frame(0.1f);
  EXPECT_TRUE(Submitted().empty());

  figure.SetVisible(true);
  figure.SetColor(Color::White().WithAlpha(0));
  Frame(0.1f);
  EXPECT_TRUE(Submitted().empty());

  figure.SetColor(Color::White());
  missing = "skeleton/pendulum/bob.svg";
  // Without this a bob picture resolved earlier could still be drawn, and the hook would never get
  // to report it missing.
  InvalidateSkeletonSprites();
  Frame(0.1f);
  ASSERT_EQ(Submitted().size(), 1u);
  EXPECT_EQ(Submitted()[0].sprite, &sprites["skeleton/pendulum/rod.svg"]);

  Submitted().clear();
  figure.SetAnimation(0, "rest", false);
  // Brings "rest" to 0.75 s. The list is cleared afterwards because the rod was drawn on the way;
  // the bob is still unresolved, so once the rod is hidden nothing remains.
  for (int i = 0; i < 3; ++i) Frame(0.25f);
  Submitted().clear();
  Frame(0.25f);  // rest hides the rod from 0.75
  EXPECT_TRUE(Submitted().empty());
}

TEST_F(Figure, AHiddenSlotStaysHiddenThroughAnimationsUntilShown) {
  InstallHooks();
  ASSERT_TRUE(figure.SetSlotVisible("bob", false));
  EXPECT_FALSE(figure.slotVisible(figure.data().FindSlot("bob")));
  figure.SetAnimation(0, "swing", true);
  // Runs past the key at 1.5 s, which gives the slot a new attachment; the hiding has to win over
  // it.
  Frame(1.6f);  // swing keys the bob's attachment at 1.5
  ASSERT_EQ(Submitted().size(), 1u);
  EXPECT_EQ(Submitted()[0].sprite, &sprites["skeleton/pendulum/rod.svg"]);
  // -1 means no attachment: hiding changes the pose itself, not just what is drawn.
  EXPECT_EQ(figure.pose().slotAttachment[1], -1) << "bounds and interface figures see it hidden too";

  ASSERT_TRUE(figure.SetSlotVisible("bob", true));
  Submitted().clear();
  // Draws once more without moving the animation, so the bob returns in the state of 1.6 s.
  Frame(0);
  ASSERT_EQ(Submitted().size(), 2u);
  EXPECT_EQ(Submitted()[1].sprite, &sprites["skeleton/pendulum/bob-lit.svg"]) << "shown again with what the animation gives it";
  EXPECT_FALSE(figure.SetSlotVisible("crown", false));
}

TEST_F(Figure, WithoutHooksItAnimatesButDrawsNothing) {
  figure.SetAnimation(0, "swing", true);
  Frame(0.25f);
  EXPECT_TRUE(Submitted().empty());
  EXPECT_NEAR(figure.pose().bones[1].rotation, -105, 1e-3);
}

TEST_F(Figure, ManyFiguresShareOneData) {
  GameObject& other = scene.CreateObject("second");
  // The two components share one SkeletonData, but each has its own playback and pose, so
  // different animations do not disturb each other.
  SkeletonAnimation& second = other.AddComponent<SkeletonAnimation>(figure.sharedData());
  figure.SetAnimation(0, "swing", true);
  second.SetAnimation(0, "rest", true);
  Frame(0.25f);
  EXPECT_EQ(&figure.data(), &second.data());
  EXPECT_NEAR(figure.pose().bones[1].rotation, -105, 1e-3);
  EXPECT_NEAR(second.pose().bones[1].rotation, -90, 1e-3);
}

// Nobody reads a figure's pose for frames on end (a run that draws nothing): read then, it is the
// pose a figure read every frame has, through a crossfade, a queued animation and a hidden slot.
TEST_F(Figure, APoseReadLateIsThePoseReadEveryFrame) {
  GameObject& other = scene.CreateObject("watched");
  SkeletonAnimation& watched = other.AddComponent<SkeletonAnimation>(figure.sharedData());
  for (SkeletonAnimation* f : {&figure, &watched}) {
    ASSERT_TRUE(f->SetMix("swing", "rest", 0.5f));
    f->SetAnimation(0, "swing", true);
  }
  // Reads both poses, so for the figure that is otherwise left alone each call ends a stretch of
  // unread frames. Both objects stand at the origin, which makes their bone positions comparable.
  const auto same = [&](const char* when) {
    const SkeletonPose& a = figure.pose();
    const SkeletonPose& b = watched.pose();
    for (std::size_t i = 0; i < a.bones.size(); ++i) EXPECT_FLOAT_EQ(a.bones[i].rotation, b.bones[i].rotation) << when << " bone " << i;
    EXPECT_EQ(a.slotAttachment, b.slotAttachment) << when;
    EXPECT_NEAR(figure.BoneWorldMatrix("bob")->tx, watched.BoneWorldMatrix("bob")->tx, 1e-4) << when;
  };
  // Only the watched figure is read after each frame; the other has to catch up on all n frames at
  // its next read.
  const auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      Frame(0.05f);
      (void)watched.pose();
    }
  };
  frames(7);
  same("swinging");
  for (SkeletonAnimation* f : {&figure, &watched}) f->SetAnimation(0, "rest", false);
  // 0.2 s into a mix of 0.5 s, so both animations still contribute to the pose.
  frames(4);
  same("halfway through the crossfade");
  for (SkeletonAnimation* f : {&figure, &watched}) {
    f->AddAnimation(0, "swing", true, 0.1f);
    f->SetSlotVisible("bob", false);
  }
  // 1.5 s in steps of 0.05, enough for the one-second "rest" to run out and the queued swing to
  // take over.
  frames(30);
  same("queued swing with the bob hidden");
  // Shown again between frames: the next read sees it at once.
  const int bob = figure.data().FindSlot("bob");
  ASSERT_EQ(figure.pose().slotAttachment[static_cast<std::size_t>(bob)], -1);
  figure.SetSlotVisible("bob", true);
  // No frame runs between the change and this read, so SetSlotVisible itself must make an already
  // computed pose stale.
  EXPECT_NE(figure.pose().slotAttachment[static_cast<std::size_t>(bob)], -1);
}

}  // namespace
}  // namespace engine
