// Pools: first-in first-out reuse, expansion, self-return after a delay, and register teardown.
#include <gtest/gtest.h>

#include "engine/runtime/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/app/pools/PoolManager.h"

namespace {

using engine::GameObject;
using Id = PoolEnums::PoolId;

// Gives each test a fresh PoolManager and lets it add registers, each holding a single pool.
// Objects are then taken and returned through the manager, and Frame moves the clock by hand.
class PoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The previous manager has to be gone before the next is created, as the tests reach it
    // through its static instance.
    engine::SceneManager::Instance().UnloadAll();
    engine::Time::Reset();
    GameObject::Create("pools").AddComponent<PoolManager>();
  }
  void TearDown() override { engine::SceneManager::Instance().UnloadAll(); }

  // With a duration above 0 each copy also gets a PoolComponent, which returns it to the pool by
  // itself; at 0 it stays out until the test returns it.
  PoolRegister& Register(Id id, int quantity, bool expand, float duration = 0) {
    PoolData d;
    d.poolID = id;
    d.quantity = quantity;
    d.IsExpand = expand;
    // The template may run long after this call, when an expanding pool needs a copy, so id and
    // duration are captured by value. It also counts through the fixture, which outlives the scene
    // because TearDown unloads it.
    d.poolTemplate = [this, id, duration](engine::Transform& parent) -> GameObject& {
      // Names follow the order of creation, so copy-0 is the oldest, and made tells how many
      // copies were ever built.
      GameObject& o = GameObject::Create("copy-" + std::to_string(made++), &parent);
      if (duration > 0) o.AddComponent<PoolComponent>(id, duration);
      return o;
    };
    return GameObject::Create("register").AddComponent<PoolRegister>(std::vector<PoolData>{d});
  }
  void Frame(float dt) {
    engine::Engine::StepFrame(dt);
  }
  PoolManager& pools() { return *PoolManager::Instance(); }
  int made = 0;
};

TEST_F(PoolTest, FixedPoolRunsDryAndReusesTheReturnedObject) {
  Register(Id::FxSunshine, 3, false);
  EXPECT_EQ(pools().IdleCount(Id::FxSunshine), 3u);
  GameObject* a = pools().GetPools(Id::FxSunshine, true);
  GameObject* b = pools().GetPools(Id::FxSunshine, true);
  // Passing false hands the object out still inactive, leaving its activation to the caller.
  GameObject* c = pools().GetPools(Id::FxSunshine, false);
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(a->name(), "copy-0") << "oldest first";
  EXPECT_TRUE(a->activeSelf());
  EXPECT_FALSE(c->activeSelf());
  EXPECT_EQ(pools().GetPools(Id::FxSunshine, true), nullptr);
  pools().SetPools(Id::FxSunshine, *b);
  // A second return of the same object must be ignored; two entries for it would later hand one
  // object to two users.
  pools().SetPools(Id::FxSunshine, *b);
  EXPECT_EQ(pools().IdleCount(Id::FxSunshine), 1u) << "returned once only";
  EXPECT_FALSE(b->activeSelf());
  EXPECT_EQ(pools().GetPools(Id::FxSunshine, true), b);
  EXPECT_EQ(made, 3);
}

TEST_F(PoolTest, ExpandingPoolMakesCopiesOnDemandFromTheFirstRegister) {
  // With a quantity of 0 nothing is built in advance, so the first request has to make a copy. Two
  // registers serve the same id to show which of them is asked.
  PoolRegister& first = Register(Id::FxStarExp, 0, true);
  Register(Id::FxStarExp, 0, true);
  GameObject* o = pools().GetPools(Id::FxStarExp, true);
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->transform().parent(), &first.transform()) << "the first registered register is asked first";
  EXPECT_EQ(pools().IdleCount(Id::FxStarExp), 0u) << "a new copy joins the pool when returned";
  pools().SetPools(Id::FxStarExp, *o);
  EXPECT_EQ(pools().IdleCount(Id::FxStarExp), 1u);
}

TEST_F(PoolTest, ComponentReturnsItselfAfterItsDurationUnlessHiddenFirst) {
  Register(Id::FxTapCoins, 2, false, 0.5f);
  GameObject* a = pools().GetPools(Id::FxTapCoins, true);
  GameObject* b = pools().GetPools(Id::FxTapCoins, true);
  Frame(0.3f);
  b->SetActive(false);  // cancels its return
  // Object a is now at 0.6 s, past its 0.5 s, and has returned. Object b was hidden at 0.3 s; the
  // idle count of 1 shows that hiding stops the countdown without returning the object.
  Frame(0.3f);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(pools().IdleCount(Id::FxTapCoins), 1u);
  // Showing b again starts a full 0.5 s: it is still out after 0.3 s and back after 0.6 s.
  b->SetActive(true);
  Frame(0.3f);
  EXPECT_TRUE(b->activeSelf()) << "the countdown restarted when it was shown again";
  Frame(0.3f);
  EXPECT_EQ(pools().IdleCount(Id::FxTapCoins), 2u);
}

TEST_F(PoolTest, DestroyedEntriesAreSkippedAndRegisterTeardownDestroysIdleObjects) {
  PoolRegister& reg = Register(Id::FxLevelUp, 2, true);
  GameObject* first = pools().GetPools(Id::FxLevelUp, true);
  // Returning copy-0 puts it behind copy-1, which is now the next to be handed out and the one
  // destroyed below.
  pools().SetPools(Id::FxLevelUp, *first);
  // The oldest idle copy is destroyed behind the pool's back.
  GameObject& doomed = reg.transform().GetChild(1).gameObject();
  doomed.Destroy();
  // A frame of zero length carries out the destruction without moving the clock.
  Frame(0);
  // The pool must step over the dead entry and reach copy-0, rather than hand out a destroyed
  // object or build a new copy although one is idle.
  GameObject* next = pools().GetPools(Id::FxLevelUp, true);
  EXPECT_EQ(next, first);
  engine::Handle<GameObject> in_use(next);
  reg.gameObject().Destroy();
  Frame(0);
  // The register takes its pool out of the manager when it goes, so neither the pool nor an idle
  // entry remains.
  EXPECT_EQ(pools().m_Length(), 0);
  EXPECT_EQ(pools().IdleCount(Id::FxLevelUp), 0u);
}

}  // namespace
