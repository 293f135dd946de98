// Poses of the pendulum at known times: bone timelines (linear, Bezier, stepped), loop wrap,
// world matrices under a rotated and scaled parent, attachment and colour timelines, skins.
#include "engine/skeleton/SkeletonPose.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/skeleton/AnimationState.h"
#include "support/Pendulum.h"

namespace engine {
namespace {

constexpr int kRoot = 0, kArm = 1, kBob = 2;
constexpr int kRodSlot = 0, kBobSlot = 1;

class PendulumPose : public ::testing::Test {
 protected:
  // Plays `animation` from its start for `seconds` and builds the pose.
  const SkeletonPose& At(const char* animation, bool loop, float seconds) {
    state.SetAnimation(0, *data.Animation(animation), loop);
    state.Update(seconds);
    SetToSetupPose(pose, data);
    state.Apply(pose);
    UpdateWorldTransforms(pose, data);
    return pose;
  }
  std::string AttachmentOf(int slot) const {
    const int name = pose.slotAttachment[static_cast<std::size_t>(slot)];
    return name < 0 ? "(none)" : data.slots[static_cast<std::size_t>(slot)].attachmentNames[static_cast<std::size_t>(name)];
  }

  const SkeletonData& data = *testing_support::Pendulum();
  AnimationState state{data};
  SkeletonPose pose = [this] {
    SkeletonPose p;
    InitPose(p, data);
    return p;
  }();
};

struct BoneAt {
  const char* animation;
  bool loop;
  float time;
  int bone;
  BonePose expected;
  const char* why;
};

class PendulumBones : public PendulumPose, public ::testing::WithParamInterface<BoneAt> {};

TEST_P(PendulumBones, MatchTheKeys) {
  const BoneAt& c = GetParam();
  const BonePose& b = At(c.animation, c.loop, c.time).bones[static_cast<std::size_t>(c.bone)];
  EXPECT_NEAR(b.rotation, c.expected.rotation, 1e-3) << c.why;
  EXPECT_NEAR(b.x, c.expected.x, 1e-4) << c.why;
  EXPECT_NEAR(b.y, c.expected.y, 1e-4) << c.why;
  EXPECT_NEAR(b.scaleX, c.expected.scaleX, 1e-5) << c.why;
  EXPECT_NEAR(b.scaleY, c.expected.scaleY, 1e-5) << c.why;
}

// Arm setup: y 200, rotation -90, scaleX 1.5. swing adds -30 -> 30 linearly over [0, 1], then
// 30 -> -30 on ease-in-out (0.42, 0, 0.58, 1) over [1, 2]. rest: root translate stepped (0, 0)
// until 0.5, then (10, 20); bob scale from (1, 1) at 0.25 to (2, 0.5) at 1.
const float kEase25 = 0.129162f;  // the ease-in-out curve at x = 0.25
INSTANTIATE_TEST_SUITE_P(
    Times, PendulumBones,
    ::testing::Values(
        BoneAt{"swing", true, 0, kArm, {0, 200, -120, 1.5f, 1}, "first key"},
        BoneAt{"swing", true, 0.25f, kArm, {0, 200, -105, 1.5f, 1}, "linear quarter"},
        BoneAt{"swing", true, 1, kArm, {0, 200, -60, 1.5f, 1}, "on a key"},
        BoneAt{"swing", true, 1.25f, kArm, {0, 200, -60 - 60 * kEase25, 1.5f, 1}, "Bezier, solved for x"},
        BoneAt{"swing", true, 1.5f, kArm, {0, 200, -90, 1.5f, 1}, "Bezier midpoint"},
        BoneAt{"swing", true, 2.25f, kArm, {0, 200, -105, 1.5f, 1}, "loop wrapped"},
        BoneAt{"swing", true, 6.5f, kArm, {0, 200, -90, 1.5f, 1}, "three loops on"},
        BoneAt{"swing", false, 2.5f, kArm, {0, 200, -120, 1.5f, 1}, "single play holds its end"},
        BoneAt{"swing", true, 0.25f, kBob, {100, 0, 0, 1, 1}, "unkeyed bone keeps the setup pose"},
        BoneAt{"rest", false, 0.3f, kRoot, {0, 0, 0, 1, 1}, "stepped holds"},
        BoneAt{"rest", false, 0.5f, kRoot, {10, 20, 0, 1, 1}, "stepped jumps on the next key"},
        BoneAt{"rest", false, 0.9f, kRoot, {10, 20, 0, 1, 1}, "last key holds"},
        BoneAt{"rest", false, 0.1f, kBob, {100, 0, 0, 1, 1}, "before the first key: setup"},
        BoneAt{"rest", false, 0.625f, kBob, {100, 0, 0, 1.5f, 0.75f}, "scale multiplies"}));

TEST_F(PendulumPose, ChildFollowsARotatedAndScaledParent) {
  At("swing", true, 0.5f);  // arm at its setup angle (-90)
  // The arm's x axis points down, stretched 1.5: the bob, 100 along it, sits 150 below y 200.
  const Affine2& bob = pose.world[kBob];
  EXPECT_NEAR(bob.tx, 0, 1e-4);
  EXPECT_NEAR(bob.ty, 50, 1e-4);
  // The stretch is along the arm only: the bob's own y axis maps to world +x unscaled.
  const Vec2 side = bob.Apply({0, 10});
  EXPECT_NEAR(side.x, 10, 1e-4);
  EXPECT_NEAR(side.y, 50, 1e-4);

  At("swing", true, 0.25f);  // arm at -105 degrees
  const float r = -105 * kDegToRad;
  EXPECT_NEAR(pose.world[kBob].tx, 150 * std::cos(r), 1e-3);
  EXPECT_NEAR(pose.world[kBob].ty, 200 + 150 * std::sin(r), 1e-3);
}

TEST_F(PendulumPose, RootMotionMovesEveryBone) {
  At("rest", false, 0.6f);  // root at (10, 20)
  EXPECT_NEAR(pose.world[kBob].tx, 10, 1e-4);
  EXPECT_NEAR(pose.world[kBob].ty, 70, 1e-4);
}

TEST_F(PendulumPose, AttachmentTimelinesSwitchAndHide) {
  At("swing", true, 1.4f);
  EXPECT_EQ(AttachmentOf(kBobSlot), "bob");
  At("swing", true, 1.5f);
  EXPECT_EQ(AttachmentOf(kBobSlot), "bob-lit");
  At("swing", true, 2.1f);
  EXPECT_EQ(AttachmentOf(kBobSlot), "bob") << "the next loop starts from its first key";

  At("rest", false, 0.7f);
  EXPECT_EQ(AttachmentOf(kRodSlot), "rod") << "setup attachment before the first key";
  At("rest", false, 0.75f);
  EXPECT_EQ(AttachmentOf(kRodSlot), "(none)");
  At("swing", true, 0.1f);
  EXPECT_EQ(AttachmentOf(kRodSlot), "rod") << "a new animation starts from the setup pose";
}

TEST_F(PendulumPose, ColourTimelineInterpolates) {
  At("swing", true, 0.5f);  // halfway from ffffffff to ff000080
  const Color c = pose.slotColor[kBobSlot];
  EXPECT_NEAR(c.r, 1, 1e-5);
  EXPECT_NEAR(c.g, 0.5f, 1e-5);
  EXPECT_NEAR(c.b, 0.5f, 1e-5);
  EXPECT_NEAR(c.a, (1 + 128 / 255.0f) / 2, 1e-5);
  At("rest", false, 0.5f);
  EXPECT_EQ(pose.slotColor[kBobSlot], (Color{1, 1, 1, 0xcc / 255.0f})) << "unkeyed: the setup colour";
}

TEST_F(PendulumPose, SkinFallsBackToDefault) {
  const int brass = data.FindSkin("Brass");
  const int bob = data.FindAttachmentName(kBobSlot, "bob");
  const int lit = data.FindAttachmentName(kBobSlot, "bob-lit");
  const int rod = data.FindAttachmentName(kRodSlot, "rod");
  EXPECT_EQ(data.ResolveAttachment(brass, kBobSlot, bob)->image, "skeleton/pendulum/brass-bob.svg");
  EXPECT_EQ(data.ResolveAttachment(brass, kBobSlot, lit)->image, "skeleton/pendulum/bob-lit.svg");
  EXPECT_EQ(data.ResolveAttachment(brass, kRodSlot, rod)->image, "skeleton/pendulum/rod.svg");
  EXPECT_EQ(data.ResolveAttachment(-1, kBobSlot, bob)->image, "skeleton/pendulum/bob.svg");
  EXPECT_EQ(data.ResolveAttachment(brass, kBobSlot, -1), nullptr);
}

}  // namespace
}  // namespace engine
