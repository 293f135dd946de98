// The new-cat announcement: opened by the board for a new highest cat level, it lets its
// appearance finish before anything else happens, and pays the share reward once per share.
#include "ShopFixture.h"
#include "game/board/BoardLinks.h"
#include "game/services/SocialShare.h"
#include "game/content/Content.h"

namespace {

using testsupport::ShopFixture;

class UnlockDialogTest : public ShopFixture {
 protected:
  // The delay before the cat grows plus the growing itself, with a tenth of a second to spare so
  // that the last frame has surely passed.
  static constexpr double kAppear = UIUnlockManager::kAppearDelay + UIUnlockManager::kGrowSeconds + 0.1;
};

TEST_F(UnlockDialogTest, TheBoardsHookOpensTheAnnouncementForTheNewLevel) {
  ASSERT_TRUE(BoardHudLink::IsInstalled()) << "wired with the HUD";
  // Goes through the link the board uses and not to the dialog directly, so the wiring is tested
  // as well.
  BoardHudLink::Get().UnlockItemLevel(3);
  EXPECT_TRUE(unlock->IsOpen());
  EXPECT_EQ(app->CurrentDialog(), static_cast<IDialog*>(unlock));
  EXPECT_EQ(unlock->_Level, 3);
  EXPECT_EQ(Text(view->_NameItem), ApplicationLanguage::GetCatsName(Content::Get().skins.GetId(3)));
  EXPECT_EQ(Text(view->label_level), "Lv.3") << "the new cat's own level";
  EXPECT_EQ(Text(view->_LabelUnlocked), ApplicationLanguage::Text_label_unlocked);
  EXPECT_FLOAT_EQ(view->_ProcessBarEarning->fillAmount, Content::Get().shop.detail.GetEarning(3));
  EXPECT_FALSE(view->transform_talk_chat->activeSelf()) << "the bubble waits for the cat";
  Run(kAppear);
  EXPECT_FALSE(view->is_running_unlocked);
  EXPECT_TRUE(view->transform_talk_chat->activeSelf());
  EXPECT_FALSE(Text(view->label_talk_chat).empty());
  EXPECT_NEAR(view->transform_cat->transform().localScale().x, UIUnlockManager::kFigureScale, 1e-3);
}

// A second announcement during the appearance is dropped, not queued: level, figure, name and
// reward stay those of level 4, and a single close afterwards leaves no dialog open.
TEST_F(UnlockDialogTest, WhileTheCatAppearsASecondCatAndBothButtonsAreIgnored) {
  unlock->UnlockItemLevel(4);
  ASSERT_TRUE(view->is_running_unlocked);
  SkeletonManager* figure = view->figureInUse();
  const std::string name = Text(view->_NameItem);
  const std::string share = Text(view->label_value_share);
  unlock->UnlockItemLevel(20);  // another cat of a new level while the first appears
  EXPECT_EQ(unlock->_Level, 4) << "the share pays for the cat on show";
  EXPECT_EQ(view->figureInUse(), figure);
  EXPECT_EQ(Text(view->_NameItem), name);
  EXPECT_EQ(Text(view->label_value_share), share);

  view->Close();
  view->ShareSocial();
  EXPECT_TRUE(unlock->IsOpen());
  EXPECT_FALSE(unlock->sharePending());
  Run(kAppear);
  // The same call that was ignored a moment ago now works, so the block ends with the appearance.
  view->Close();
  EXPECT_FALSE(unlock->IsOpen());
  EXPECT_FALSE(app->IsDialogEnable);
}

TEST_F(UnlockDialogTest, AnotherDialogClosingTheAnnouncementMidwayStillLetsTheNextOneOpen) {
  unlock->UnlockItemLevel(4);
  MakeDialog("other").EnableHud();
  EXPECT_FALSE(unlock->IsOpen());
  // The appearance has to run to its end although the dialog is closed. If its running flag stayed
  // set, every later announcement would be ignored as in the test above.
  Run(kAppear);
  EXPECT_FALSE(view->is_running_unlocked) << "the appearance finished behind the other dialog";
  unlock->UnlockItemLevel(5);
  EXPECT_EQ(unlock->_Level, 5);
}

TEST_F(UnlockDialogTest, ASharePaysTheLevelsRewardOnceAndClosesWithoutSocialServiceNothingIsPaid) {
  unlock->UnlockItemLevel(6);
  Run(kAppear);
  view->ShareSocial();  // no social service yet: the share never completes
  EXPECT_TRUE(unlock->IsOpen());
  EXPECT_EQ(PlayerData::Coins, 0);

  // Holds the callback handed to the service, so the test decides when, and how often, the share
  // is reported as done.
  std::function<void()> complete;
  struct Social : NullSocialShare {
    std::function<void()>& complete;
    explicit Social(std::function<void()>& c) : complete(c) {}
    void ShareUnlockedCat(int level, std::function<void()> onShared) override {
      EXPECT_EQ(level, 6);
      complete = std::move(onShared);
    }
  } social(complete);
  // Declared after the service it installs, so it is taken out again before that service is
  // destroyed.
  SocialShareLink::Scoped installed(social);
  // The earlier attempt never completed and must not block this one.
  view->ShareSocial();
  // Calling an empty std::function would throw, so the test stops here if the service was never
  // asked.
  ASSERT_TRUE(complete);
  complete();
  complete();  // a service reporting the same share twice
  EXPECT_FALSE(unlock->IsOpen());
  // The reward is counted when the coins land, so the balance is read only after the flight.
  Run(3);  // coins fly to the counter and land
  const ShareData& table = Content::Get().shop.share;
  const double reward = table.GetRewardValue(6) * std::pow(1000.0, table.GetRewardUnit(6));
  EXPECT_NEAR(PlayerData::Coins * std::pow(1000.0, PlayerData::CoinUnit), reward, reward * 1e-9);
  // With a reward of zero the comparison above would hold even if nothing had been paid.
  EXPECT_GT(reward, 0);
}

}  // namespace
