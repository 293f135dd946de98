// What the game takes from the remote settings document, the cache that serves offline, the
// notification delay and the update prompt.
#include <gtest/gtest.h>

#include "game/app/messages/MessageManager.h"
#include "game/core/Version.h"
#include "game/services/RemoteRules.h"
#include "tests/game/services/ServicesFixture.h"

namespace {

using testsupport::ServicesFixture;
using engine::platform::RemoteFetchResult;

// Check judges the document as a whole: one field of the wrong type or out of range refuses all of
// it. Absent keys are fine, even all of them, and unknown keys are skipped.
TEST(RemoteDocument, IsTakenWholeOnlyWithTheRightTypesAndSaneValues) {
  struct Case {
    const char* text;
    bool taken;
  };
  const Case cases[] = {
      {R"({"notification_time": 43200, "update_version": 2099010101, "update_skip": true})", true},
      {R"({})", true},
      {R"({"other": "ignored"})", true},
      {R"({"messages": [{"id": "a", "text": "Hello"}]})", true},
      {R"({"notification_time": "43200"})", false},
      {R"({"notification_time": -1})", false},
      {R"({"notification_time": 99999999})", false},
      {R"({"notification_time": 1.5})", false},
      {R"({"update_version": "2099010101"})", false},
      {R"({"update_version": -5})", false},
      {R"({"update_version": 18446744073709551615})", false},
      {R"({"update_skip": "yes"})", false},
      {R"({"messages": "hi"})", false},
      {R"({"messages": [{"id": "a"}]})", false},
      {R"({"messages": [{"id": 1, "text": "x"}]})", false},
      {"{broken", false},
      {"[1, 2]", false},
      {"", false},
  };
  for (const Case& c : cases) {
    // Each round starts from fresh values filled with version 7, which is neither the default 0
    // nor a number in the table. A refusal that cleared or half wrote the values would therefore
    // show in the check below.
    engine::platform::RemoteValues values;
    std::string error;
    ASSERT_TRUE(RemoteRules::Check(R"({"update_version": 7})", values, error));
    EXPECT_EQ(RemoteRules::Check(c.text, values, error), c.taken) << c.text;
    // A refused document leaves the values it found alone.
    if (!c.taken) {
      EXPECT_EQ(RemoteRules::UpdateVersion(values), 7) << c.text;
      EXPECT_FALSE(error.empty());
    }
  }
}

TEST(UpdatePrompt, ShowsOnlyForANewerBuildNotYetDismissed) {
  struct Case {
    // The remote version comes as a number, but the bundle version and the stored dismissal are
    // text and can each fail to parse. An unreadable bundle version blocks the prompt, since
    // nothing can then be called newer, while an unreadable dismissal lets it through.
    std::int64_t remote;
    const char* bundle;
    const char* dismissed;
    bool prompt;
  };
  const Case cases[] = {
      {2019050902, "2019050901", "2019050901", true},
      {2019050901, "2019050901", "2019050901", false},  // the same build
      {0, "2019050901", "2019050901", false},           // no remote value
      {2019050902, "2019050901", "2019050902", false},  // dismissed this version
      {2019050903, "2019050901", "2019050902", true},   // but not the next
      {2019050902, "2019050901", "garbage", true},      // a broken dismissal counts as 0
      {2019050902, "not-a-number", "0", false},
      {2019050902, "", "0", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RemoteRules::ShouldPrompt(c.remote, c.bundle, c.dismissed), c.prompt) << c.remote << " " << c.dismissed;
}

using RemoteSettings = ServicesFixture;

TEST_F(RemoteSettings, AGoodFetchSetsTheDelayAndIsKeptForWhenTheNetworkIsGone) {
  // The braces hold the success flag, the body and the error text, in that order.
  MakeCloud({true, R"({"notification_time": 43200, "update_version": 5})", {}});
  Frames(2);
  EXPECT_EQ(Contains::time_to_push, 43200);
  EXPECT_FALSE(Prefs::GetString(CloudServiceManager::kCacheKey, "").empty());

  // The next run is offline, then gets a broken document: the saved values serve both times.
  for (const RemoteFetchResult& next : {RemoteFetchResult{false, {}, "no network"},
                                        RemoteFetchResult{true, "{not json", {}},
                                        RemoteFetchResult{true, R"({"notification_time": "soon"})", {}}}) {
    // Unloading the scenes ends the previous manager and stands for a restart of the game; the
    // saved preferences outlive it.
    engine::SceneManager::Instance().UnloadAll();
    // The delay is a static and would keep 43200 from the run before, so it is zeroed to prove
    // that the manager sets it again from the cache.
    Contains::time_to_push = 0;
    CloudServiceManager& cloud = MakeCloud(next);
    Frames(2);
    EXPECT_EQ(Contains::time_to_push, 43200) << next.body;
    EXPECT_EQ(RemoteRules::UpdateVersion(cloud.values()), 5);
    // Serving the cache does not hide the failure: the values are usable and the error is still
    // reported.
    EXPECT_FALSE(cloud.lastError().empty());
  }
}

TEST_F(RemoteSettings, WithoutAnyGoodFetchTheDefaultsApply) {
  // Starting from 1 shows that the default of 36000 is really written and not just left in place.
  Contains::time_to_push = 1;
  CloudServiceManager& cloud = MakeCloud({false, {}, "HTTP status 500"});
  Frames(2);
  EXPECT_EQ(Contains::time_to_push, 36000);
  EXPECT_EQ(RemoteRules::UpdateVersion(cloud.values()), 0);
}

TEST_F(RemoteSettings, ANewerBuildPromptsOnceTheBoardAndTheCloudAreReady) {
  MessageManager& messages = engine::GameObject::Create("MessageManager").AddComponent<MessageManager>();
  // Taking the bundle version plus one keeps the test valid for whichever build it runs in:
  // 2019050901 would give 2019050902. ParseCode's result is dereferenced unchecked, so the bundle
  // version must be numeric.
  const std::string newer = std::to_string(*RemoteRules::ParseCode(Version::bundleVersion) + 1);
  CloudServiceManager& cloud = MakeCloud({true, R"({"update_version": )" + newer + "}", {}});
  // These frames leave time for the fetch to be taken in, so the missing prompt comes from the
  // board not being ready and not from a document still on its way.
  Frames(3);
  EXPECT_FALSE(cloud.promptShown());  // the board is not built yet
  ApplicationManager::IsGameReady = true;
  Frames(1);
  ASSERT_TRUE(cloud.promptShown());
  // Closing it stores the version, so it is not offered again.
  messages.DoCloseForceMessage();
  EXPECT_EQ(Contains::LastVersionUpdate(), newer);
  EXPECT_FALSE(RemoteRules::ShouldPrompt(std::stoll(newer), Version::bundleVersion, Contains::LastVersionUpdate()));
}

TEST_F(RemoteSettings, PushMessagesFromTheDocumentAreEachShownOnce) {
  CloudServiceManager& cloud = MakeCloud({true, R"({"messages": [{"id": "m1", "text": "Hi"}, {"id": "m2", "text": "Yo"}]})", {}});
  Frames(2);
  const std::string seen = Prefs::GetString(CloudServiceManager::kSeenMessagesKey, "");
  // The ids shown so far share one stored string. Searching for each id keeps the test independent
  // of how they are separated.
  EXPECT_NE(seen.find("m1"), std::string::npos);
  EXPECT_NE(seen.find("m2"), std::string::npos);
  (void)cloud;
  engine::SceneManager::Instance().UnloadAll();
  MakeCloud({true, R"({"messages": [{"id": "m1", "text": "Hi"}]})", {}});
  Frames(2);
  // An unchanged string proves two things: m1 is not added a second time, and m2 is not forgotten
  // although the new document no longer lists it.
  EXPECT_EQ(Prefs::GetString(CloudServiceManager::kSeenMessagesKey, ""), seen);
}

}  // namespace
