/*
 * Steps coroutine routines through frames of chosen length and checks when they resume, when they
 * end and what stops them. The routines leave their traces in an Owner component, as ticks or log
 * entries, which the tests compare after Frames has advanced Time and updated the Scheduler. Both
 * are shared by the whole process, so the fixture resets them before and after each test.
 * StartRoutine runs a routine up to its first wait, so a ticker on an active object has counted
 * one before any frame passes.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/routine/Scheduler.h"

namespace engine {
namespace {

struct Owner : Component {
  std::vector<std::string> log;
  int ticks = 0;
};

class Routines : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetQuiet(true);
    Scheduler::Instance().Clear();
    Time::Reset();
  }
  void TearDown() override {
    // The routines keep references to their owners, so they are cleared before the owners are
    // unloaded.
    Scheduler::Instance().Clear();
    SceneManager::Instance().UnloadAll();
    Time::Reset();
  }
  // One engine frame as far as routines are concerned.
  static void Frames(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) {
      // The clock moves first, so a wait that ends within this step is over in this same frame and
      // not one later.
      Time::Advance(dt);
      Scheduler::Instance().Update();
    }
  }
  Owner& MakeOwner(const char* name = "owner") { return GameObject::Create(name).AddComponent<Owner>(); }
};

Routine Ticker(Owner& o, float every) {
  for (;;) {
    ++o.ticks;
    co_await WaitForSeconds{every};
  }
}

Routine RealTicker(Owner& o, float every) {
  for (;;) {
    ++o.ticks;
    co_await WaitForSecondsRealtime{every};
  }
}

TEST_F(Routines, RunsAtOnceUpToItsFirstWaitThenOnTime) {
  Owner& o = MakeOwner();
  RoutineHandle h = StartRoutine(o, Ticker(o, 1.0f));
  EXPECT_EQ(o.ticks, 1) << "the first step runs inside Start";
  EXPECT_TRUE(h.IsRunning());
  // Nine steps make 0.9 s, short of the 1 s wait, and the tenth completes it. Thirty more steps
  // are 3 s, which brings the count from 2 to 5.
  Frames(9);
  EXPECT_EQ(o.ticks, 1);
  Frames(1);
  EXPECT_EQ(o.ticks, 2);
  Frames(30);
  EXPECT_EQ(o.ticks, 5);
}

TEST_F(Routines, GameTimeWaitsFreezeAtTimeScaleZeroRealTimeWaitsDoNot) {
  Owner& o = MakeOwner("game");
  Owner& r = MakeOwner("real");
  StartRoutine(o, Ticker(o, 1.0f));
  StartRoutine(r, RealTicker(r, 1.0f));
  Time::SetTimeScale(0);
  // Three seconds of real time pass but no game time: the real-time ticker goes from 1 to 4, the
  // other stays at 1.
  Frames(30);
  EXPECT_EQ(o.ticks, 1);
  EXPECT_EQ(r.ticks, 4);
  Time::SetTimeScale(2);
  Frames(5);
  EXPECT_EQ(o.ticks, 2) << "1 s of game time passed in 0.5 s";
  EXPECT_EQ(r.ticks, 4);
}

// A periodic timer ticks once per period of the time that passed, whatever the frames: a long
// frame neither loses ticks nor pushes every later tick back.
TEST_F(Routines, ATimerKeepsItsRhythmOverLongAndUnevenFrames) {
  struct Case {
    const char* what;
    float every;
    std::vector<float> frames;
    int ticks;  // the tick at the start included
  };
  // Ticks fall due at whole multiples of the period. Ten frames of 0.3 s make 3 s, hence three
  // ticks after the first; the row with the slow frame adds up to 1.85 s, which holds three
  // periods of 0.5 s.
  const std::vector<Case> cases = {
      {"frames that overrun each period", 1.0f, std::vector<float>(10, 0.3f), 1 + 3},
      {"one frame over five periods", 1.0f, {5.0f}, 1 + 5},
      {"one frame just short of three periods", 1.0f, {2.9f}, 1 + 2},
      {"a slow frame among short ones", 0.5f, {0.1f, 0.1f, 1.35f, 0.1f, 0.1f, 0.1f}, 1 + 3},
      {"a step of an hour", 1.0f, {3600.0f}, 1 + 3600},
  };
  for (const Case& c : cases) {
    // All cases share one test, so the ticker of the case before has to be removed first.
    Scheduler::Instance().Clear();
    Owner& o = MakeOwner(c.what);
    StartRoutine(o, Ticker(o, c.every));
    for (float dt : c.frames) Frames(1, dt);
    EXPECT_EQ(o.ticks, c.ticks) << c.what;
  }
  // The same on the real-time clock, at a time scale of 0.
  Scheduler::Instance().Clear();
  Owner& r = MakeOwner("real");
  StartRoutine(r, RealTicker(r, 1.0f));
  Time::SetTimeScale(0);
  Frames(1, 4.0f);
  EXPECT_EQ(r.ticks, 1 + 4);
}

Routine TwoWaits(Owner& o, float first, float second) {
  co_await WaitForSeconds{first};
  o.log.push_back("first");
  co_await WaitForSeconds{second};
  o.log.push_back("second");
}

// Waits in a row end at the sum of their lengths: the second is not pushed back by how far the
// frame that ended the first ran past it.
TEST_F(Routines, WaitsInARowEndAtTheSumOfTheirLengths) {
  Owner& o = MakeOwner();
  StartRoutine(o, TwoWaits(o, 0.35f, 1.0f));
  // The first wait is noticed in the second frame, at 0.6 s. Counted from there, the second would
  // last until 1.6 s and be missing from the log at 1.5 s.
  Frames(4, 0.3f);  // 1.2 s: the first ended at 0.35 s
  EXPECT_EQ(o.log, (std::vector<std::string>{"first"}));
  Frames(1, 0.3f);  // 1.5 s, past the sum of 1.35 s
  EXPECT_EQ(o.log, (std::vector<std::string>{"first", "second"}));
}

Routine Steps(Owner& o) {
  o.log.push_back("a");
  co_await NextFrame{};
  o.log.push_back("b");
  // A wait of zero seconds still gives up the rest of the frame, so "c" comes one frame after "b".
  co_await WaitForSeconds{0};
  o.log.push_back("c");
  co_await WaitUntil{[&o] { return o.ticks >= 3; }};
  o.log.push_back("d");
  co_await WaitWhile{[&o] { return o.ticks < 5; }};
  o.log.push_back("e");
}

TEST_F(Routines, FrameAndConditionWaits) {
  Owner& o = MakeOwner();
  RoutineHandle h = StartRoutine(o, Steps(o));
  EXPECT_EQ(o.log, (std::vector<std::string>{"a"}));
  Frames(1);
  EXPECT_EQ(o.log, (std::vector<std::string>{"a", "b"}));
  Frames(1);
  EXPECT_EQ(o.log, (std::vector<std::string>{"a", "b", "c"}));
  // The ticks are still 0, so the routine stays at its WaitUntil however many frames pass.
  Frames(5);
  EXPECT_EQ(o.log.size(), 3u);
  o.ticks = 3;
  Frames(1);
  EXPECT_EQ(o.log.back(), "d");
  o.ticks = 5;
  Frames(1);
  EXPECT_EQ(o.log.back(), "e");
  EXPECT_FALSE(h.IsRunning()) << "a routine that returns is over";
  EXPECT_EQ(Scheduler::Instance().runningCount(), 0u);
}

TEST_F(Routines, StopByHandleAndStopAllOfAnOwner) {
  Owner& a = MakeOwner("a");
  Owner& b = MakeOwner("b");
  RoutineHandle first = StartRoutine(a, Ticker(a, 0.1f));
  RoutineHandle second = StartRoutine(a, Ticker(a, 0.1f));
  RoutineHandle other = StartRoutine(b, Ticker(b, 0.1f));
  first.Stop();
  EXPECT_FALSE(first.IsRunning());
  EXPECT_TRUE(second.IsRunning());
  Frames(3);
  // Both routines ticked once at their start, and only the second took part in the three frames.
  EXPECT_EQ(a.ticks, 2 + 3);
  // Returns how many routines it stopped; the one already stopped by its handle is not counted.
  EXPECT_EQ(StopAllRoutines(a), 1);
  Frames(3);
  EXPECT_EQ(a.ticks, 5);
  EXPECT_EQ(b.ticks, 1 + 6);
  EXPECT_TRUE(other.IsRunning());
  first.Stop();  // stopping twice is harmless
}

TEST_F(Routines, OwnerDestroyedStopsItsRoutines) {
  Owner& o = MakeOwner();
  int resumed = 0;
  // The counter is a parameter and not a capture, because a coroutine keeps its parameters in its
  // own frame, while captures stay in the lambda object.
  auto routine = [](int& counter) -> Routine {
    for (;;) {
      co_await NextFrame{};
      ++counter;
    }
  };
  RoutineHandle h = StartRoutine(o, routine(resumed));
  Frames(2);
  EXPECT_EQ(resumed, 2);
  o.gameObject().Destroy();
  // Ended by hand, since Frames only moves the clock and the scheduler.
  SceneManager::Instance().EndOfFrame();
  Frames(3);
  EXPECT_EQ(resumed, 2);
  EXPECT_FALSE(h.IsRunning());
  EXPECT_EQ(Scheduler::Instance().runningCount(), 0u);
}

TEST_F(Routines, DeactivatingTheObjectStopsThemDisablingTheComponentDoesNot) {
  GameObject& parent = GameObject::Create("parent");
  GameObject& child = GameObject::Create("child", &parent.transform());
  Owner& o = child.AddComponent<Owner>();
  RoutineHandle h = StartRoutine(o, Ticker(o, 0.1f));
  o.SetEnabled(false);
  Frames(2);
  EXPECT_EQ(o.ticks, 3);
  EXPECT_TRUE(h.IsRunning());
  parent.SetActive(false);  // the owner is now inactive in the hierarchy
  Frames(1);
  EXPECT_FALSE(h.IsRunning());
  parent.SetActive(true);
  Frames(3);
  EXPECT_EQ(o.ticks, 3) << "a stopped routine does not come back with its object";
  // Nor can one be started while the object is inactive.
  child.SetActive(false);
  // Even the first step is not run here, although it normally happens inside StartRoutine, so the
  // ticks stay at 3.
  EXPECT_FALSE(StartRoutine(o, Ticker(o, 0.1f)).IsRunning());
  EXPECT_EQ(o.ticks, 3);
}

TEST_F(Routines, RoutinesMayStartAndStopRoutines) {
  Owner& o = MakeOwner();
  RoutineHandle victim = StartRoutine(o, Ticker(o, 0.1f));
  auto boss = [](Owner& owner, RoutineHandle target) -> Routine {
    co_await NextFrame{};
    target.Stop();
    StartRoutine(owner, Ticker(owner, 100.0f));  // ticks once at start
    Scheduler::Instance().StopAll(owner);        // including itself: it ends at its next wait
    owner.log.push_back("after stop");
    co_await NextFrame{};
    owner.log.push_back("never");
  };
  StartRoutine(o, boss(o, victim));
  Frames(5);
  EXPECT_FALSE(victim.IsRunning());
  EXPECT_EQ(o.log, (std::vector<std::string>{"after stop"}));
  EXPECT_EQ(Scheduler::Instance().runningCount(), 0u);
}

TEST_F(Routines, AThrowingRoutineEndsAndOthersGoOn) {
  Owner& o = MakeOwner();
  // Waits once before throwing, so the exception comes up during an Update and not inside
  // StartRoutine. The ticker must still get all its ticks, 1 + 3.
  auto bad = []() -> Routine {
    co_await NextFrame{};
    throw std::runtime_error("broken content");
  };
  RoutineHandle h = StartRoutine(o, bad());
  StartRoutine(o, Ticker(o, 0.1f));
  Frames(3);
  EXPECT_FALSE(h.IsRunning());
  EXPECT_EQ(o.ticks, 4);
}

TEST_F(Routines, LocalsAreReleasedWhenAStoppedRoutineIsReaped) {
  Owner& o = MakeOwner();
  auto token = std::make_shared<int>(1);
  // Once the token is moved into the routine, the coroutine's frame is its only owner, so the weak
  // pointer tells whether that frame still exists.
  std::weak_ptr<int> watch = token;
  auto holder = [](std::shared_ptr<int> held) -> Routine {
    for (;;) co_await WaitForSeconds{1000};
    (void)held;
  };
  RoutineHandle h = StartRoutine(o, holder(std::move(token)));
  EXPECT_FALSE(watch.expired());
  // No Update follows: stopping from outside a running routine has to free the frame right away.
  h.Stop();
  EXPECT_TRUE(watch.expired());
}

}  // namespace
}  // namespace engine
