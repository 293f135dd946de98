// The welcome-back offer on the real HUD: the band's share of the time away, the three choices
// and their failures, the clock rules, and the offer paid exactly once, also across a kill.
#include <gtest/gtest.h>

#include "game/core/Prefs.h"
#include "tests/game/rewards/BoostsFixture.h"

namespace {

using engine::platform::AdAvailability;

// Drives the offer through EnableOfflineProfit, which turns the last-online stamp and the earning
// rate into a saved offer, and then through one of the dialog's choices. Checks look at both
// PlayerData and Prefs, because the balance in memory and the one on disk must agree as soon as a
// choice is made.
class OfflineTest : public testsupport::BoostsFixture {
 protected:
  void SetUp() override {
    BoostsFixture::SetUp();
    BuildOfflineDialog();
  }
  // The player left `seconds` ago with runners earning `perSec` coins a second.
  void ComeBackAfter(long long seconds, double perSec = 10) {
    // The stamp is set relative to now, so a negative number of seconds puts it in the future, as
    // after a clock moved back. The rate has unit 0, so perSec is in plain coins.
    PlayerData::_LastTimeOnline = Stamp(-seconds);
    offline->EnableOfflineProfit({perSec, 0});
  }
  // Reads the save itself, not PlayerData. A missing key gives -1, which cannot be mistaken for
  // the 0 of a cleared offer.
  double SavedOffer() const {
    double v = -1;
    PlayerData::ParseMantissa(Prefs::GetString("PlayerOfflineOffer", "-1"), v);
    return v;
  }
  // Reads the mantissa without its unit, so the result is in plain coins only while the saved unit
  // is 0.
  double SavedCoins() const {
    double v = -1;
    PlayerData::ParseMantissa(Prefs::GetString("PlayerCoins", "-1"), v);
    return v;
  }
};

// Two hours are 7200 s, and 70 % of that is 5040 s, or 01:24:00. At 10 coins a second the offer is
// 50400; the video pays seven times that, 352800, and the diamonds three times, 151200.
TEST_F(OfflineTest, TwoHoursAwayOfferTheBandsShareAndEachChoicePaysItsMultiple) {
  struct Case {
    const char* what;
    int diamonds;
    std::function<void()> choose;
    double paid;
    int diamondsAfter;
  };
  // 2 h is in the 70 % band: 10 coins a second for 5040 s.
  const Case cases[] = {
      {"collect", 0, [this] { offline->DisableOfflineManager(); }, 50400, 0},
      {"watch a video", 0,
       [this] {
         // The ads are set up when the choice is made, with the dialog already open. Despite the
         // X2 in the method's name, the multiple paid is 7.
         UseAds(AdAvailability::Always);
         offline->_UiOfflineManager->WatchAdsForX2();
         WatchVideo();
       },
       7 * 50400, 0},
      {"pay 5 diamonds", 8, [this] { offline->_UiOfflineManager->InteractUseDiamonds(); }, 3 * 50400, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starting from 100 coins shows that the payment is added to the balance and does not replace
    // it. The case before has left its own payment there, so all three balances are set again.
    PlayerData::Coins = 100;
    PlayerData::CoinUnit = 0;
    PlayerData::Diamonds = c.diamonds;
    ComeBackAfter(2 * 3600);
    ASSERT_TRUE(offline->IsOpen());
    EXPECT_EQ(app->CurrentDialog(), offline);
    EXPECT_DOUBLE_EQ(offline->_RevenueOffline, 50400);
    EXPECT_EQ(offline->_UiOfflineManager->_TextRevenue->text(), "$50400");
    EXPECT_EQ(offline->_UiOfflineManager->_TextRevenueWatchAds->text(), "$352800");
    EXPECT_EQ(offline->_UiOfflineManager->_TextRevenueBuyDiamond->text(), "$151200");
    EXPECT_NE(offline->_UiOfflineManager->_DescriptionTimeGoAway->text().find("01:24:00"), std::string::npos)
        << "the time paid for, not the time away";
    EXPECT_DOUBLE_EQ(SavedOffer(), 50400) << "saved before it is shown";
    EXPECT_EQ(offline->_UiOfflineManager->_UseDiamonds->interactable, c.diamonds >= 5) << "switched off unless covered";

    c.choose();
    EXPECT_FALSE(offline->IsOpen());
    EXPECT_DOUBLE_EQ(PlayerData::Coins, 100 + c.paid);
    EXPECT_DOUBLE_EQ(SavedCoins(), 100 + c.paid) << "saved at once: the flight only shows it";
    EXPECT_EQ(PlayerData::Diamonds, c.diamondsAfter);
    EXPECT_DOUBLE_EQ(SavedOffer(), 0) << "cleared in the same write";
    EXPECT_EQ(PlayerData::_LastTimeOnline, Helper::GetUtcTimeString());
    Run(2.0);  // the flight lands and credits nothing more
    EXPECT_DOUBLE_EQ(PlayerData::Coins, 100 + c.paid);
    // The choice has already cleared the offer, so a completion that arrives now must find nothing
    // to pay.
    offline->OnWatchAdsCompleted();  // a late video
    EXPECT_DOUBLE_EQ(PlayerData::Coins, 100 + c.paid) << "paid once";
  }
}

TEST_F(OfflineTest, WithoutAVideoOrEnoughDiamondsTheDialogStaysAndNothingIsPaid) {
  PlayerData::Coins = 0;
  // One diamond short of the price of 5, so the refusal is tested right at its edge.
  PlayerData::Diamonds = 4;
  UseAds(AdAvailability::Never);
  ComeBackAfter(2 * 3600);
  offline->_UiOfflineManager->WatchAdsForX2();
  EXPECT_TRUE(ToastShown());
  EXPECT_EQ(ToastText(), "No videos right now");
  EXPECT_TRUE(offline->IsOpen());
  Run(3.0);
  EXPECT_FALSE(offline->_UiOfflineManager->_UseDiamonds->interactable) << "4 diamonds do not cover 5";
  ASSERT_TRUE(offline->_UiOfflineManager->_UseDiamonds->onRefused);
  offline->_UiOfflineManager->_UseDiamonds->onRefused();
  EXPECT_EQ(ToastText(), "Not enough diamonds!") << "a tap on the switched-off button says why";
  // Lets the first toast go. The next refusal shows the same text, and a toast still standing
  // would make its check pass without proof.
  Run(3.0);
  // Goes past the switched-off button straight to the payment, which has to check the balance for
  // itself.
  offline->_UiOfflineManager->InteractUseDiamonds();
  EXPECT_EQ(ToastText(), "Not enough diamonds!") << "and so does the payment itself";
  EXPECT_TRUE(offline->IsOpen());
  EXPECT_EQ(PlayerData::Diamonds, 4);
  EXPECT_DOUBLE_EQ(PlayerData::Coins, 0);
  // Neither a failed video nor a refused payment may touch the saved offer, or the plain
  // collection below would have nothing to pay.
  EXPECT_DOUBLE_EQ(SavedOffer(), 50400);
  offline->DisableOfflineManager();
  EXPECT_DOUBLE_EQ(PlayerData::Coins, 50400) << "the plain offer is still there to take";
}

TEST_F(OfflineTest, TheClockAndTheEarningDecideWhetherThereIsAnOffer) {
  struct Case {
    const char* what;
    long long away;
    double perSec;
    double offer;  // 0: no dialog
  };
  // 59 minutes are 3540 s paid in full, giving 35400. A week is cut to 12 h, 43200 s, and half of
  // that at 10 a second is 216000. The half coin a second would add up to thousands over two
  // hours, so the limit applies to the rate and not to the total.
  const Case cases[] = {
      {"59 minutes: hour 0, the first band", 59 * 60, 10, 35400},
      {"a week: paid as the 12 h cap at its band's 50 %", 7 * 86400, 10, 216000},
      {"the clock moved back: a stamp in the future", -86400, 10, 0},
      {"no runners", 2 * 3600, 0, 0},
      {"below a coin a second", 2 * 3600, 0.5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ComeBackAfter(c.away, c.perSec);
    EXPECT_EQ(offline->IsOpen(), c.offer > 0);
    if (c.offer > 0) {
      EXPECT_DOUBLE_EQ(offline->_RevenueOffline, c.offer);
    }
    // The stamp moves to now even when no offer is made. A stamp left in the future would
    // otherwise stay there, and a refused absence would be counted again later.
    EXPECT_EQ(PlayerData::_LastTimeOnline, Helper::GetUtcTimeString()) << "counted to now: the next absence starts here";
    // An offer left open would be carried into the next case, since unpaid offers are added to new
    // ones.
    if (offline->IsOpen()) offline->DisableOfflineManager();
  }
}

TEST_F(OfflineTest, AnOfferLeftUnpaidByAKillIsOfferedOnceMore) {
  PlayerData::Coins = 0;
  ComeBackAfter(2 * 3600);
  ASSERT_TRUE(offline->IsOpen());
  // Killed with the dialog open: the next start reads the save and comes back a minute later.
  offline->gameObject().Destroy();
  Frame(0);
  // Reads the player back from the save, so what follows rests on what was written before the
  // dialog was destroyed. The coins are still 0 and the offer is still owed.
  Reload();
  EXPECT_DOUBLE_EQ(PlayerData::Coins, 0);
  EXPECT_DOUBLE_EQ(PlayerData::OfflineOffer, 50400);
  BuildOfflineDialog();
  // The first offer moved the stamp to its own moment, so only this minute is new: 60 s at 10 a
  // second, paid in full, adds 600 to the 50400.
  MoveClock(60);
  offline->EnableOfflineProfit({10, 0});
  ASSERT_TRUE(offline->IsOpen());
  EXPECT_DOUBLE_EQ(offline->_RevenueOffline, 50400 + 600) << "the unpaid offer and the new minute, nothing twice";
  offline->DisableOfflineManager();
  EXPECT_DOUBLE_EQ(SavedCoins(), 51000);

  // Killed during the coin flight: paid already, offered no more.
  offline->gameObject().Destroy();
  Frame(0);
  Reload();
  EXPECT_DOUBLE_EQ(PlayerData::Coins, 51000);
  BuildOfflineDialog();
  // The clock has not moved since the payment, so no new earnings are due and an offer here could
  // only be the old one paid a second time.
  offline->EnableOfflineProfit({10, 0});
  EXPECT_FALSE(offline->IsOpen());
}

}  // namespace
