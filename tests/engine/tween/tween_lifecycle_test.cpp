/*
 * Follows single tweens from creation to their end: delay, loops, pause, time scale, completion,
 * killing, and the death of the target. Each test creates tweens through the DO shortcuts, To or
 * DelayedCall, advances them with Frames or TweenManager::Update, and compares values and callback
 * counts at chosen times. Landing on an end value is mostly checked with exact equality, points on
 * the way with a tolerance. Lambdas capture test locals by reference, so those locals must outlive
 * the frames that drive the tween.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/tween/TweenFixture.h"

namespace engine::testing {
namespace {

class Lifecycle : public TweenTest {};

// A bare component with one value to tween. It can serve as a tween's target, and can be destroyed
// apart from the node that carries it.
struct Probe : Component {
  float value = 0;
};

TEST_F(Lifecycle, MoveLandsExactlyOnItsEndAfterItsDuration) {
  GameObject& node = Make();
  node.transform().SetPosition({1, 2, 0});
  int done = 0;
  Tween t = DOMove(node.transform(), {4, -1, 0}, 0.3f).SetEase(Ease::OutBack).OnComplete([&] { ++done; });
  // The duration is 30 frames of 0.01 s. One frame short, the tween must still be playing; the
  // 30th frame must put it on the exact end, although OutBack overshoots on the way.
  Frames(29, 0.01f);
  EXPECT_NE(node.transform().position(), Vec3(4, -1, 0));
  EXPECT_TRUE(t.IsPlaying());
  Frames(1, 0.01f);
  EXPECT_EQ(node.transform().position(), Vec3(4, -1, 0));
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(t.IsActive());
  Frames(10, 0.01f);
  EXPECT_EQ(done, 1);
}

TEST_F(Lifecycle, DelayHoldsTheStartAndReadsTheStartValueAfterIt) {
  GameObject& node = Make();
  Tween t = DOLocalMoveX(node.transform(), 10, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
  Frames(49, 0.01f);
  EXPECT_EQ(node.transform().localPosition().x, 0.0f);
  node.transform().SetLocalPosition({4, 7, 0});  // moved by someone else during the delay
  // 49 + 51 frames make 1.0 s, of which 0.5 s was delay, so the move is half done. Its start is
  // the 4 set during the delay, not the 0 from creation: 4 + 6 * 0.5 = 7.
  Frames(51, 0.01f);
  EXPECT_NEAR(node.transform().localPosition().x, 4.0f + 6.0f * 0.5f, 1e-3f);
  EXPECT_EQ(node.transform().localPosition().y, 7.0f) << "a one-axis move leaves the others alone";
  Frames(50, 0.01f);
  EXPECT_EQ(node.transform().localPosition().x, 10.0f);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(Lifecycle, LoopsRunTheirCallbacksPerLoopAndOnce) {
  struct Case {
    int loops;
    LoopType type;
    // The value runs from 1 to 5. An even number of yoyo loops finishes on the way back, at 1; an
    // odd number, or Restart, finishes at 5.
    float endValue;
  } cases[] = {{3, LoopType::Restart, 5}, {2, LoopType::Yoyo, 1}, {3, LoopType::Yoyo, 5}};
  for (const Case& c : cases) {
    float value = 1;
    int steps = 0, done = 0;
    To(nullptr, [&] { return value; }, [&](float v) { value = v; }, 5.0f, 0.5f)
                  .SetLoops(c.loops, c.type)
                  .OnStepComplete([&] { ++steps; })
                  .OnComplete([&] { ++done; EXPECT_EQ(steps, c.loops) << "steps come first"; });
    // A loop takes 50 frames, so three loops stop here at frame 149, with two steps counted and
    // the last still due. The next frame must bring both the final step and the completion, while
    // this iteration's captured locals still exist.
    Frames(50 * c.loops - 1, 0.01f);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(steps, c.loops - 1);
    Frames(1, 0.01f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(value, c.endValue) << c.loops;
  }
}

TEST_F(Lifecycle, YoyoRunsBackOnOddLoops) {
  float value = 0;
  To(nullptr, [&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
  // At 1.25 s the second loop is a quarter of the way back, giving 1 - 0.25. At 2.25 s the third
  // loop runs forwards again and gives 0.25.
  Frames(125, 0.01f);
  EXPECT_NEAR(value, 0.75f, 1e-4f);
  Frames(100, 0.01f);
  EXPECT_NEAR(value, 0.25f, 1e-4f);
}

TEST_F(Lifecycle, CompleteRunsOnCompleteOnceAndLandsOnTheEnd) {
  GameObject& node = Make();
  int done = 0, updates = 0;
  // The long delay makes Complete act on a tween that has not started moving, and it must still
  // reach the end value. The second Complete and the Kill(true) then find a finished tween.
  // OnUpdate is expected once in all, over the waiting frames and the completion together.
  Tween t = DOScale(node.transform(), 2.0f, 1.0f).SetDelay(5).OnComplete([&] { ++done; }).OnUpdate([&] { ++updates; });
  Frames(3);
  t.Complete();
  t.Complete();
  t.Kill(true);
  EXPECT_EQ(node.transform().localScale(), Vec3(2, 2, 2));
  EXPECT_EQ(done, 1);
  EXPECT_EQ(updates, 1);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(Lifecycle, KillStopsWhereItIsWithoutCallbacks) {
  GameObject& node = Make();
  int done = 0;
  Tween t = DOLocalMoveY(node.transform(), 3, 1.0f).OnComplete([&] { ++done; });
  Frames(30);
  const Vec3 at = node.transform().localPosition();
  t.Kill();
  Frames(60);
  EXPECT_EQ(node.transform().localPosition(), at);
  EXPECT_EQ(done, 0);
  EXPECT_FALSE(t.IsActive());
}

// A tween with -1 loops has no end to land on. Complete, Kill(true) and Tweens::Complete therefore
// just end it without OnComplete, though Tweens::Complete still counts it in its result.
TEST_F(Lifecycle, EndlessTweensAreNeverCompleted) {
  GameObject& node = Make();
  int done = 0;
  auto endless = [&] { return DOLocalRotate(node.transform(), 360, 1.0f).SetLoops(-1).OnComplete([&] { ++done; }); };
  Tween a = endless();
  Frames(10);
  a.Complete();
  EXPECT_FALSE(a.IsActive());
  Tween b = endless();
  b.Kill(true);
  EXPECT_FALSE(b.IsActive());
  Tween c = endless();
  EXPECT_EQ(Tweens::Complete(node.transform()), 1);
  EXPECT_FALSE(c.IsActive());
  Frames(200);
  EXPECT_EQ(done, 0);
}

TEST_F(Lifecycle, KillByTargetReachesOnlyThatTargetAndProperty) {
  GameObject& a = Make("a");
  GameObject& b = Make("b");
  Tween scaleA = DOScale(a.transform(), 2, 1);
  Tween moveA = DOMove(a.transform(), {1, 1, 0}, 1);
  Tween scaleB = DOScale(b.transform(), 2, 1);
  // The returned number is how many tweens were reached: the scale of a only, not its move nor the
  // scale of b.
  EXPECT_EQ(Tweens::Kill(a.transform(), TweenProperty::Scale), 1);
  EXPECT_FALSE(scaleA.IsActive());
  EXPECT_TRUE(moveA.IsActive());
  EXPECT_TRUE(scaleB.IsActive());
  int done = 0;
  moveA.OnComplete([&] { ++done; });
  // Kill with true completes first, so the remaining move jumps to its end and runs its callback.
  EXPECT_EQ(Tweens::Kill(&a, true), 1);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(a.transform().position(), Vec3(1, 1, 0));
  EXPECT_TRUE(scaleB.IsActive());
  EXPECT_FALSE(Tweens::IsTweening(a.transform()));
  EXPECT_TRUE(Tweens::IsTweening(b.transform(), TweenProperty::Scale));
}

TEST_F(Lifecycle, CompleteAllFinishesEveryMotionOfTheNodeButNotItsChildren) {
  GameObject& node = Make("node");
  GameObject& child = GameObject::Create("child", &node.transform());
  Probe& probe = node.AddComponent<Probe>();
  std::vector<std::string> order;
  DOScale(node.transform(), 3, 1).OnComplete([&] { order.push_back("scale"); });
  To(&probe, [&] { return probe.value; }, [&](float v) { probe.value = v; }, 9.0f, 1).OnComplete([&] { order.push_back("value"); });
  Tween spin = DOLocalRotate(node.transform(), 90, 1).SetLoops(-1).OnComplete([&] { order.push_back("spin"); });
  Tween childMove = DOLocalMove(child.transform(), {1, 0, 0}, 1);
  Frames(5);
  // Counts the scale, the component's value and the endless spin. The spin is ended without its
  // callback, so it is missing from the order below.
  EXPECT_EQ(Tweens::CompleteAll(node), 3);
  EXPECT_EQ(node.transform().localScale(), Vec3(3, 3, 3));
  EXPECT_EQ(probe.value, 9.0f);
  EXPECT_EQ(order, (std::vector<std::string>{"scale", "value"}));
  EXPECT_FALSE(spin.IsActive());
  EXPECT_TRUE(childMove.IsActive());
}

TEST_F(Lifecycle, DestroyedTargetEndsItsTweensSilently) {
  GameObject& node = Make();
  Probe& probe = node.AddComponent<Probe>();
  int calls = 0;
  Tween move = DOMove(node.transform(), {5, 0, 0}, 1).OnComplete([&] { ++calls; }).OnUpdate([&] { ++calls; });
  Tween value = To(&probe, [&] { return probe.value; }, [&](float v) { probe.value = v; }, 1.0f, 1).OnComplete([&] { ++calls; });
  // Loops for ever, so only the death of the node can end it within this test.
  Tween path = DOLocalPath(node.transform(), std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, 1).SetLoops(-1);
  Frames(10);
  // OnUpdate has been counting during the first frames; from here on, any call would come from a
  // tween whose target is gone. The value tween's lambdas also refer to the probe, so running them
  // after its destruction would touch a dead object.
  calls = 0;
  DestroyNow(node);
  Frames(100);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(value.IsActive());
  EXPECT_FALSE(path.IsActive());
  EXPECT_EQ(TweenManager::Instance().activeCount(), 0u);
  // Commands on the dead handles are harmless.
  move.Complete();
  path.GotoWaypoint(1);
  value.DOTimeScale(2, 1);
}

TEST_F(Lifecycle, DestroyedComponentEndsOnlyItsOwnTweens) {
  GameObject& node = Make();
  Probe& probe = node.AddComponent<Probe>();
  Tween value = To(&probe, [&] { return probe.value; }, [&](float v) { probe.value = v; }, 1.0f, 1);
  Tween move = DOMove(node.transform(), {5, 0, 0}, 1);
  probe.Destroy();
  // Pending destruction is carried out at the end of the frame, so this must come before the
  // update that is expected to drop the value tween.
  SceneManager::Instance().EndOfFrame();
  Frames(1);
  EXPECT_FALSE(value.IsActive());
  EXPECT_TRUE(move.IsActive());
}

TEST_F(Lifecycle, OwnTimeScaleAndUnscaledTime) {
  float a = 0, b = 0, c = 0;
  To(nullptr, [&] { return a; }, [&](float v) { a = v; }, 1.0f, 1).SetEase(Ease::Linear).SetTimeScale(2);
  To(nullptr, [&] { return b; }, [&](float v) { b = v; }, 1.0f, 1).SetEase(Ease::Linear);
  To(nullptr, [&] { return c; }, [&](float v) { c = v; }, 1.0f, 1).SetEase(Ease::Linear).SetUnscaledTime();
  // Game time frozen (time scale 0), real time running.
  for (int i = 0; i < 20; ++i) TweenManager::Instance().Update(0, 0.01f);
  EXPECT_EQ(a, 0.0f);
  EXPECT_EQ(b, 0.0f);
  EXPECT_NEAR(c, 0.2f, 1e-5f);
  // Now both clocks run for 0.2 s: a gains 0.2 * 2, b gains 0.2, and c adds 0.2 to what it had
  // while game time stood still.
  for (int i = 0; i < 20; ++i) TweenManager::Instance().Update(0.01f, 0.01f);
  EXPECT_NEAR(a, 0.4f, 1e-5f);
  EXPECT_NEAR(b, 0.2f, 1e-5f);
  EXPECT_NEAR(c, 0.4f, 1e-5f);
}

TEST_F(Lifecycle, TimeScaleChangedMidRun) {
  float v = 0;
  Tween t = To(nullptr, [&] { return v; }, [&](float x) { v = x; }, 1.0f, 1).SetEase(Ease::Linear);
  Frames(50, 0.01f);
  t.SetTimeScale(0.5f);
  Frames(50, 0.01f);
  // Half a second at full speed gives 0.5, and half a second at half speed adds 0.25. The new
  // scale applies from now on and does not rescale the time already run.
  EXPECT_NEAR(v, 0.75f, 1e-4f);
  t.SetTimeScale(0);
  Frames(50, 0.01f);
  EXPECT_NEAR(v, 0.75f, 1e-4f);
  EXPECT_TRUE(t.IsPlaying()) << "a stopped clock is not a pause";
}

TEST_F(Lifecycle, PauseAndPlay) {
  float v = 0;
  Tween t = To(nullptr, [&] { return v; }, [&](float x) { v = x; }, 1.0f, 1).SetEase(Ease::Linear);
  Frames(30, 0.01f);
  t.Pause();
  EXPECT_FALSE(t.IsPlaying());
  EXPECT_TRUE(t.IsActive());
  Frames(30, 0.01f);
  EXPECT_NEAR(v, 0.3f, 1e-4f);
  t.Play();
  Frames(30, 0.01f);
  // The 30 paused frames add nothing: 0.3 s before the pause and 0.3 s after it.
  EXPECT_NEAR(v, 0.6f, 1e-4f);
}

TEST_F(Lifecycle, ValueTweensForVectorsAndColours) {
  Vec3 vec{1, 1, 1};
  Color colour = Color::White();
  To(nullptr, [&] { return vec; }, [&](Vec3 x) { vec = x; }, Vec3{3, -1, 5}, 0.5f);
  To(nullptr, [&] { return colour; }, [&](Color x) { colour = x; }, Color::Clear(), 0.5f).SetEase(Ease::Linear);
  Frames(25, 0.01f);
  EXPECT_NEAR(colour.a, 0.5f, 1e-4f);
  Frames(25, 0.01f);
  EXPECT_EQ(vec, Vec3(3, -1, 5));
  EXPECT_EQ(colour, Color::Clear());
}

TEST_F(Lifecycle, DelayedCallRunsOnceAfterItsTime) {
  int calls = 0;
  DelayedCall(nullptr, 0.2f, [&] { ++calls; });
  Frames(19, 0.01f);
  EXPECT_EQ(calls, 0);
  // The call is due at the 20th frame; the four frames beyond it show that it does not repeat.
  Frames(5, 0.01f);
  EXPECT_EQ(calls, 1);
}

TEST_F(Lifecycle, OldHandlesDoNotReachTheTweenThatReusesTheirSlot) {
  GameObject& node = Make();
  Tween old = DOScale(node.transform(), 2, 0.1f);
  Frames(20);
  ASSERT_FALSE(old.IsActive());
  Tween fresh = DOScale(node.transform(), 3, 1.0f);
  // A handle to an ended tween must not act on a later one, even if both use the same slot.
  // Neither the kill nor the time scale sent through old may change fresh.
  old.Kill();
  old.SetTimeScale(10);
  EXPECT_TRUE(fresh.IsActive());
  EXPECT_FLOAT_EQ(fresh.timeScale(), 1.0f);
  EXPECT_FALSE(old == fresh);
}

TEST_F(Lifecycle, ZeroDurationCompletesOnItsFirstUpdate) {
  GameObject& node = Make();
  int done = 0;
  // The callback is attached after creation and still runs, because completion waits for the first
  // update.
  DOScale(node.transform(), 4, 0).OnComplete([&] { ++done; });
  Frames(1);
  EXPECT_EQ(node.transform().localScale(), Vec3(4, 4, 4));
  EXPECT_EQ(done, 1);
}

TEST_F(Lifecycle, GotoPlacesWithoutCallbacks) {
  float v = 0;
  int steps = 0;
  Tween t = To(nullptr, [&] { return v; }, [&](float x) { v = x; }, 10.0f, 1).SetEase(Ease::Linear).SetLoops(3).OnStepComplete([&] { ++steps; });
  // 1.25 s is one whole loop plus a quarter, so the value is 10 * 0.25 and one loop counts as
  // completed, yet the loop end that was skipped over runs no step callback. Passing false leaves
  // the tween paused, which is why the later frames change nothing.
  t.Goto(1.25f, false);
  EXPECT_NEAR(v, 2.5f, 1e-4f);
  EXPECT_EQ(t.completedLoops(), 1);
  EXPECT_EQ(steps, 0);
  EXPECT_FALSE(t.IsPlaying());
  Frames(10, 0.01f);
  EXPECT_NEAR(v, 2.5f, 1e-4f);
}

}  // namespace
}  // namespace engine::testing
