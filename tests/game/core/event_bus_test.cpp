// The bus contract: chains in registration order, removal of the last occurrence, empty chains
// dropped on post, delivery over the chain as it stood when the post began, and the mission gate.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Scene.h"
#include "game/core/ActionManagerExtension.h"

namespace {

using ActionID = ActionEnums::ActionID;

// Exercises the event bus, which keeps a chain of callbacks for each text key, first alone and
// then behind the dispatchers. The early tests drive a local EventBus and read the delivery order
// from counters or vectors that the callbacks fill. The fixture tests go through the forwarders of
// ActionManagerExtension and MissionManagerExtension, which need a dispatcher component in the
// scene.
TEST(EventBus, SameCallbackTwiceIsCalledTwiceAndOneRemovalLeavesOne) {
  EventBus bus;
  int calls = 0;
  auto cb = MakeEventCallback([&](const EventPayload&) { ++calls; });
  bus.Register("k", cb);
  bus.Register("k", cb);
  bus.Post("k", {});
  EXPECT_EQ(calls, 2);
  bus.Remove("k", cb);
  bus.Post("k", {});
  EXPECT_EQ(calls, 3);
}

TEST(EventBus, EmptyChainKeepsItsKeyUntilAPostDropsIt) {
  EventBus bus;
  auto cb = MakeEventCallback([](const EventPayload&) {});
  bus.Register("k", cb);
  bus.Remove("k", cb);
  EXPECT_TRUE(bus.HasKey("k"));
  bus.Post("k", {});
  EXPECT_FALSE(bus.HasKey("k"));
  bus.Post("never", {});
  EXPECT_FALSE(bus.HasKey("never")) << "posting does not add keys";
  bus.Register("k", cb);
  EXPECT_EQ(bus.ChainSize("k"), 1u);
}

TEST(EventBus, RemovalTakesTheLastOccurrenceByIdentity) {
  EventBus bus;
  std::vector<char> order;
  auto a = MakeEventCallback([&](const EventPayload&) { order.push_back('a'); });
  auto b = MakeEventCallback([&](const EventPayload&) { order.push_back('b'); });
  // Has the same body as a but is a separate object, so it must not stand in for a on removal.
  auto look_alike = MakeEventCallback([&](const EventPayload&) { order.push_back('a'); });
  bus.Register("k", a);
  bus.Register("k", b);
  bus.Register("k", a);
  bus.Remove("k", look_alike);  // another object: nothing removed
  // The chain is a, b, a here: taking the last a leaves a, b, while taking the first would leave
  // b, a.
  bus.Remove("k", a);
  bus.Post("k", {});
  EXPECT_EQ(order, (std::vector<char>{'a', 'b'}));
}

TEST(EventBus, ChangesDuringDeliveryTakeEffectFromTheNextPost) {
  EventBus bus;
  std::vector<char> order;
  // Declared ahead because the lambda below captures both by reference and reads them only when it
  // is called, after they are assigned.
  EventCallback self_removing, late;
  late = MakeEventCallback([&](const EventPayload&) { order.push_back('l'); });
  self_removing = MakeEventCallback([&](const EventPayload&) {
    order.push_back('s');
    bus.Remove("k", self_removing);
    bus.Register("k", late);
  });
  bus.Register("k", self_removing);
  bus.Post("k", {});
  EXPECT_EQ(order, (std::vector<char>{'s'}));
  bus.Post("k", {});
  EXPECT_EQ(order, (std::vector<char>{'s', 'l'}));
}

TEST(EventBus, NestedPostsDeliverPayloadsInOrder) {
  EventBus bus;
  std::vector<int> seen;
  auto inner = MakeEventCallback([&](const EventPayload& p) { seen.push_back(PayloadInt(p)); });
  auto outer = MakeEventCallback([&](const EventPayload& p) {
    seen.push_back(PayloadInt(p));
    // The test for 1 ends the recursion: the nested post carries 2, so outer posts nothing more.
    if (PayloadInt(p) == 1) bus.Post("k", 2);
  });
  bus.Register("k", outer);
  bus.Register("k", inner);
  bus.Post("k", 1);
  // Outer sees 1 and posts 2, which runs through outer and inner before that post returns; only
  // then does inner get the first 1.
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 2, 1}));
}

TEST(ActionEnums, KeyTextsMatchTheTable) {
  // The texts do not follow from the enumerator names by one rule (TapOnItem gives "tap_item"), so
  // they are pinned one by one.
  EXPECT_EQ(ActionEnums::GetActionString(ActionID::SetStateInteractGame), "set_state_interact_Game");
  EXPECT_EQ(ActionEnums::GetActionString(ActionID::MoreCash), "more_cash");
  EXPECT_EQ(ActionEnums::GetActionString(ActionID::None), "None");
  EXPECT_EQ(MissionEnums::GetKey(MissionEnums::MissionId::TapOnItem), "tap_item");
  EXPECT_EQ(MissionEnums::GetKey(MissionEnums::MissionId::TapOnBox), "tap_box");
}

// Gives each test a scene with one object holding both dispatchers. The scene manager and
// PlayerData::Level are shared by the whole process, so both are put back afterwards.
class DispatcherScene : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::SceneManager::Instance().UnloadAll();
    auto& go = engine::GameObject::Create("buses");
    go.AddComponent<ActionEventDispatcher>();
    go.AddComponent<MissionEventDispatcher>();
  }
  void TearDown() override {
    engine::SceneManager::Instance().UnloadAll();
    PlayerData::Level = 1;
  }
};

TEST_F(DispatcherScene, ForwardersReachTheDispatcherAndDoNothingWithoutOne) {
  bool got = false;
  auto cb = MakeEventCallback([&](const EventPayload& p) { got = PayloadBool(p); });
  ASSERT_NE(ActionManagerExtension::RegisterActionEvent(nullptr, ActionID::SpeedUp, cb), nullptr);
  ActionManagerExtension::PostActionEvent(nullptr, ActionID::SpeedUp, true);
  EXPECT_TRUE(got);
  engine::SceneManager::Instance().UnloadAll();
  EXPECT_EQ(ActionManagerExtension::PostActionEvent(nullptr, ActionID::SpeedUp, false), nullptr);
  // The second post carried false, so a value still true shows that the callback was not run.
  EXPECT_TRUE(got);
}

TEST_F(DispatcherScene, MissionEventsAreDroppedBelowLevelThree) {
  int merges = 0;
  auto cb = MakeEventCallback([&](const EventPayload&) { ++merges; });
  MissionManagerExtension::RegisterMissionEvent(nullptr, MissionEnums::MissionId::Merge, cb);
  PlayerData::Level = 2;
  MissionManagerExtension::PostMissionEvent(nullptr, MissionEnums::MissionId::Merge);
  EXPECT_EQ(merges, 0);
  PlayerData::Level = 3;
  MissionManagerExtension::PostMissionEvent(nullptr, MissionEnums::MissionId::Merge);
  // One and not two: the event posted at level 2 was dropped, not kept for later.
  EXPECT_EQ(merges, 1);
}

}  // namespace
