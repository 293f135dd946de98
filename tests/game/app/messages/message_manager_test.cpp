// Toasts, notices, the force message and the rate panel: timing, replacement, callbacks and the
// wait for open dialogs.
#include "tests/game/app/shell/ShellFixture.h"
#include "game/app/language/ApplicationLanguage.h"
#include "game/app/shell/MessageManagerExtension.h"
#include "game/app/messages/ToastTiming.h"
#include "engine/ui/UiTree.h"
#include "engine/ui/CanvasMetrics.h"

namespace {

// Puts messages up through the message manager, steps the game clock with Run and then reads the
// result from the ui object's panels and texts, the opened addresses and the save. Time limits are
// checked from both sides: a message must still stand shortly before its end and be gone shortly
// after it. The force message and the rate panel are answered through the ui object, as their
// buttons would do, and the tests then look at callbacks or saved values. The reading-time table
// works on plain strings and needs no fixture.
class MessageTest : public testsupport::ShellFixture {};

TEST_F(MessageTest, ToastShowsTheLastTextAndGoesTwoSecondsAfterTheLastMessage) {
  messages->ShowMessage("first");
  EXPECT_TRUE(ToastShown());
  Run(0.5);
  messages->ShowMessage("second");
  EXPECT_EQ(ToastText(), "second");
  // This point is 2.4 s after the first message, whose own two seconds have passed, so the toast
  // still stands only if the second message restarted the countdown.
  Run(1.9);
  EXPECT_TRUE(ToastShown()) << "1.9 s after the second message";
  EXPECT_TRUE(messages->IsMessageShowing());
  Run(0.2);
  EXPECT_FALSE(ToastShown()) << "2.1 s after the second message";
  EXPECT_FALSE(messages->IsMessageShowing());
}

// Short texts get the two seconds; longer ones reading time on top, up to a cap; ideographs
// weigh more than letters.
TEST(ToastTiming, LongTextsGetReadingTime) {
  struct Case {
    const char* text;
    float low, high;
  };
  // Equal bounds demand an exact value: 2 s is the floor, which even an empty text gets, and 6 s
  // the cap. The 15 characters of the Chinese line must get more than the 12 of "No free spot".
  // The Russian line takes 80 bytes in UTF-8 yet may not exceed the English one of 49, so length
  // has to be counted in characters, not bytes.
  for (const Case& c : {Case{"", 2, 2}, Case{"No free spot", 2, 2}, Case{"No free spot on the board! Merge some cats first.", 3.5f, 4},
                        Case{"没有空位啦！先合成几只猫咪吧。", 2.8f, 3.4f},
                        Case{"На поле нет места! Сначала объедини котиков.", 3.1f, 3.5f},
                        Case{"an endless text an endless text an endless text an endless text an endless text an endless text", 6, 6}}) {
    const float s = ToastTiming::Seconds(c.text);
    EXPECT_GE(s, c.low) << c.text;
    EXPECT_LE(s, c.high) << c.text;
  }
}

TEST_F(MessageTest, ALongToastStaysLongEnoughToRead) {
  const std::string text = "Plus de place sur le plateau ! Fusionne d'abord quelques chats.";
  messages->ShowMessage(text);
  // The expected time comes from the same function the toast should follow, so a change of its
  // rates does not break this test. The assertion below makes sure the text is long enough to tell
  // reading time from the flat two seconds.
  const float seconds = ToastTiming::Seconds(text);
  ASSERT_GT(seconds, 3);
  // The check falls 0.1 s before the computed end, and the next one 0.1 s after it.
  Run(seconds - 0.1f);
  EXPECT_TRUE(ToastShown());
  Run(0.2);
  EXPECT_FALSE(ToastShown());
}

TEST_F(MessageTest, ToastGrowsInAndIsNotHeldByAStoppedGameClock) {
  // With the time scale at 0, scaled time stands still, so both the growth and the countdown must
  // run on unscaled time or the toast would never appear or never go.
  engine::Time::SetTimeScale(0);
  messages->ShowMessage("paused");
  engine::Transform& t = ui->_TransformMessageHud->transform();
  EXPECT_EQ(t.localScale().x, 0) << "grows from nothing";
  Run(0.25);
  EXPECT_FLOAT_EQ(t.localScale().x, 1);
  // Together with the quarter second above this makes 2.25 s, past the two seconds of a short
  // text.
  Run(2.0);
  EXPECT_FALSE(ToastShown());
}

TEST_F(MessageTest, ClosingTheToastEndsItAndANewOneStartsAfresh) {
  messages->ShowMessage("one");
  ui->CloseMessage();
  EXPECT_FALSE(ToastShown());
  messages->ShowMessage("two");
  EXPECT_TRUE(ToastShown());
  Run(1.9);
  EXPECT_TRUE(ToastShown()) << "the old countdown must not hide the new toast early";
  Run(0.2);
  EXPECT_FALSE(ToastShown());
}

TEST_F(MessageTest, TheToastTakesNoTap) {
  messages->ShowMessage("over a button");
  // Lets the toast grow to its full size first; a ray through a plate still at scale 0 would prove
  // nothing.
  Run(0.3);
  const engine::Vec2 centre = ui->_TransformMessageHud->GetWorldCenter();
  const engine::ui::UiHit hit = engine::ui::Raycast(engine::ui::ReferenceToCanvas(centre));
  // The ray reports a single graphic, which could be a child of the toast, so the walk climbs
  // through all its parents. When nothing was hit the loop does not run and the test passes.
  for (const engine::GameObject* o = hit.graphic ? &hit.graphic->gameObject() : nullptr; o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
    EXPECT_NE(o, &ui->_TransformMessageHud->gameObject()) << "the toast caught the tap";
}

TEST_F(MessageTest, NoticeStaysTwoSecondsAndTakesItsIcon) {
  const engine::Sprite* icon = app->GetIconReward(RewardEnums::RewardId::Diamonds);
  messages->ShowNotice("done", icon);
  EXPECT_TRUE(UIMessageManager::Shown(ui->_TransformNoticeHud));
  EXPECT_EQ(widgets::TextOf(ui->_NoticeText), "done");
  EXPECT_EQ(ui->_NoticeIcon->sprite, icon);
  // As with a short toast, 1.9 s is inside the two seconds and the 0.2 s that follow lead past
  // them.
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
  EXPECT_EQ(widgets::TextOf(ui->_ForceText), "update");
  ui->AcceptMessage();
  // The second call stands for a double tap: the callback must be spent after the first, so the
  // count stays at 1.
  ui->AcceptMessage();
  EXPECT_EQ(accepted, 1);
  EXPECT_EQ(closed, 0);
  EXPECT_FALSE(UIMessageManager::Shown(ui->_TransformForceGroup));

  // The counters carry on from the first message, so accepted staying at 1 also shows that closing
  // does not run the accept callback.
  messages->ShowForceMessage("update", true, [&] { ++accepted; }, [&] { ++closed; });
  EXPECT_TRUE(UIMessageManager::Shown(ui->transform_close_update));
  ui->CloseForceMessage();
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(accepted, 1);
}

TEST_F(MessageTest, RatePanelWaitsForTheOpenDialogAndIgnoresASecondRequest) {
  testsupport::TestDialog& shop = MakeDialog("shop");
  shop.EnableHud();
  // Both requests fall while the shop is open: the first one waits, and the second must not queue
  // another panel.
  messages->ShowRate(false);
  messages->ShowRate(false);
  Run(1.0);
  EXPECT_FALSE(RateShown());
  EXPECT_TRUE(messages->IsRateWaiting());
  shop.DisableHud();
  // The waiting request needs frames to notice that the dialog has closed, so the panel is not
  // expected at once.
  Run(0.1);
  EXPECT_TRUE(RateShown());
  EXPECT_FALSE(messages->IsRateWaiting());
  EXPECT_EQ(widgets::TextOf(ui->_Description_Rate), ApplicationLanguage::Text_description_rate_me);
}

TEST_F(MessageTest, AcceptingTheRatePanelOpensTheStoreAndIsRemembered) {
  messages->ShowRate(false);
  // Even with no dialog open the panel is given a few frames to come up.
  Run(0.1);
  ASSERT_TRUE(RateShown());
  ui->AcceptRate();
  EXPECT_FALSE(RateShown());
  ASSERT_EQ(opened_urls.size(), 1u);
  EXPECT_EQ(opened_urls[0], "market://details?id=com.morvane.tidepool");
  // The answer is kept in the save under this key; a later unforced request finds it and shows
  // nothing, while a forced one passes over it.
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
  // Closing must leave the key unset, since it is the saved acceptance that silences later
  // requests.
  EXPECT_EQ(store->GetInt("RateOpened", 0), 0);
  messages->ShowRate(false);
  Run(0.1);
  EXPECT_TRUE(RateShown());
}

TEST_F(MessageTest, ForwarderDoesNothingWithoutAMessageManager) {
  messages->gameObject().Destroy();
  // The destruction takes effect with a frame; without it the forwarder might still find the
  // manager.
  Frame(0.05f);
  MessageManagerExtension::ShowMessage(nullptr, "nobody hears");
  Run(0.1);
  SUCCEED();
}

}  // namespace
