// The figure wrapper: finding and hooking the figure once, skin, animation and tint by name, show
// and hide, which notices reach the game, and figures that outlive their wrapper.
#include "engine/runtime/Engine.h"
#include "game/app/figures/SkeletonManager.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "support/Pendulum.h"

namespace {

using engine::GameObject;
using engine::SkeletonAnimation;

// Pendulum: "swing" lasts 2 s (events tick at 0.5, tock at 2), "rest" 1 s; skins default, Brass.
class SkeletonManagerTest : public ::testing::Test {
 protected:
  // The objects below are made before SetUp; the previous test's TearDown left the scene empty.
  void SetUp() override {
    // Logging is muted and the clock reset before each test, because the time and the log setting
    // are global and would otherwise carry over from the test before.
    engine::Log::SetQuiet(true);
    engine::Time::Reset();
  }
  void TearDown() override {
    engine::SceneManager::Instance().UnloadAll();
    engine::Time::Reset();
  }
  static void Run(double seconds) {
    // Each frame is an eighth of a second, which is exact in binary, so Run(2.25) is 18 whole
    // frames. A span that is no multiple is rounded up: 0.3 takes three frames, 0.375 s. The small
    // bound stops a rounding remainder from adding a frame.
    for (; seconds > 1e-9; seconds -= 0.125) {
      engine::Engine::StepFrame(0.125f);
    }
  }
  static SkeletonAnimation& AddFigure(GameObject& on) { return on.AddComponent<SkeletonAnimation>(testing_support::Pendulum()); }
  float ArmRotation() const { return figure.pose().bones[1].rotation; }
  // Registering replaces the callback set before, so a test that sets its own start callback after
  // this stops the count. Starts that came before the call are not counted.
  void Count() {
    manager.RegisterEventStartAnimation([this] { ++starts; });
    manager.RegisterEventEndAnimation([this] { ++ends; });
    manager.RegisterEventCompleteAnimation([this] { ++completes; });
  }

  // A cat: the wrapper on the node, the figure on a child, as on the board.
  GameObject& cat = GameObject::Create("cat");
  // The order of these members matters: initialisers run from top to bottom, and the body needs
  // the cat's transform, the figure needs the body. They are references into the scene, which owns
  // the objects and frees them in TearDown.
  GameObject& body = GameObject::Create("body", &cat.transform());
  SkeletonAnimation& figure = AddFigure(body);
  SkeletonManager& manager = cat.AddComponent<SkeletonManager>();
  int starts = 0, ends = 0, completes = 0;
};

TEST_F(SkeletonManagerTest, NothingPlaysBeforeInitAndNothingIsRemembered) {
  // Calls made before Init are dropped, not queued. The name, skin and tint are checked on both
  // the wrapper and the figure, so a request kept for later would show up here.
  manager.SetSkinAnimation("Brass");
  manager.SetAnimation("swing", true, 0);
  manager.SetColor({1, 0, 0, 1});
  manager.Enable();
  EXPECT_FALSE(manager.IsInitDelegate());
  EXPECT_FALSE(manager.IsEnable());
  EXPECT_EQ(manager.AnimationName(), "");
  EXPECT_EQ(figure.CurrentAnimation(), "");
  EXPECT_EQ(figure.skin(), "");
  EXPECT_EQ(figure.color(), engine::Color::White());
  EXPECT_FLOAT_EQ(manager.GetDurationAnimation("swing"), 0);
}

TEST_F(SkeletonManagerTest, InitFindsTheFigureBelowAndPlaysSkinAnimationAndTintByName) {
  figure.SetAnimation(0, "rest", true);  // whatever the figure did before is dropped
  manager.Init();
  EXPECT_EQ(figure.CurrentAnimation(), "");
  ASSERT_TRUE(manager.IsInitDelegate());
  EXPECT_TRUE(manager.IsEnable());
  // The field was never set by the test: Init searched the children of the cat and filled it in.
  EXPECT_EQ(manager.skeletonAnimation.Get(), &figure);

  manager.SetSkinAnimation("Brass");
  manager.SetAnimation("swing", true, 0);
  EXPECT_EQ(figure.skin(), "Brass");
  EXPECT_EQ(figure.CurrentAnimation(0), "swing");
  EXPECT_TRUE(figure.CurrentEntry(0)->loop);
  // No frame has run since SetAnimation, so the pose must have been applied inside that call.
  // Otherwise the figure would show its old pose until the next frame.
  EXPECT_NEAR(ArmRotation(), -120, 1e-3) << "posed at once, before any frame";
  EXPECT_EQ(manager.AnimationName(), "swing");
  EXPECT_TRUE(manager.IsLoop());

  manager.SetColor({1, 1, 1, 0.4f});
  EXPECT_EQ(figure.color(), (engine::Color{1, 1, 1, 0.4f}));
  EXPECT_FLOAT_EQ(manager.GetDurationAnimation("swing"), 2);
  EXPECT_FLOAT_EQ(manager.GetDurationAnimation("rest"), 1);
  // An unknown name gives a length of zero instead of an error, so callers cannot tell it from a
  // wrapper that is not yet hooked.
  EXPECT_FLOAT_EQ(manager.GetDurationAnimation("dance"), 0);
  // The transform handed out is that of the child that draws, not of the cat that holds the
  // wrapper.
  EXPECT_EQ(&manager.GetTransformRenderer(), &body.transform());
}

TEST_F(SkeletonManagerTest, SecondInitChangesNothing) {
  manager.Init();
  Count();
  manager.SetAnimation("swing", true, 0);
  Run(0.5);
  // Init may be called again in mid-animation. Four frames of 0.125 s have run, so the track must
  // still stand at 0.5 s afterwards.
  manager.Init();
  EXPECT_EQ(figure.CurrentAnimation(), "swing") << "the tracks are cleared on the first Init only";
  EXPECT_NEAR(figure.CurrentEntry()->time, 0.5, 1e-6);
  manager.SetAnimation("rest", false, 0);
  // One start comes from "swing" and one from "rest". Had the second Init hooked the figure again,
  // the start of "rest" would count twice and give three.
  EXPECT_EQ(starts, 2) << "one start per animation asked for";
}

TEST_F(SkeletonManagerTest, HiddenFigureComesBackWithTheSameSkinAndAnimation) {
  manager.Init();
  manager.SetSkinAnimation("Brass");
  manager.SetAnimation("rest", true, 0);
  manager.Disable();
  // Hiding switches off the whole object of the figure, not just its component, while the cat and
  // the wrapper on it stay active.
  EXPECT_FALSE(body.activeSelf());
  EXPECT_FALSE(manager.IsEnable());
  Run(1);
  manager.Enable();
  EXPECT_TRUE(body.activeSelf());
  EXPECT_TRUE(manager.IsEnable());
  EXPECT_EQ(figure.skin(), "Brass");
  EXPECT_EQ(figure.CurrentAnimation(), "rest");
}

TEST_F(SkeletonManagerTest, OnlyTheAnimationLastAskedForReportsStartEndAndCompletion) {
  manager.Init();
  Count();
  manager.SetAnimation("swing", false, 0);
  EXPECT_EQ(starts, 1);
  // "swing" does not loop and lasts 2 s, so 2.25 s takes it past its end exactly once.
  Run(2.25);
  EXPECT_EQ(completes, 1);

  manager.SetAnimation("rest", false, 0);
  // Replacing "swing" makes the figure end it, but by then "rest" is the animation asked for.
  // Notices are matched by name, so this end is dropped and only the new start counts.
  EXPECT_EQ(ends, 0) << "the end of the replaced animation is not the new one's";
  EXPECT_EQ(starts, 2);

  // The wrapper still holds "rest" as the one asked for. The end of "rest" therefore counts, while
  // the start and the later completion of this "swing" do not match and are ignored.
  figure.SetAnimation(0, "swing", false);  // played past the wrapper
  EXPECT_EQ(starts, 2);
  EXPECT_EQ(ends, 1) << "the end of the one asked for";
  Run(2.25);
  EXPECT_EQ(completes, 1) << "a completion of an animation not asked for runs no callback";
}

TEST_F(SkeletonManagerTest, EventCallbackRunsForItsEventNameOnly) {
  manager.Init();
  int ticks = 0;
  manager.RegisterTheEvent("tick", [&] { ++ticks; });
  EXPECT_EQ(manager.EventName(), "tick");
  manager.SetAnimation("swing", true, 0);
  Run(2.25);  // tick at 0.5, tock at 2
  EXPECT_EQ(ticks, 1);
  // The loop restarts at 2 s, so the second tick falls at 2.5 s, inside the 4.25 s run so far. The
  // next would come at 4.5 s, after the callback is removed.
  Run(2);
  EXPECT_EQ(ticks, 2);
  manager.RemoveTheEvent();
  EXPECT_EQ(manager.EventName(), "");
  Run(2);
  EXPECT_EQ(ticks, 2);
}

TEST_F(SkeletonManagerTest, RegisteringReplacesAndACallbackMayRemoveItselfWhileRunning) {
  manager.Init();
  int first = 0, second = 0;
  std::string seen;
  manager.RegisterEventCompleteAnimation([&] { ++first; });
  // The callback removes itself and then reads its own capture, so the wrapper must keep the
  // callable alive until it returns. The string is 64 characters long so that it does not fit in
  // the short buffer inside the string object, and reading it after its release would show.
  manager.RegisterEventCompleteAnimation([&, tag = std::string(64, 'x')] {
    manager.RemoveEventCompleteAnimation();
    ++second;
    seen = tag;  // its own state, still there after removing itself
  });
  manager.SetAnimation("rest", true, 0);
  // "rest" lasts 1 s and loops, so it completes several times here, yet the callback runs only for
  // the first.
  Run(3);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(seen.size(), 64u);
}

TEST_F(SkeletonManagerTest, AFigureOfBothKindsPlaysEverythingOnTheSceneFigure) {
  GameObject& panel = GameObject::Create("panel");
  SkeletonAnimation& graphic = AddFigure(panel);
  // With the interface figure set by hand and the scene figure found by Init, the scene figure
  // takes precedence. Skin, animation, tint and hiding go to it alone.
  manager.skeletonGraphics = &graphic;
  manager.Init();
  Count();
  manager.SetSkinAnimation("Brass");
  manager.SetAnimation("swing", true, 0);
  manager.SetColor(engine::Color::Black());
  manager.Disable();
  EXPECT_EQ(figure.CurrentAnimation(), "swing");
  EXPECT_EQ(graphic.CurrentAnimation(), "");
  EXPECT_EQ(graphic.skin(), "");
  EXPECT_EQ(graphic.color(), engine::Color::White());
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_FALSE(body.activeSelf());
  graphic.SetAnimation(0, "swing", true);
  EXPECT_EQ(starts, 1) << "the interface figure is not hooked";
}

TEST_F(SkeletonManagerTest, AnInterfaceFigureOnTheWrappersOwnObjectIsNotTakenForASceneFigure) {
  GameObject& panel = GameObject::Create("panel");
  SkeletonAnimation& graphic = AddFigure(panel);
  SkeletonManager& item = panel.AddComponent<SkeletonManager>();
  // The figure sits on the same object as the wrapper, where the search of Init would meet it. It
  // must be left out because it is already set as the interface figure.
  item.skeletonGraphics = &graphic;
  item.Init();
  ASSERT_TRUE(item.IsInitDelegate());
  EXPECT_EQ(item.skeletonAnimation.Get(), nullptr);
  int itemStarts = 0;
  item.RegisterEventStartAnimation([&] { ++itemStarts; });
  item.SetAnimation("swing", true, 0);
  graphic.SetAnimation(0, "rest", true);
  // One start comes from the wrapper's "swing" and one from the "rest" played directly on the
  // figure. Unlike a scene figure, this kind is not filtered by the name asked for.
  EXPECT_EQ(itemStarts, 2) << "an interface figure reports every animation";
  EXPECT_EQ(&item.GetTransformRenderer(), &panel.transform());
}

TEST_F(SkeletonManagerTest, AWrapperWithoutAFigureIgnoresEverything) {
  GameObject& empty = GameObject::Create("empty");
  SkeletonManager& none = empty.AddComponent<SkeletonManager>();
  // Init finds nothing to hook and leaves the wrapper unhooked, so each call below must return
  // without touching a figure.
  none.Init();
  EXPECT_FALSE(none.IsInitDelegate());
  none.SetSkinAnimation("Brass");
  none.SetAnimation("swing", true, 0);
  none.SetColor(engine::Color::Black());
  none.Enable();
  EXPECT_FALSE(none.IsEnable());
  none.Disable();
  none.EnableSkeletonAnimation();
  none.DisableSkeletonAnimation();
  EXPECT_EQ(none.AnimationName(), "");
  EXPECT_FLOAT_EQ(none.GetDurationAnimation("swing"), 0);
  // With no figure the wrapper's own transform is returned, so the caller still gets a valid
  // reference.
  EXPECT_EQ(&none.GetTransformRenderer(), &empty.transform());
  EXPECT_TRUE(empty.activeSelf());
}

TEST_F(SkeletonManagerTest, AFigureThatOutlivesItsWrapperIsLetGo) {
  GameObject& panel = GameObject::Create("panel");
  SkeletonAnimation& graphic = AddFigure(panel);
  GameObject& holder = GameObject::Create("holder");
  SkeletonManager& item = holder.AddComponent<SkeletonManager>();
  item.skeletonGraphics = &graphic;
  item.Init();
  int itemStarts = 0;
  item.RegisterEventStartAnimation([&] { ++itemStarts; });
  // The figure sits on another object and lives on. Its callbacks must be cleared with the
  // wrapper, or the next animation would call into a destroyed component.
  holder.Destroy();
  Run(0.125);
  EXPECT_FALSE(graphic.onStart);
  EXPECT_FALSE(graphic.onComplete);
  graphic.SetAnimation(0, "swing", true);
  Run(2.5);
  EXPECT_EQ(itemStarts, 0);
}

TEST_F(SkeletonManagerTest, ShowHideAndRemoveActOnBothFiguresWhateverTheState) {
  GameObject& panel = GameObject::Create("panel");
  manager.skeletonGraphics = &AddFigure(panel);
  manager.skeletonAnimation = &figure;
  // Init is not called here: these calls work on the two fields directly, and on both figures,
  // where Disable picks only the scene figure.
  manager.DisableSkeletonAnimation();
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_FALSE(body.activeSelf());
  manager.EnableSkeletonAnimation();
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_TRUE(body.activeSelf());

  // Handles turn false once their object is gone, which lets the test look after the removal
  // without touching freed memory. The frame that follows carries out the destruction.
  const engine::Handle<GameObject> panelAlive(&panel), bodyAlive(&body), catAlive(&cat);
  const engine::Handle<SkeletonManager> managerAlive(&manager);
  manager.RemoveSkeletonAnimation();
  Run(0.125);
  EXPECT_FALSE(panelAlive);
  EXPECT_FALSE(bodyAlive);
  EXPECT_FALSE(managerAlive);
  EXPECT_TRUE(catAlive) << "the wrapper goes, not the node it sits on";
}

}  // namespace
