// Toasts, notices, the force message and the rate panel: timing, replacement, callbacks and the
// wait for open dialogs.
#include "tests/game/app/shell/ShellFixture.h"
#include "game/app/language/ApplicationLanguage.h"
#include "game/app/shell/MessageManagerExtension.h"

namespace {

class MessageTest : public testsupport::ShellFixture {};

TEST_F(MessageTest, ToastShowsTheLastTextAndGoesAboutASecondAfterTheLastMessage) {
  messages->ShowMessage("first");
  EXPECT_TRUE(ToastShown());
  Run(0.5);
  messages->ShowMessage("second");
  EXPECT_EQ(ToastText(), "second");
  Run(0.9);
  EXPECT_TRUE(ToastShown()) << "0.9 s after the second message";
  EXPECT_TRUE(messages->IsMessageShowing());
  Run(0.2);
  EXPECT_FALSE(ToastShown()) << "1.1 s after the second message";
  EXPECT_FALSE(messages->IsMessageShowing());
}

TEST_F(MessageTest, ToastGrowsInAndIsNotHeldByAStoppedGameClock) {
  engine::Time::SetTimeScale(0);
  messages->ShowMessage("paused");
  engine::Transform& t = ui->_TransformMessageHud->transform();
  EXPECT_EQ(t.localScale().x, 0) << "grows from nothing";
  Run(0.25);
  EXPECT_FLOAT_EQ(t.localScale().x, 1);
  Run(1.0);
  EXPECT_FALSE(ToastShown());
}

TEST_F(MessageTest, TappingTheToastClosesItAndANewOneStartsAfresh) {
  messages->ShowMessage("one");
  ui->CloseMessage();
  EXPECT_FALSE(ToastShown());
  messages->ShowMessage("two");
  EXPECT_TRUE(ToastShown());
  Run(0.9);
  EXPECT_TRUE(ToastShown()) << "the old countdown must not hide the new toast early";
  Run(0.2);
  EXPECT_FALSE(ToastShown());
}

TEST_F(MessageTest, NoticeStaysTwoSecondsAndTakesItsIcon) {
  const engine::Sprite* icon = app->GetIconReward(RewardEnums::RewardId::Diamonds);
  messages->ShowNotice("done", icon);
  EXPECT_TRUE(UIMessageManager::Shown(ui->_TransformNoticeHud));
  EXPECT_EQ(UIMessageManager::TextOf(ui->_NoticeText), "done");
  EXPECT_EQ(ui->_NoticeIcon->sprite, icon);
  Run(1.9);
  EXPECT_TRUE(messages->IsNoticeShowing());
  Run(0.2);
  EXPECT_FALSE(messages->IsNoticeShowing());
  EXPECT_FALSE(UIMessageManager::Shown(ui->_TransformNoticeHud));
}

TEST_F(MessageTest, ForceMessageRunsEachCallbackOnceAndShowsCloseOnlyWhenAllowed) {
  int accepted = 0, closed = 0;
  messages->ShowForceMessage("update", false, [&] { ++accepted; }, [&] { ++closed; });
  EXPECT_TRUE(UIMessageManager::Shown(ui->_TransformForceGroup));
  EXPECT_FALSE(UIMessageManager::Shown(ui->transform_close_update));
  EXPECT_EQ(UIMessageManager::TextOf(ui->_ForceText), "update");
  ui->AcceptMessage();
  ui->AcceptMessage();
  EXPECT_EQ(accepted, 1);
  EXPECT_EQ(closed, 0);
  EXPECT_FALSE(UIMessageManager::Shown(ui->_TransformForceGroup));

  messages->ShowForceMessage("update", true, [&] { ++accepted; }, [&] { ++closed; });
  EXPECT_TRUE(UIMessageManager::Shown(ui->transform_close_update));
  ui->CloseForceMessage();
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(accepted, 1);
}

TEST_F(MessageTest, RatePanelWaitsForTheOpenDialogAndIgnoresASecondRequest) {
  testsupport::TestDialog& shop = MakeDialog("shop");
  shop.EnableHud();
  messages->ShowRate(false);
  messages->ShowRate(false);
  Run(1.0);
  EXPECT_FALSE(RateShown());
  EXPECT_TRUE(messages->IsRateWaiting());
  shop.DisableHud();
  Run(0.1);
  EXPECT_TRUE(RateShown());
  EXPECT_FALSE(messages->IsRateWaiting());
  EXPECT_EQ(UIMessageManager::TextOf(ui->_Description_Rate), ApplicationLanguage::Text_description_rate_me);
}

TEST_F(MessageTest, AcceptingTheRatePanelOpensTheStoreAndIsRemembered) {
  messages->ShowRate(false);
  Run(0.1);
  ASSERT_TRUE(RateShown());
  ui->AcceptRate();
  EXPECT_FALSE(RateShown());
  ASSERT_EQ(opened_urls.size(), 1u);
  EXPECT_EQ(opened_urls[0], "market://details?id=com.morvane.tidepool");
  EXPECT_EQ(store->GetInt("RateOpened", 0), 1);

  messages->ShowRate(false);
  Run(0.1);
  EXPECT_FALSE(RateShown()) << "never asked again once accepted";
  messages->ShowRate(true);
  Run(0.1);
  EXPECT_TRUE(RateShown()) << "unless forced";
}

TEST_F(MessageTest, ClosingTheRatePanelAsksAgainNextTime) {
  messages->ShowRate(false);
  Run(0.1);
  ui->CloseRate();
  EXPECT_FALSE(RateShown());
  EXPECT_EQ(store->GetInt("RateOpened", 0), 0);
  messages->ShowRate(false);
  Run(0.1);
  EXPECT_TRUE(RateShown());
}

TEST_F(MessageTest, ForwarderDoesNothingWithoutAMessageManager) {
  messages->gameObject().Destroy();
  Frame(0.05f);
  MessageManagerExtension::ShowMessage(nullptr, "nobody hears");
  Run(0.1);
  SUCCEED();
}

}  // namespace
