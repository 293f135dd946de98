// The banner through the real dialog slot: visible exactly while a dialog is open.
#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/AdStandIn.h"
#include "game/services/AdsManager.h"
#include "tests/game/app/shell/ShellFixture.h"

namespace {

class AdsDialogBanner : public testsupport::ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    ads->gameObject().Destroy();  // the shell's recorder makes way for the real manager
    // Destroy takes effect at the end of a frame, so one is ended here to have the recorder gone
    // before the new manager is created.
    engine::SceneManager::Instance().EndOfFrame();
    engine::platform::AdStandInOptions o;
    o.loadSeconds = 0;
    o.overlay = false;
    engine::GameObject& go = engine::GameObject::Create("AdsManager");
    go.SetActive(false);
    manager = &go.AddComponent<AdsManager>(std::make_unique<engine::platform::AdStandIn>(o));
    manager->Android_App_Key = "test-key";
    go.SetActive(true);
    // With a load time of zero this one frame is enough for the banner to arrive, which the first
    // assertion in the test relies on.
    Frame(0.05f);
  }
  bool Banner() const { return manager->IsBannerShown(); }

  AdsManager* manager = nullptr;
};

TEST_F(AdsDialogBanner, ShownWhileADialogIsOpenHiddenOnceItCloses) {
  ASSERT_TRUE(manager->IsBannerAvailable);
  EXPECT_FALSE(Banner()) << "no dialog yet";
  testsupport::TestDialog& shop = MakeDialog("shop");
  testsupport::TestDialog& wheel = MakeDialog("wheel");
  shop.EnableHud();
  EXPECT_TRUE(Banner());
  wheel.EnableHud();  // closes the shop on the way
  EXPECT_TRUE(Banner());
  wheel.DisableHud();
  EXPECT_FALSE(Banner());
  // A further frame shows that nothing brings the banner back after the close.
  Frame(0.05f);
  EXPECT_FALSE(Banner());
}

// The shop is still open and `other` never was, yet the banner goes: hiding does not depend on
// which dialog is handed to UnSetDialog.
TEST_F(AdsDialogBanner, ClosingADialogThatIsNotRegisteredHidesIt) {
  testsupport::TestDialog& shop = MakeDialog("shop");
  testsupport::TestDialog& other = MakeDialog("other");
  shop.EnableHud();
  app->UnSetDialog(&other);
  EXPECT_FALSE(Banner());
}

}  // namespace
