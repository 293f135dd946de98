// The ads manager in the game scene: one persistent copy with the authored keys, and the `ads`
// section of the state dump following what is on screen.
#include <gtest/gtest.h>

#include "engine/core/AssetPath.h"
#include "engine/testing/StateDump.h"
#include "game/app/shell/AdManagerExtension.h"
#include "game/services/AdsScene.h"
#include "game/services/AdWords.h"
#include "game/app/language/ApplicationLanguage.h"
#include "game/core/ActionManagerExtension.h"
#include "game/core/PlayerData.h"
#include "tests/game/services/AdsFixture.h"

namespace {

class AdsScene : public testsupport::AdsFixture {
 protected:
  // BuildAds creates the manager here instead of the fixture's Make, so manager_, standIn_ and
  // scripted_ stay null; these tests go through AdsManager::Instance().
  void SetUp() override {
    AdsFixture::SetUp();
    engine::AssetPath::AddRoot(TIDEPOOL_ASSET_DIR);
    BuildAds(engine::SceneManager::Instance().activeScene());
    // The argument is in seconds: this runs ten frames of 0.1 s, which gives the first loads time
    // to arrive.
    Frames(1);
  }
  // The dump is built anew on each call, so a check sees the state at that moment and not an
  // earlier copy.
  static nlohmann::json Ads() { return engine::StateDump::Build()["ads"]; }
};

TEST_F(AdsScene, OnePersistentManagerStartedWithTheAuthoredKey) {
  AdsManager* m = AdsManager::Instance();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->gameObject().scene(), &engine::SceneManager::Instance().persistentScene());
  EXPECT_EQ(m->Android_App_Key, "tidepool-desktop-android");
  EXPECT_FALSE(m->iOS_App_Key.empty());
  EXPECT_TRUE(m->IsInit);
  // The second build must not replace the running manager. After one frame the instance is still
  // the first, which lives in the persistent scene, and the active scene holds no manager of that
  // name.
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
  // Null callbacks are accepted; this test needs the video on screen, not its outcome.
  AdManagerExtension::ExecuteRewardAds(nullptr, nullptr, nullptr);
  Frame();
  EXPECT_EQ(Ads()["showing"], true);
  EXPECT_EQ(Ads()["available"], false) << "the video on screen is used up";
  AdManagerExtension::DisableBanner(nullptr);
  Frame();
  EXPECT_EQ(Ads()["banner"], false);
}

// The stand-in's card reads like the rest of the interface, from the first frame and after a
// language change.
class AdsInTheLanguage : public testsupport::AdsFixture {
 protected:
  void SetUp() override {
    AdsFixture::SetUp();
    engine::AssetPath::AddRoot(TIDEPOOL_ASSET_DIR);
    engine::GameObject::Create("bus").AddComponent<ActionEventDispatcher>();
    // French is chosen before the language component and the ads are created, so the first check
    // covers the initial texts and not a later change.
    PlayerData::DefaultLanguage = "fr";
    PlayerData::LanguageChosen = true;
    language = &engine::GameObject::Create("language")
                    .AddComponent<ApplicationLanguage>(std::filesystem::path(TIDEPOOL_ASSET_DIR) / "lang");
    BuildAds(engine::SceneManager::Instance().activeScene());
    Frames(1);
  }
  void TearDown() override {
    // The scene objects go first and the static language settings are put back after them, so
    // later tests do not start in French.
    AdsFixture::TearDown();
    PlayerData::LanguageChosen = false;
    PlayerData::DefaultLanguage = "en";
  }
  // The cast to a reference throws std::bad_cast if the manager runs on some other service, so a
  // wrong set-up fails the test instead of reading unrelated memory. A manager must already exist,
  // since Instance() is dereferenced unchecked.
  static const engine::platform::AdTexts& Words() {
    return dynamic_cast<const engine::platform::AdStandIn&>(*AdsManager::Instance()->service()).texts();
  }
  ApplicationLanguage* language = nullptr;
};

TEST_F(AdsInTheLanguage, TheStandInSpeaksTheInterfaceLanguage) {
  EXPECT_EQ(Words().title, "Publicité");
  EXPECT_EQ(Words().skip, "Passer");
  language->ChangeLanguage("ru");
  EXPECT_EQ(Words().title, "Реклама");
  EXPECT_EQ(Words().videoEndsIn, "Видео закончится через {0} с");
  // The defaults of a fresh AdTexts serve as the yardstick: a text that still equals them after a
  // language change was not translated.
  const engine::platform::AdTexts english;
  for (const char* code : {"de", "vi", "zh-CHS"}) {
    language->ChangeLanguage(code);
    // The close label is compared with the one the language component has just loaded, so the test
    // need not spell out each translation.
    EXPECT_EQ(Words().close, ApplicationLanguage::Text_label_ad_close) << code;
    EXPECT_NE(Words().watchToEnd, english.watchToEnd) << code;
  }
}

}  // namespace
