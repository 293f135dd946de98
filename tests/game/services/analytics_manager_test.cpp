// Analytics: the events and their one parameter, and the queue that holds them for a back-end
// that is not ready yet.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "game/app/shell/AnalyticsManagerExtension.h"
#include "game/app/shell/IButtonAnalytics.h"
#include "game/services/AttributionManager.h"
#include "tests/game/services/ServicesFixture.h"

namespace {

using testsupport::ServicesFixture;
using Analytics = ServicesFixture;

// std::get throws if the parameter does not hold a string, so reading through this also checks
// that the value was sent as text.
std::string Text(const engine::platform::EventParameter& p) { return std::get<std::string>(p.value); }

TEST_F(Analytics, RecordersSendTheirEventWithOneTextParameterToBothBackEnds) {
  MakeCloud();
  MakeServices();
  MakeAnalytics();
  Frames(2);  // both back-ends ready
  ASSERT_TRUE(CloudServiceManager::IsCloudReady);
  ASSERT_TRUE(ServiceManager::Is_Init_Share);

  struct Case {
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*record)();
    const char* event;
    const char* param;
    const char* value;
  };
  // Numbers are expected as text: level 12 arrives as "12". A mission joins its name and level
  // into one value, so Merge at level 3 becomes "merge-Lv.3".
  const Case cases[] = {
      {[] { AnalyticsManagerExtension::RecordCompletedMission(MissionEnums::MissionId::Merge, 3); },
       "completed_mission", "name", "merge-Lv.3"},
      {[] { AnalyticsManagerExtension::RecordLevelUp(12); }, "level_up", "level", "12"},
      {[] { AnalyticsManagerExtension::RecordShareSocial(7); }, "share_fb", "level", "7"},
      {[] { AnalyticsManagerExtension::RecordTouchButton("touch_rate_us"); }, "touch_button", "name", "touch_rate_us"},
      {[] { IButtonAnalytics::Record("find_settings"); }, "touch_button", "name", "find_settings"},
      {[] { AnalyticsManagerExtension::RecordCompletedTutorial(TutorialEnums::TutorialId::HowToPlayGame); },
       "completed_tutorial", "name", "how_to_play_game"},
  };
  for (const Case& c : cases) {
    // Both logs are emptied before each case, so the size checks prove that a single call sends
    // exactly one event to each side.
    cloud_->events.clear();
    social_->appEvents.clear();
    c.record();
    ASSERT_EQ(cloud_->events.size(), 1u) << c.event;
    EXPECT_EQ(cloud_->events[0].name, c.event);
    ASSERT_EQ(cloud_->events[0].parameters.size(), 1u);
    EXPECT_EQ(cloud_->events[0].parameters[0].name, c.param);
    EXPECT_EQ(Text(cloud_->events[0].parameters[0]), c.value);
    ASSERT_EQ(social_->appEvents.size(), 1u);
    EXPECT_EQ(social_->appEvents[0].name, c.event);
    EXPECT_FALSE(social_->appEvents[0].valueToSum.has_value());
    ASSERT_TRUE(social_->appEvents[0].params.has_value());
    EXPECT_EQ(social_->appEvents[0].params->at(c.param), c.value);
  }
}

// Each back-end has its own queue, and one being late does not hold up the other. Levels 2 and 3
// with a button press between them reach the social side as soon as it is up, while the cloud gets
// the same three, in the same order, only after its check succeeds.
TEST_F(Analytics, EventsBeforeABackEndIsReadyWaitAndGoOutInOrderOnceItIs) {
  social_ = nullptr;
  MakeAnalytics();
  AnalyticsManagerExtension::RecordLevelUp(2);
  AnalyticsManagerExtension::RecordTouchButton("find_shop");
  MakeCloud();
  // Set before the first frame runs, so the cloud manager's check finds the back-end unavailable
  // and the events stay queued.
  cloud_->status = engine::platform::DependencyStatus::Unavailable;
  MakeServices();
  Frames(2);
  // The social service is up, the cloud's check failed: only the social side has them.
  ASSERT_TRUE(ServiceManager::Is_Init_Share);
  ASSERT_FALSE(CloudServiceManager::IsCloudReady);
  ASSERT_EQ(social_->appEvents.size(), 2u);
  EXPECT_EQ(social_->appEvents[0].name, "level_up");
  EXPECT_EQ(social_->appEvents[1].name, "touch_button");
  EXPECT_TRUE(cloud_->events.empty());

  AnalyticsManagerExtension::RecordLevelUp(3);  // behind the two still waiting for the cloud
  // No frame has run since the call: a back-end that is ready gets its event directly, without
  // passing through the queue.
  EXPECT_EQ(social_->appEvents.size(), 3u);
  cloud_->status = engine::platform::DependencyStatus::Available;
  CloudServiceManager::Instance()->OnApplicationPause(false);  // coming back tries the check again
  Frames(2);
  ASSERT_EQ(cloud_->events.size(), 3u);
  EXPECT_EQ(cloud_->events[0].name, "level_up");
  EXPECT_EQ(Text(cloud_->events[0].parameters[0]), "2");
  EXPECT_EQ(cloud_->events[1].name, "touch_button");
  EXPECT_EQ(Text(cloud_->events[2].parameters[0]), "3");
  EXPECT_EQ(AnalyticsManager::Instance()->waitingCloud(), 0u);
  EXPECT_EQ(AnalyticsManager::Instance()->waitingSocial(), 0u);
}

// Levels 0 up to kQueueLimit + 4 are recorded, five more than fit. Each one over the limit pushes
// out the oldest, so 0 to 4 are lost and the first event delivered is level 5.
TEST_F(Analytics, AQueueForABackEndThatNeverComesKeepsOnlyTheNewest) {
  AnalyticsManager& a = MakeAnalytics();
  for (std::size_t i = 0; i < AnalyticsManager::kQueueLimit + 5; ++i) AnalyticsManagerExtension::RecordLevelUp(int(i));
  EXPECT_EQ(a.waitingCloud(), AnalyticsManager::kQueueLimit);
  MakeCloud();
  Frames(2);
  ASSERT_EQ(cloud_->events.size(), AnalyticsManager::kQueueLimit);
  EXPECT_EQ(Text(cloud_->events.front().parameters[0]), "5");
}

TEST_F(Analytics, ParametersGoFloatsTextsIntegersAndNoneMeansAValueOfOne) {
  MakeCloud();
  MakeServices();
  AnalyticsManager& a = MakeAnalytics();
  Frames(2);
  using P = AnalyticsEnums::AnalyticsParam;
  // Level is added before Name, yet the cloud receives the name first and the level second:
  // parameters are grouped by type, texts ahead of integers, and not kept in the order of the
  // calls. The integer keeps its type here instead of turning into text.
  a.Clear().AddParameters(P::Level, 4).AddParameters(P::Name, "x").RecordAnalytics(AnalyticsEnums::AnalyticsID::BuyItems);
  ASSERT_EQ(cloud_->events.back().parameters.size(), 2u);
  EXPECT_EQ(cloud_->events.back().parameters[0].name, "name");
  EXPECT_EQ(std::get<std::int64_t>(cloud_->events.back().parameters[1].value), 4);
  // With no parameters the two sides differ: the cloud gets an empty list, while the social side
  // gets a value of 1 and no parameter map.
  a.Clear().RecordAnalytics(AnalyticsEnums::AnalyticsID::Upgrade);
  EXPECT_EQ(cloud_->events.back().name, "upgrade_equipments");
  EXPECT_TRUE(cloud_->events.back().parameters.empty());
  EXPECT_EQ(social_->appEvents.back().valueToSum, 1.0);
  EXPECT_FALSE(social_->appEvents.back().params.has_value());
}

}  // namespace

namespace {

TEST_F(Analytics, AttributionStartsOnceWithTheAppIdOnlyWhenEnabled) {
  for (const bool enabled : {false, true}) {
    // The loop runs both settings in one test, so the manager of the disabled round has to be
    // unloaded before the enabled one is made.
    engine::SceneManager::Instance().UnloadAll();
    engine::GameObject& go = engine::GameObject::Create("AttributionManager");
    go.SetActive(false);
    auto service = std::make_unique<engine::platform::MemoryAttribution>();
    engine::platform::MemoryAttribution* seen = service.get();
    AttributionManager& m = go.AddComponent<AttributionManager>(std::move(service));
    // The flag and the key are set while the object is inactive, so they are in place when
    // activation lets the manager start.
    m.IsEnableAttribution = enabled;
    m.AttributionKey = "dev-key";
    go.SetActive(true);
    // Two frames rather than one, so a start repeated on the second frame would raise the count
    // above 1.
    Frames(2);
    EXPECT_EQ(seen->starts, enabled ? 1 : 0);
    if (!enabled) continue;
    EXPECT_EQ(seen->key, "dev-key");
    // The test sets neither the app id nor the receiver, so both are supplied on the manager's
    // side; the receiver matches the name of the object created above.
    EXPECT_EQ(seen->appId, "com.morvane.tidepool");
    EXPECT_EQ(seen->receiver, "AttributionManager");
  }
}

}  // namespace
