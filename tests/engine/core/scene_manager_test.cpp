// Loading scenes by name: at once, in the background with held activation, and what survives.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace {

using engine::GameObject;
using engine::SceneDefinition;
using engine::SceneManager;

class SceneManagerTest : public ::testing::Test {
 protected:
  // SceneManager is a singleton, so scenes and objects left by an earlier test would still be
  // there; unloading first gives each test an empty start.
  void SetUp() override {
    engine::Log::SetQuiet(true);
    SceneManager::Instance().UnloadAll();
    SceneManager::Instance().Register("A", [] {
      SceneDefinition d;
      d.build = [](engine::Scene& s) { s.CreateObject("in-a"); };
      return d;
    });
    // The preload steps count into this fixture, so they may run only while it lives. SetUp
    // registers B again for each test, with steps bound to the new fixture.
    SceneManager::Instance().Register("B", [this] {
      SceneDefinition d;
      for (int i = 0; i < 3; ++i) d.preload.push_back([this] { ++preloaded; });
      d.build = [](engine::Scene& s) { s.CreateObject("in-b"); };
      return d;
    });
  }
  void TearDown() override { SceneManager::Instance().UnloadAll(); }
  int preloaded = 0;
};

TEST_F(SceneManagerTest, ImmediateLoadReplacesTheActiveScene) {
  auto& sm = SceneManager::Instance();
  ASSERT_TRUE(sm.LoadSceneImmediate("A"));
  EXPECT_EQ(sm.activeScene().name(), "A");
  // A handle can still be asked about its object after the object is destroyed; a plain pointer
  // would dangle once B replaces A.
  engine::Handle<GameObject> a(sm.activeScene().Find("in-a"));
  ASSERT_TRUE(a);
  ASSERT_TRUE(sm.LoadSceneImmediate("B"));
  EXPECT_FALSE(a) << "objects of the old scene are gone";
  EXPECT_NE(sm.activeScene().Find("in-b"), nullptr);
  // The immediate load has run B's three preload steps by the time it returns, with no EndOfFrame
  // in between.
  EXPECT_EQ(preloaded, 3);
}

TEST_F(SceneManagerTest, UnknownSceneIsRefusedAndNothingChanges) {
  auto& sm = SceneManager::Instance();
  ASSERT_TRUE(sm.LoadSceneImmediate("A"));
  EXPECT_FALSE(sm.LoadScene("Nowhere"));
  EXPECT_EQ(sm.LoadSceneAsync("Nowhere"), nullptr);
  // A queued load would take effect at the end of a frame, so the name is checked only after one
  // has passed.
  sm.EndOfFrame();
  EXPECT_EQ(sm.activeScene().name(), "A");
}

TEST_F(SceneManagerTest, BackgroundLoadReportsProgressAndWaitsForActivation) {
  auto& sm = SceneManager::Instance();
  ASSERT_TRUE(sm.LoadSceneImmediate("A"));
  auto op = sm.LoadSceneAsync("B");
  ASSERT_NE(op, nullptr);
  op->allowSceneActivation = false;
  float last = 0;
  // B has three preload steps, and progress must rise strictly on each of these three frames,
  // ending at 0.9. The last tenth is kept for the activation.
  for (int frame = 0; frame < 3; ++frame) {
    sm.EndOfFrame();
    EXPECT_GT(op->progress, last);
    last = op->progress;
  }
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  for (int frame = 0; frame < 5; ++frame) sm.EndOfFrame();
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(sm.activeScene().name(), "A") << "held activation keeps the old scene";
  op->allowSceneActivation = true;
  // One EndOfFrame after the hold is lifted completes the load: done flag, full progress and the
  // scene switch are all seen together.
  sm.EndOfFrame();
  EXPECT_TRUE(op->isDone);
  EXPECT_FLOAT_EQ(op->progress, 1.0f);
  EXPECT_EQ(sm.activeScene().name(), "B");
}

TEST_F(SceneManagerTest, PersistentObjectsSurviveSceneChanges) {
  auto& sm = SceneManager::Instance();
  ASSERT_TRUE(sm.LoadSceneImmediate("A"));
  GameObject& keeper = GameObject::Create("keeper");
  GameObject& child = GameObject::Create("child", &keeper.transform());
  sm.DontDestroyOnLoad(child);  // moves its whole root
  // The handles can tell whether the objects still live, which the references above cannot.
  engine::Handle<GameObject> k(&keeper), c(&child);
  ASSERT_TRUE(sm.LoadSceneImmediate("B"));
  EXPECT_TRUE(k);
  EXPECT_TRUE(c);
  EXPECT_EQ(keeper.scene(), &sm.persistentScene());
  EXPECT_EQ(child.scene(), &sm.persistentScene());
}

}  // namespace
