// One live copy per manager class: duplicates destroy themselves, persistent copies outlive scenes.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/core/Singleton.h"

namespace {

// Exercises the slot behind Instance() with a minimal manager whose constructor argument decides
// whether it is persistent. Adding the component to an active object wakes it, and it then either
// takes the slot or gives up its own object. Destruction is carried through by EndOfFrame, so the
// tests call that before they look at what is left. The scene manager is shared by the whole
// process, so the fixture unloads everything before and after each test.
struct TestManager : Singleton<TestManager> {
  explicit TestManager(bool persistent = false) { _IsPersistent = persistent; }
};

class SingletonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetQuiet(true);
    auto& sm = engine::SceneManager::Instance();
    sm.UnloadAll();
    // This scene brings a manager of its own, so loading it while a persistent one lives produces
    // a duplicate.
    sm.Register("Next", [] {
      engine::SceneDefinition d;
      d.build = [](engine::Scene& s) { s.CreateObject("arrival").AddComponent<TestManager>(true); };
      return d;
    });
  }
  void TearDown() override { engine::SceneManager::Instance().UnloadAll(); }
};

TEST_F(SingletonTest, FirstCopyRegistersAndDuplicateDestroysItself) {
  auto& first = engine::GameObject::Create("first").AddComponent<TestManager>();
  engine::GameObject& second_go = engine::GameObject::Create("second");
  second_go.AddComponent<TestManager>();
  // The handle turns false once the object is destroyed, whereas the reference would dangle after
  // the frame ends.
  engine::Handle<engine::GameObject> second(&second_go);
  EXPECT_EQ(TestManager::Instance(), &first);
  engine::SceneManager::Instance().EndOfFrame();
  EXPECT_FALSE(second) << "the duplicate's whole object is gone";
  EXPECT_EQ(TestManager::Instance(), &first) << "the duplicate leaves the slot alone";
}

TEST_F(SingletonTest, NonPersistentCopyEmptiesTheSlotWhenDestroyed) {
  auto& m = engine::GameObject::Create("m").AddComponent<TestManager>();
  m.gameObject().Destroy();
  engine::SceneManager::Instance().EndOfFrame();
  EXPECT_EQ(TestManager::Instance(), nullptr);
  // InstanceAwake can also find a copy that is not in the slot, so null here means that no active
  // one is left.
  EXPECT_EQ(TestManager::InstanceAwake(), nullptr);
}

TEST_F(SingletonTest, PersistentCopyKeepsServingWhenASceneBringsAnother) {
  auto& keeper = engine::GameObject::Create("keeper").AddComponent<TestManager>(true);
  ASSERT_TRUE(engine::SceneManager::Instance().LoadSceneImmediate("Next"));
  engine::SceneManager::Instance().EndOfFrame();
  EXPECT_EQ(TestManager::Instance(), &keeper);
  EXPECT_EQ(engine::SceneManager::Instance().activeScene().Find("arrival"), nullptr);
}

TEST_F(SingletonTest, InstanceAwakeFindsAnActiveCopyWhenTheSlotIsEmpty) {
  engine::GameObject& go = engine::GameObject::Create("later");
  go.SetActive(false);
  auto& m = go.AddComponent<TestManager>();  // not awoken: not registered yet
  EXPECT_EQ(TestManager::InstanceAwake(), nullptr) << "inactive copies are not found";
  go.SetActive(true);
  EXPECT_EQ(TestManager::InstanceAwake(), &m);
}

}  // namespace
