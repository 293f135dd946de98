// The ads manager in the game scene: one persistent copy with the authored keys, and the `ads`
// section of the state dump following what is on screen.
#include <gtest/gtest.h>

#include "engine/core/AssetPath.h"
#include "engine/testing/StateDump.h"
#include "game/app/shell/AdManagerExtension.h"
#include "game/services/AdsScene.h"
#include "tests/game/services/AdsFixture.h"

namespace {

class AdsScene : public testsupport::AdsFixture {
 protected:
  void SetUp() override {
    AdsFixture::SetUp();
    engine::AssetPath::AddRoot(TIDEPOOL_ASSET_DIR);
    BuildAds(engine::SceneManager::Instance().activeScene());
    Frames(1);
  }
  static nlohmann::json Ads() { return engine::StateDump::Build()["ads"]; }
};

TEST_F(AdsScene, OnePersistentManagerStartedWithTheAuthoredKey) {
  AdsManager* m = AdsManager::Instance();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->gameObject().scene(), &engine::SceneManager::Instance().persistentScene());
  EXPECT_EQ(m->Android_App_Key, "tidepool-desktop-android");
  EXPECT_FALSE(m->iOS_App_Key.empty());
  EXPECT_TRUE(m->IsInit);
  BuildAds(engine::SceneManager::Instance().activeScene());  // the next scene's build
  Frame();
  EXPECT_EQ(AdsManager::Instance(), m);
  EXPECT_EQ(engine::SceneManager::Instance().activeScene().Find("AdsManager"), nullptr);
}

TEST_F(AdsScene, TheStateDumpShowsAvailabilityTheVideoAndTheBanner) {
  EXPECT_EQ(Ads()["available"], true);
  EXPECT_EQ(Ads()["showing"], false);
  EXPECT_EQ(Ads()["banner"], false);
  AdManagerExtension::ExecuteBanner(nullptr);
  Frame();
  EXPECT_EQ(Ads()["banner"], true);
  AdManagerExtension::ExecuteRewardAds(nullptr, nullptr, nullptr);
  Frame();
  EXPECT_EQ(Ads()["showing"], true);
  EXPECT_EQ(Ads()["available"], false) << "the video on screen is used up";
  AdManagerExtension::DisableBanner(nullptr);
  Frame();
  EXPECT_EQ(Ads()["banner"], false);
}

}  // namespace
