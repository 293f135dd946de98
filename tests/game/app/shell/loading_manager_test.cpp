// The loading screen: it fades in, holds a quick load until it has shown for a second, lets a
// slow load through as soon as it is done, fades out and runs the callbacks in order; without a
// loading manager the scene still changes with the callbacks run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/core/AssetPath.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/routine/Scheduler.h"
#include "engine/tween/TweenManager.h"
#include "game/app/shell/GameInstance.h"
#include "game/app/shell/LoadingManagerExtension.h"
#include "game/app/shell/LoadingScreen.h"
#include "game/app/shell/ShellLayout.h"

namespace {

// Fifty frames a second; the step counts and tolerances below are multiples of this.
constexpr float kDt = 0.02f;

class LoadingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetQuiet(true);
    Reset();
    engine::AssetPath::AddRoot(TIDEPOOL_ASSET_DIR);
    static const ShellLayout layout = LoadShellLayout(engine::AssetPath::Resolve("content/shell.json"));
    // Scenes that take `steps` frames to load and note when they start.
    for (auto [name, steps] : {std::pair{"Scene-Quick", 15}, std::pair{"Scene-Slow", 75}}) {
      // The name is copied into a string and the step count captured by value, because the factory
      // is called long after the loop has ended.
      engine::SceneManager::Instance().Register(name, [this, name = std::string(name), steps = steps] {
        engine::SceneDefinition d;
        // Each empty step takes up one frame of loading, so 15 steps last 0.3 s, less than the
        // minimum showing time, and 75 steps last 1.5 s, more than it.
        for (int i = 0; i < steps; ++i) d.preload.push_back([] {});
        d.build = [this, name](engine::Scene&) {
          activated_at = engine::Time::unscaledTime();
          events.push_back("activate " + name);
        };
        return d;
      });
    }
    engine::GameObject& go = engine::GameObject::Create("LoadingManager");
    // Inactive until the screen is built, so the manager does not come to life without its
    // widgets.
    go.SetActive(false);
    loading = &go.AddComponent<LoadingManager>(true);
    BuildLoadingScreen(*loading, go.transform(), layout.loading);
    go.SetActive(true);
  }
  void TearDown() override { Reset(); }
  static void Reset() {
    engine::SceneManager::Instance().UnloadAll();
    engine::Scheduler::Instance().Clear();
    engine::TweenManager::Instance().Clear();
    engine::Time::Reset();
  }
  static void Frame() {
    engine::Engine::StepFrame(kDt);
  }
  std::string Active() const { return engine::SceneManager::Instance().activeScene().name(); }
  bool ScreenShown() const { return loading->_LoadingObject && loading->_LoadingObject->activeSelf(); }
  // Runs frames until the loading screen is done (at most `seconds`).
  void RunUntilDone(double seconds = 5) {
    // The limit on time lets a load that never finishes fail the checks after it instead of
    // hanging the test.
    for (double t = 0; t < seconds && loading->IsLoading(); t += kDt) Frame();
  }
  LoadingManagerExtension::Callback Note(std::string what) {
    // The text is captured by value, since the callback runs after Note has returned.
    return [this, what] { events.push_back(what); };
  }

  LoadingManager* loading = nullptr;
  double activated_at = -1;
  std::vector<std::string> events;
};

TEST_F(LoadingTest, AQuickLoadStillShowsTheScreenForASecond) {
  Frame();
  LoadingManagerExtension::ExecuteLoading(nullptr, "Scene-Quick", Note("begin"), Note("end"));
  EXPECT_TRUE(ScreenShown());
  // A fade of 0.2 s rises by 0.02 / 0.2 = 0.1 a frame, which is 5 * kDt, so the screen may be at
  // most one frame into it.
  EXPECT_LE(loading->alpha(), 5 * kDt + 1e-6f) << "fades in from transparent";

  // Fade in (about 0.2 s), then the background load starts.
  double load_started = -1;
  // Waits for the "begin" callback, which marks the start of the load. A hundred frames, or two
  // seconds, is the limit.
  for (int i = 0; i < 100 && load_started < 0; ++i) {
    Frame();
    if (!events.empty() && events[0] == "begin") load_started = engine::Time::unscaledTime();
  }
  ASSERT_GT(load_started, 0);
  EXPECT_EQ(loading->alpha(), 1);
  EXPECT_NEAR(load_started, 0.2 + 2 * kDt, 0.1) << "the fade-in takes about 0.2 s";

  for (int i = 0; i < 25; ++i) Frame();  // 0.5 s: loaded (0.3 s) but held
  EXPECT_EQ(Active(), "Empty");
  EXPECT_EQ(loading->alpha(), 1);

  RunUntilDone();
  EXPECT_EQ(Active(), "Scene-Quick");
  // The hold is counted from the start of the load and not from the end of it: the 0.3 s of
  // loading are part of the second. The tolerance is a few frames, as each stage takes effect on a
  // frame.
  EXPECT_NEAR(activated_at - load_started, LoadingManager::kMinimumSeconds, 2.5 * kDt);
  EXPECT_NEAR(loading->lastHeldSeconds(), LoadingManager::kMinimumSeconds, 1.5 * kDt);
  EXPECT_FALSE(ScreenShown());
  EXPECT_EQ(loading->alpha(), 0);
  // The old screen is still up when the new scene is activated; "end" follows only after the
  // activation.
  EXPECT_EQ(events, (std::vector<std::string>{"begin", "activate Scene-Quick", "end"}));
}

TEST_F(LoadingTest, ASlowLoadIsLetThroughAsSoonAsItIsDone) {
  Frame();
  LoadingManagerExtension::ExecuteLoading(nullptr, "Scene-Slow", Note("begin"), Note("end"));
  double load_started = -1;
  for (int i = 0; i < 100 && load_started < 0; ++i) {
    Frame();
    if (!events.empty()) load_started = engine::Time::unscaledTime();
  }
  RunUntilDone();
  EXPECT_EQ(Active(), "Scene-Slow");
  // 75 frames of 0.02 s make 1.5 s, already past the minimum, so no waiting may be added on top.
  EXPECT_NEAR(activated_at - load_started, 75 * kDt, 3.5 * kDt);
}

TEST_F(LoadingTest, TheBarFillsOverTheLoadAndEndsFull) {
  Frame();
  loading->Execute("Scene-Quick", true, true, "");
  float last = 0;
  bool moved_between = false;
  while (loading->IsLoading()) {
    Frame();
    const float fill = loading->_ProgressFill->fillAmount;
    EXPECT_GE(fill + 1e-6f, last) << "never goes back";
    // Seeing at least one value in the middle rules out a bar that stands near empty and then
    // jumps to full.
    if (fill > 0.2f && fill < 0.8f) moved_between = true;
    last = fill;
  }
  EXPECT_TRUE(moved_between) << "the bar shows progress, not a jump";
  EXPECT_FLOAT_EQ(last, 1);
}

TEST_F(LoadingTest, TheManagerSurvivesTheSceneItLoadsAndTheMessageIsShown) {
  Frame();
  LoadingManagerExtension::ExecuteLoading(nullptr, "Scene-Quick", nullptr, nullptr, "Hello");
  EXPECT_EQ(loading->UILoadingInformation->text(), "Hello");
  RunUntilDone();
  // Changing the scene must not take the manager with it, or there would be nobody left to fade
  // the screen out.
  EXPECT_EQ(LoadingManager::Instance(), loading);
  // A second load through the same screen.
  LoadingManagerExtension::ExecuteLoading(nullptr, SceneEnums::SceneID::SceneEmpty);
  EXPECT_EQ(loading->UILoadingInformation->text(), "") << "the scene identifiers pass no message";
}

TEST_F(LoadingTest, AnUnknownSceneHidesTheScreenAndKeepsTheGame) {
  Frame();
  // No scene is registered under this name. The load must still come to an end, or the screen
  // would cover the game for good.
  loading->Execute("Scene-Nowhere", true, true, "");
  RunUntilDone();
  EXPECT_FALSE(ScreenShown());
  EXPECT_EQ(Active(), "Empty");
}

TEST_F(LoadingTest, WithoutALoadingManagerTheSceneChangesAtTheEndOfTheFrame) {
  loading->gameObject().Destroy();
  Frame();
  LoadingManager* got = LoadingManagerExtension::ExecuteLoading(nullptr, "Scene-Quick", Note("begin"), Note("end"));
  EXPECT_EQ(got, nullptr);
  // Both callbacks have run by the time the call returns, before the new scene is there. With a
  // loading screen "end" comes after the activation instead.
  EXPECT_EQ(events, (std::vector<std::string>{"begin", "end"}));
  // Twenty frames cover the 15 loading steps with a few to spare.
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_EQ(Active(), "Scene-Quick");
}

TEST_F(LoadingTest, GameInstanceSendsTheGameToItsScene) {
  Frame();
  engine::GameObject::Create("GameInstance").AddComponent<GameInstance>(SceneEnums::SceneID::SceneEmpty);
  // Registered after the component is added but before the next frame, in which GameInstance asks
  // for the scene. The name differs from "Empty", the scene active at the start, so the final
  // check proves a real change.
  engine::SceneManager::Instance().Register("Scene-Empty", [this] {
    engine::SceneDefinition d;
    d.build = [this](engine::Scene&) { events.push_back("empty"); };
    return d;
  });
  Frame();
  EXPECT_TRUE(loading->IsLoading());
  RunUntilDone();
  EXPECT_EQ(Active(), "Scene-Empty");
  EXPECT_EQ(events, (std::vector<std::string>{"empty"}));
}

}  // namespace
