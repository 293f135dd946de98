// The open-dialog slot: one dialog at a time, the banner while one is open, and a slot that never
// hands out a dialog that is gone.
#include "ShellFixture.h"

namespace {

using testsupport::TestDialog;

class DialogSlotTest : public testsupport::ShellFixture {};

TEST_F(DialogSlotTest, OpeningASecondDialogClosesTheFirstAndLeavesOnlyTheSecond) {
  TestDialog& shop = MakeDialog("shop");
  TestDialog& wheel = MakeDialog("wheel");
  shop.EnableHud();
  EXPECT_TRUE(app->IsDialogEnable);
  EXPECT_EQ(app->CurrentDialog(), &shop);

  wheel.EnableHud();
  EXPECT_FALSE(shop.open);
  EXPECT_EQ(shop.closes, 1);
  EXPECT_TRUE(wheel.open);
  EXPECT_EQ(app->CurrentDialog(), &wheel);
  EXPECT_TRUE(app->IsDialogEnable) << "the first dialog's own close must not leave the slot marked empty";
  // Each opening shows the banner, which makes two, and the shop's close on being replaced hides
  // it once.
  EXPECT_EQ(ads->banners_shown, 2);
  EXPECT_EQ(ads->banners_hidden, 1);
}

// The flag and the slot are separate: UnSetDialog clears the flag and hides the banner for
// whichever dialog calls it, but empties the slot only for the one registered.
TEST_F(DialogSlotTest, ClosingADialogThatIsNotRegisteredStillClearsTheFlagAndHidesTheBanner) {
  TestDialog& shop = MakeDialog("shop");
  TestDialog& other = MakeDialog("other");
  shop.EnableHud();
  app->UnSetDialog(&other);
  EXPECT_FALSE(app->IsDialogEnable);
  EXPECT_EQ(ads->banners_hidden, 1);
  EXPECT_EQ(app->CurrentDialog(), &shop) << "the registered dialog stays in the slot";
  EXPECT_TRUE(shop.open);
}

TEST_F(DialogSlotTest, ReopeningTheOpenDialogDoesNotCloseIt) {
  TestDialog& shop = MakeDialog("shop");
  shop.EnableHud();
  // Taking the slot a second time must not treat the dialog as its own predecessor and close it.
  shop.EnableHud();
  EXPECT_EQ(shop.closes, 0);
  EXPECT_TRUE(app->IsDialogEnable);
  EXPECT_EQ(app->CurrentDialog(), &shop);
}

TEST_F(DialogSlotTest, ADestroyedDialogIsNeverClosedAgainThroughTheSlot) {
  TestDialog& shop = MakeDialog("shop");
  shop.EnableHud();
  shop.gameObject().Destroy();
  // Destruction is given a frame to take effect; after that the slot must answer null and not a
  // stale pointer.
  Frame(0.05f);
  EXPECT_EQ(app->CurrentDialog(), nullptr);
  TestDialog& wheel = MakeDialog("wheel");
  wheel.EnableHud();  // must not call the destroyed one
  EXPECT_EQ(app->CurrentDialog(), &wheel);
}

TEST_F(DialogSlotTest, WithoutAnAdsManagerDialogsStillOpenAndClose) {
  // The banner calls have nobody to go to now, and the slot has to work without them.
  ads->gameObject().Destroy();
  Frame(0.05f);
  TestDialog& shop = MakeDialog("shop");
  shop.EnableHud();
  EXPECT_TRUE(app->IsDialogEnable);
  shop.DisableHud();
  EXPECT_FALSE(app->IsDialogEnable);
  EXPECT_EQ(app->CurrentDialog(), nullptr);
}

}  // namespace
