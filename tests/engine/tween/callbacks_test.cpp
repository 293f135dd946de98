/*
 * Checks what a callback may do to the tweens while TweenManager is in the middle of an update:
 * finish, start, kill or replace them, clear the manager, or call Update again. Each test starts
 * tweens on a node or on a plain float, steps them with Frames, and reads counters that its
 * lambdas capture by reference.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/tween/TweenFixture.h"

namespace engine::testing {
namespace {

class Callbacks : public TweenTest {};

TEST_F(Callbacks, OnCompleteMayFinishTheNodeAndStartTheNextMotion) {
  // The board's pattern: every motion first finishes whatever still runs on its node.
  GameObject& node = Make();
  Tween next;
  int scaleDone = 0;
  DOScale(node.transform(), 2, 1.0f).OnComplete([&] { ++scaleDone; });
  DOMove(node.transform(), {1, 0, 0}, 0.1f).OnComplete([&] {
    Tweens::CompleteAll(node);
    next = DOMove(node.transform(), {2, 0, 0}, 0.1f);
  });
  Frames(10, 0.01f);
  // Only 0.1 s of the one-second scale has run, so its callback and its final size of 2 can only
  // come from CompleteAll.
  EXPECT_EQ(scaleDone, 1);
  EXPECT_EQ(node.transform().localScale(), Vec3(2, 2, 2));
  ASSERT_TRUE(next.IsActive());
  EXPECT_EQ(node.transform().position(), Vec3(1, 0, 0)) << "the new motion starts on the next update";
  Frames(10, 0.01f);
  EXPECT_EQ(node.transform().position(), Vec3(2, 0, 0));
}

TEST_F(Callbacks, ChainedCompletionsRunInOrder) {
  GameObject& a = Make("a");
  std::vector<int> order;
  DOLocalMoveX(a.transform(), -1, 0.2f).OnComplete([&] {
    order.push_back(1);
    DOLocalMoveX(a.transform(), 0, 0.2f).OnComplete([&] { order.push_back(2); });
  });
  Frames(45, 0.01f);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  EXPECT_EQ(a.transform().localPosition().x, 0.0f);
}

TEST_F(Callbacks, ATweenMayKillItselfOrOthersFromItsCallbacks) {
  float a = 0, b = 0;
  int updates = 0;
  Tween other = To(nullptr, [&] { return b; }, [&](float v) { b = v; }, 1.0f, 1);
  Tween self;
  // The handle is declared first and assigned here, so the lambda can capture it by reference and
  // find the running tween in it when called.
  self = To(nullptr, [&] { return a; }, [&](float v) { a = v; }, 1.0f, 1).OnUpdate([&] {
    if (++updates == 3) {
      self.Kill();
      other.Kill(true);
    }
  });
  Frames(10);
  EXPECT_EQ(updates, 3);
  EXPECT_FALSE(self.IsActive());
  // Kill(true) jumps to the end value before ending the tween; three frames of 1/60 s alone would
  // leave b far below 1.
  EXPECT_EQ(b, 1.0f);
}

TEST_F(Callbacks, ACallbackMayReplaceItself) {
  float a = 0;
  int first = 0, second = 0;
  Tween t;
  t = To(nullptr, [&] { return a; }, [&](float v) { a = v; }, 1.0f, 1).OnUpdate([&] {
    ++first;
    t.OnUpdate([&] { ++second; });
  });
  Frames(5);
  EXPECT_EQ(first, 1);
  // The replacement takes over from the next update: one call to the first and four to the second
  // make up the five frames.
  EXPECT_EQ(second, 4);
}

TEST_F(Callbacks, ClearFromInsideACallbackIsSafe) {
  GameObject& node = Make();
  int laps = 0;
  for (int i = 0; i < 5; ++i) DOScale(node.transform(), 2, 1.0f);
  DOLocalPath(node.transform(), std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, 0.05f).SetLoops(-1).OnStepComplete([&] {
    ++laps;
    TweenManager::Instance().Clear();
  });
  Frames(30);
  // A 0.05 s lap ends about every third frame, so without the Clear thirty frames would count
  // around ten laps.
  EXPECT_EQ(laps, 1);
  EXPECT_EQ(TweenManager::Instance().activeCount(), 0u);
}

TEST_F(Callbacks, ManyTweensCreatedInsideAnUpdateGrowThePoolSafely) {
  GameObject& node = Make();
  std::vector<Tween> made;
  int finished = 0;
  DelayedCall(&node, 0.01f, [&] {
    for (int i = 0; i < 2000; ++i) made.push_back(DOLocalMoveX(node.transform(), static_cast<float>(i), 0.05f).OnComplete([&] { ++finished; }));
  });
  Frames(10, 0.01f);
  EXPECT_EQ(finished, 2000);
  EXPECT_EQ(node.transform().localPosition().x, 1999.0f) << "later tweens win on a shared value";
}

TEST_F(Callbacks, UpdateFromInsideACallbackIsIgnored) {
  int depth = 0, calls = 0;
  To(nullptr, [] { return 0.0f; }, [](float) {}, 1.0f, 1).OnUpdate([&] {
    ++calls;
    ++depth;
    // The depth test stops endless recursion should the inner Update run. In that case the
    // callback would be entered again and calls would pass 2.
    if (depth == 1) TweenManager::Instance().Update(1, 1);
    --depth;
  });
  Frames(2);
  EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace engine::testing
