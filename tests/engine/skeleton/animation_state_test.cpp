// Playback: loops, events exactly once per loop whatever the frame lengths, completions, start and
// end, queued entries, crossfades and the time scale.
#include "engine/skeleton/AnimationState.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Pendulum.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

class Playback : public ::testing::Test {
 protected:
  // Notices so far as "kind:animation[:detail]" texts.
  std::vector<std::string> Drain() {
    // Holds only what came up since the last dispatch, so a test can drop earlier notices by
    // calling this and ignoring the result. Completions carry their running number, as in
    // "complete:swing#2", and events appear as their bare name.
    std::vector<std::string> out;
    state.DispatchNotices([&](const AnimationNotice& n) {
      const std::string name = n.animation->name;
      switch (n.kind) {
        case AnimationNoticeKind::Start: out.push_back("start:" + name); break;
        case AnimationNoticeKind::End: out.push_back("end:" + name); break;
        case AnimationNoticeKind::Complete: out.push_back("complete:" + name + "#" + std::to_string(n.completions)); break;
        case AnimationNoticeKind::Event: out.push_back(n.event->name); break;
      }
    });
    return out;
  }
  const AnimationData& Anim(const char* name) const { return *data.Animation(name); }
  // Goes back to the setup pose first, because Apply writes only what the animations key; anything
  // else would keep its value from the call before.
  float ArmRotation() {
    SetToSetupPose(pose, data);
    state.Apply(pose);
    return pose.bones[1].rotation;
  }

  // Declared before state and pose, which are both built from it: members are initialised in the
  // order of their declaration.
  const SkeletonData& data = *testing_support::Pendulum();
  AnimationState state{data};
  SkeletonPose pose = [this] {
    SkeletonPose p;
    InitPose(p, data);
    return p;
  }();
};

struct Frames {
  const char* name;
  bool loop;
  std::vector<float> steps;
  std::vector<std::string> expected;
};

class PlaybackFrames : public Playback, public ::testing::WithParamInterface<Frames> {};

TEST_P(PlaybackFrames, DeliverEachEventOncePerLoop) {
  const Frames& f = GetParam();
  state.SetAnimation(0, Anim("swing"), f.loop);
  // Drained before any step, as SetAnimation itself already reports the start.
  std::vector<std::string> seen = Drain();
  for (float step : f.steps) {
    // A step may run past the end of a loop. After 1.9 s, a step of 0.7 s reaches 2.6 s: it passes
    // "tock" and the end at 2 s, then "tick" at 0.5 s of the next loop, and reports them in that
    // order.
    state.Update(step);
    for (auto& s : Drain()) seen.push_back(s);
  }
  EXPECT_THAT(seen, ElementsAreArray(f.expected));
}

std::vector<float> Repeat(float step, int count) { return std::vector<float>(static_cast<std::size_t>(count), step); }

// swing: 2 s long, "tick" at 0.5, "tock" at 2 (its very end).
INSTANTIATE_TEST_SUITE_P(
    Cases, PlaybackFrames,
    ::testing::Values(
        Frames{"TenthSteps", true, Repeat(0.1f, 40),
               {"start:swing", "tick", "tock", "complete:swing#1", "tick", "tock", "complete:swing#2"}},
        Frames{"StepsLandOnKeys", true, Repeat(0.5f, 8),
               {"start:swing", "tick", "tock", "complete:swing#1", "tick", "tock", "complete:swing#2"}},
        Frames{"FrameJumpsOverTheEvent", true, {0.4f, 0.2f}, {"start:swing", "tick"}},
        Frames{"FrameCrossesTheLoopEnd", true, {1.9f, 0.7f}, {"start:swing", "tick", "tock", "complete:swing#1", "tick"}},
        Frames{"FrameSpansWholeLoops", true, {5.0f},
               {"start:swing", "tick", "tock", "complete:swing#1", "tick", "tock", "complete:swing#2", "tick"}},
        Frames{"ZeroFramesDeliverNothing", true, {0, 0, 0}, {"start:swing"}},
        Frames{"SinglePlayCompletesOnce", false, {1.0f, 1.5f, 1.0f, 3.0f},
               {"start:swing", "tick", "tock", "complete:swing#1"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Playback, LongStallReportsABoundedNumberOfLoops) {
  state.SetAnimation(0, Anim("swing"), true);
  Drain();
  state.Update(1001);  // 500 loops and a half
  int completes = 0;
  state.DispatchNotices([&](const AnimationNotice& n) { completes += n.kind == AnimationNoticeKind::Complete; });
  // Only the notices are capped; the entry's own counter still shows all 500 loops.
  EXPECT_EQ(completes, AnimationState::kMaxLoopsReported);
  EXPECT_EQ(state.Current(0)->completions, 500);
  // The swing raises the arm by 60 degrees a second from -120 at its start, so it is at -105 after
  // 0.25 s and at -60 after 1 s. The other tests take their angles from the same line.
  EXPECT_NEAR(ArmRotation(), -60, 1e-3);  // one second into the loop
}

TEST_F(Playback, ReplacingEndsTheOldEntryAndStartsTheNew) {
  state.SetAnimation(0, Anim("swing"), true);
  state.Update(0.25f);
  state.SetAnimation(0, Anim("rest"), false);
  // The swing's start is still waiting here because nothing was drained before the replacement. No
  // completion appears, as the loop was cut short.
  EXPECT_THAT(Drain(), ElementsAre("start:swing", "end:swing", "start:rest"));
  EXPECT_EQ(state.Current(0)->animation, &Anim("rest"));
  EXPECT_EQ(state.Current(0)->time, 0);
  EXPECT_FLOAT_EQ(ArmRotation(), -90) << "the replaced animation leaves no trace in the pose";
  state.ClearTrack(0);
  EXPECT_THAT(Drain(), ElementsAre("end:rest"));
  EXPECT_EQ(state.Current(0), nullptr);
}

TEST_F(Playback, RefusesTracksOutOfRange) {
  EXPECT_FALSE(state.SetAnimation(-1, Anim("swing"), true));
  // Tracks count from 0, so kMaxTracks is the first index past the end.
  EXPECT_FALSE(state.SetAnimation(AnimationState::kMaxTracks, Anim("swing"), true));
  EXPECT_THAT(Drain(), IsEmpty());
}

TEST_F(Playback, QueuedEntryTakesOverAtTheEndOfTheLoop) {
  state.SetAnimation(0, Anim("swing"), true);
  state.Update(0.6f);
  state.AddAnimation(0, Anim("rest"), false);
  // Drops the start and the "tick" at 0.5 s, which the update to 0.6 s has already passed.
  Drain();
  state.Update(1.65f);  // swing ends at 2.0; rest then plays 0.25
  EXPECT_THAT(Drain(), ElementsAre("tock", "complete:swing#1", "end:swing", "start:rest"));
  EXPECT_EQ(state.Current(0)->animation, &Anim("rest"));
  EXPECT_NEAR(state.Current(0)->time, 0.25, 1e-6);
}

TEST_F(Playback, QueuedEntryWithDelayCountsFromItsPredecessorsStart) {
  state.SetAnimation(0, Anim("swing"), true);
  state.AddAnimation(0, Anim("rest"), true, 0.75f);
  state.AddAnimation(0, Anim("swing"), false);  // after rest's first loop
  Drain();
  state.Update(0.6f);
  EXPECT_THAT(Drain(), ElementsAre("tick"));
  state.Update(0.3f);  // rest from 0.75, now at 0.15
  // There is no completion of the swing, because the delay lets rest take over at 0.75 s, in the
  // middle of the 2 s loop.
  EXPECT_THAT(Drain(), ElementsAre("end:swing", "start:rest"));
  // The clock now stands at 1.9 s. Rest began at 0.75 s and ends its 1 s loop at 1.75 s, which
  // leaves 0.15 s for the swing that follows.
  state.Update(1.0f);  // rest completes at 1.0 and hands over
  EXPECT_THAT(Drain(), ElementsAre("complete:rest#1", "end:rest", "start:swing"));
  EXPECT_NEAR(state.Current(0)->time, 0.15, 1e-5);
}

TEST_F(Playback, AddingToAnEmptyTrackPlaysAtOnce) {
  // With no predecessor to count from, the delay of 5 has no effect.
  state.AddAnimation(0, Anim("rest"), false, 5);
  EXPECT_THAT(Drain(), ElementsAre("start:rest"));
}

TEST_F(Playback, CrossfadeBlendsFromTheOldPoseToTheNew) {
  state.SetMix(Anim("swing"), Anim("rest"), 1.0f);
  state.SetAnimation(0, Anim("swing"), true);
  state.Update(0.25f);  // arm -105
  state.SetAnimation(0, Anim("rest"), true);
  EXPECT_TRUE(state.IsMixing(0));
  EXPECT_NEAR(ArmRotation(), -105, 1e-3) << "a crossfade starts from the old pose";

  state.Update(0.5f);  // swing at 0.75 would put the arm at -75; rest does not key it
  SetToSetupPose(pose, data);
  state.Apply(pose);
  // Half of the 1 s mix has passed. The old entry keeps playing during it and gives -75, while the
  // new one leaves the arm at its setup angle of -90, so the middle is -82.5.
  EXPECT_NEAR(pose.bones[1].rotation, -90 + 0.5f * 15, 1e-3);
  EXPECT_NEAR(pose.bones[0].x, 0.5f * 10, 1e-4) << "rest's root translate, half in";
  EXPECT_NEAR(pose.bones[0].y, 0.5f * 20, 1e-4);

  state.Update(0.5f);
  EXPECT_FALSE(state.IsMixing(0));
  EXPECT_NEAR(ArmRotation(), -90, 1e-3);
}

TEST_F(Playback, WithoutAMixTheNewPoseShowsAtOnce) {
  state.SetAnimation(0, Anim("swing"), true);
  state.Update(0.25f);
  state.SetAnimation(0, Anim("swing"), true);
  EXPECT_FALSE(state.IsMixing(0));
  // Setting the same animation again restarts it, so the arm is back at the swing's first angle
  // instead of the -105 it had reached.
  EXPECT_NEAR(ArmRotation(), -120, 1e-3);
}

TEST_F(Playback, TimeScaleSpeedsPlayback) {
  state.SetTimeScale(2);
  state.SetAnimation(0, Anim("swing"), true);
  // At double speed 0.125 s count as 0.25 s, which puts the arm at -105.
  state.Update(0.125f);
  EXPECT_NEAR(ArmRotation(), -105, 1e-3);
  state.SetTimeScale(-1);  // no reverse playback
  state.Update(1);
  // A negative scale holds the animation where it is: a full second later the angle is unchanged.
  EXPECT_NEAR(ArmRotation(), -105, 1e-3);
}

TEST_F(Playback, HigherTrackOverridesWhatItKeys) {
  state.SetAnimation(0, Anim("swing"), true);
  state.SetAnimation(1, Anim("rest"), true);
  state.Update(0.6f);
  SetToSetupPose(pose, data);
  state.Apply(pose);
  // At 0.6 s the swing stands at -120 + 36 = -84. Rest on the higher track has no key for the arm,
  // so it must not pull it back to -90.
  EXPECT_NEAR(pose.bones[1].rotation, -90 + 6, 1e-3) << "track 0 still drives the arm";
  EXPECT_NEAR(pose.bones[0].x, 10, 1e-4) << "track 1 moves the root";
}

}  // namespace
}  // namespace engine
