/*
 * Checks how a sequence times, completes, loops and drops the tweens and callbacks put into it,
 * and which items it refuses. The tests build a sequence in one chain, move time on with
 * Frames(count, seconds), then read transforms, counters or a log of names. A child is driven by
 * its sequence once appended, so the tests end or complete it through the sequence's handle.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/tween/TweenFixture.h"

namespace engine::testing {
namespace {

class Sequences : public TweenTest {};

// Append starts at the current end, Join starts together with the item appended before it, and
// InsertCallback takes an absolute time. Both outward moves therefore run from 0 to 0.2 s, "turn"
// is due at 0.2, both moves back run from 0.2 to 0.4, and "early", though added last, runs first
// at 0.1.
TEST_F(Sequences, AppendJoinInsertAndCallbacksKeepTheirTimes) {
  GameObject& a = Make("a");
  GameObject& b = Make("b");
  std::vector<std::string> log;
  auto note = [&](const char* what) { return [&log, what] { log.push_back(what); }; };
  Sequence s = NewSequence(&a)
                   .Append(DOLocalMoveX(a.transform(), -1, 0.2f).SetEase(Ease::Linear).OnComplete(note("a out")))
                   .Join(DOLocalMoveX(b.transform(), 1, 0.2f).SetEase(Ease::Linear))
                   .AppendCallback(note("turn"))
                   .Append(DOLocalMoveX(a.transform(), 0, 0.2f).SetEase(Ease::Linear))
                   .Join(DOLocalMoveX(b.transform(), 0, 0.2f).SetEase(Ease::Linear).OnComplete(note("b back")))
                   .InsertCallback(0.1f, note("early"));
  s.OnComplete(note("done"));
  EXPECT_FLOAT_EQ(s.duration(), 0.4f);
  Frames(10, 0.01f);
  EXPECT_NEAR(a.transform().localPosition().x, -0.5f, 1e-4f);
  EXPECT_NEAR(b.transform().localPosition().x, 0.5f, 1e-4f);
  EXPECT_EQ(log, (std::vector<std::string>{"early"}));
  Frames(20, 0.01f);
  EXPECT_NEAR(a.transform().localPosition().x, -0.5f, 1e-4f);
  // At 0.3 s a has been to -1 and is halfway back. "a out" and "turn" are both due at 0.2, and the
  // child's completion comes before the callback appended after it.
  EXPECT_EQ(log, (std::vector<std::string>{"early", "a out", "turn"}));
  Frames(10, 0.01f);
  EXPECT_EQ(a.transform().localPosition().x, 0.0f);
  EXPECT_EQ(b.transform().localPosition().x, 0.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"early", "a out", "turn", "b back", "done"}));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(Sequences, CompleteRunsEveryRemainingCallbackOnce) {
  GameObject& a = Make();
  int calls = 0, done = 0;
  Sequence s = NewSequence()
                   .Append(DOScale(a.transform(), 2, 0.5f).OnComplete([&] { ++calls; }))
                   .AppendCallback([&] { ++calls; })
                   .AppendInterval(1)
                   .Append(DOScale(a.transform(), 3, 0.5f).OnComplete([&] { ++calls; }));
  s.OnComplete([&] { ++done; });
  Frames(10, 0.01f);
  Tweens::Kill(&a);  // children belong to their sequence: no effect
  s.Complete();
  s.Complete();
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(a.transform().localScale(), Vec3(3, 3, 3));
  // Two more seconds cover the whole length of 0.5 + 1 + 0.5 s, so a callback left pending by
  // Complete would show here.
  Frames(200, 0.01f);
  EXPECT_EQ(calls, 3);
}

TEST_F(Sequences, LoopingSequenceReplaysItsChildren) {
  GameObject& a = Make();
  int beats = 0, loops = 0;
  Sequence s = NewSequence()
                   .Append(DOLocalMoveX(a.transform(), 1, 0.1f).SetEase(Ease::Linear))
                   .AppendCallback([&] { ++beats; })
                   .Append(DOLocalMoveX(a.transform(), 0, 0.1f).SetEase(Ease::Linear));
  s.SetLoops(3).OnStepComplete([&] { ++loops; });
  Frames(25, 0.01f);  // 0.05 s into the second loop
  EXPECT_NEAR(a.transform().localPosition().x, 0.5f, 1e-4f);
  EXPECT_EQ(beats, 1);
  // One loop lasts 0.2 s, so 65 frames in all pass the end of the third loop at 0.6 s.
  Frames(40, 0.01f);
  EXPECT_EQ(beats, 3);
  EXPECT_EQ(loops, 3);
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(a.transform().localPosition().x, 0.0f);
}

TEST_F(Sequences, ChildWhoseTargetDiesDropsOutAndTheRestGoesOn) {
  GameObject& a = Make("a");
  GameObject& b = Make("b");
  int done = 0;
  Sequence s = NewSequence()
                   .Append(DOLocalMoveX(a.transform(), 5, 0.2f))
                   .Join(DOLocalMoveX(b.transform(), 5, 0.2f));
  s.OnComplete([&] { ++done; });
  Frames(5, 0.01f);
  DestroyNow(a);
  Frames(30, 0.01f);
  EXPECT_EQ(b.transform().localPosition().x, 5.0f);
  EXPECT_EQ(done, 1);
}

TEST_F(Sequences, SequenceTargetDeathKillsItAll) {
  GameObject& owner = Make("owner");
  GameObject& a = Make("a");
  int calls = 0;
  // The sequence is bound to owner while its child moves a, which stays alive, so the owner's
  // death alone must end both.
  Sequence s = NewSequence(&owner).Append(DOLocalMoveX(a.transform(), 5, 1)).AppendCallback([&] { ++calls; });
  Frames(5);
  DestroyNow(owner);
  Frames(100);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(TweenManager::Instance().activeCount(), 0u);
}

TEST_F(Sequences, RefusesEndlessAndStartedChildrenAndLateItems) {
  GameObject& a = Make();
  Tween started = DOScale(a.transform(), 3, 1);
  Frames(1);
  // Made after the frame, so it has not begun and its endless loops are the only ground for
  // refusal. The sequence kills it, but leaves the tween already under way running on its own.
  Tween endless = DOScale(a.transform(), 2, 1).SetLoops(-1);
  Sequence s = NewSequence().Append(endless).Append(started);
  EXPECT_FALSE(endless.IsActive());
  EXPECT_TRUE(started.IsActive());
  EXPECT_FLOAT_EQ(s.duration(), 0.0f);
  Sequence late = NewSequence().AppendInterval(1);
  Frames(1);
  late.AppendCallback([] {});
  EXPECT_FLOAT_EQ(late.duration(), 1.0f);
}

}  // namespace
}  // namespace engine::testing
