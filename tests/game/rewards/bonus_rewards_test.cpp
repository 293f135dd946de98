// The small rewards on the real HUD and shell: the balloon's wait (also for the guided tour) and
// its one payment however it is tapped, the video kinds, the free pack's lock and countdown under
// clock moves, the exchange and its refusals, and the time jumps' amounts and payment.
#include <gtest/gtest.h>

#include <cmath>

#include "game/board/BoardLinks.h"
#include "game/content/GameData.h"
#include "game/core/ActionManagerExtension.h"
#include "game/core/EventDispatchers.h"
#include "game/core/Prefs.h"
#include "game/rewards/BonusManager.h"
#include "game/rewards/BonusPanels.h"
#include "game/rewards/BoostManager.h"
#include "game/rewards/CocaManager.h"
#include "game/rewards/DiamondManager.h"
#include "game/track/EarningManager.h"
#include "tests/game/rewards/BoostsFixture.h"

namespace {

using BonusEnums::BonusId;
using engine::platform::AdAvailability;

// Amounts are stored as a value and a power of a thousand: 6480 with unit 1 is 6480000. Tests
// compare plain numbers, so a change of unit does not look like a change of balance.
double Plain(double value, int unit) { return value * std::pow(1000.0, unit); }
double Coins() { return Plain(PlayerData::Coins, PlayerData::CoinUnit); }
double Coca() { return Plain(PlayerData::Coca, PlayerData::CocaUnit); }

// SetUp makes the earning manager, Rate gives it a known profit, and Build sets up the balloon,
// the free pack, the exchange and the time jumps with a small known content. Tests then call the
// managers directly and let time pass with Run, which plays frames, or MoveClock, which shifts the
// device clock.
class SmallRewardsTest : public testsupport::BoostsFixture {
 protected:
  void SetUp() override {
    // The base comes first: it puts the standing clock in place and sets up the HUD this fixture
    // adds to.
    BoostsFixture::SetUp();
    ApplicationLanguage::Text_label_watch_now = "Watch Now";
    ApplicationLanguage::Text_label_free = "Free";
    ApplicationLanguage::Text_label_get = "Get {0}";
    ApplicationLanguage::Text_description_whole_coca = "Only whole fish";
    ApplicationLanguage::Text_description_not_enough_cash = "Not enough coins!";
    ApplicationLanguage::Text_description_time_jump_1_day = "1 day of coins";
    engine::GameObject& go = engine::GameObject::Create("earning");
    go.AddComponent<GameData>();
    earning = &go.AddComponent<EarningManager>();
  }
  // One kind in the balloon's table, so that the draw is known.
  void Build(BonusId kind, const char* lastCollected) {
    // Set before the managers are built, so that the balloon's first wait is counted from this
    // stamp.
    PlayerData::_LastTimeAppearBonusCurrency = lastCollected;
    BonusContent content;
    // The second value is the amount: 3 diamonds for FreeDiamonds, and seconds of profit for the
    // cash kinds, 300 for X5Cash against 60 for FreeCash, hence five-fold.
    content.balloon._BonusProperties = {{kind, kind == BonusId::FreeDiamonds ? 3 : kind == BonusId::X5Cash ? 300 : 60, "rewards/reward-cash", 1}};
    content.free_pack = {5, "Text_label_free", "", "ui/diamond-pack"};
    // The loop index is both the jump's id and its place in the shop, with prices of 10, 20, 30
    // and 40 diamonds.
    for (int i = 0; i < 4; ++i) content.boosts.boost_properties.push_back({static_cast<BoostData::TimeJumpId>(i), "ui/time-jump-1", 10 * (i + 1)});
    // Static, so the layout files are read once and shared by the tests of one run.
    static const BonusLayout layout = LoadBonusLayout(engine::AssetPath::Resolve("content/bonus-layout.json"),
                                                      engine::AssetPath::Resolve("content/layout.json"), 4);
    BuildBonusRewards(engine::SceneManager::Instance().activeScene(), Layout(), layout, content);
    bonus = BonusManager::Instance();
    diamonds = DiamondManager::Instance();
    exchange = CocaManager::Instance();
    boosts = BoostManager::Instance();
    Frame(0);
  }
  // A runner whose earning comes to `perSecond` through the bonus chain.
  void Rate(double perSecond, int unit = 0) {
    ItemNodeData d;
    d.Level = 1;
    // The bonus chain multiplies what is registered, so its factor is divided out first. If one
    // coin came out of the chain as 2, a wanted 2.5 would be registered as 1.25.
    d.ProfitPerSec = static_cast<float>(perSecond / earning->GetRealEarning({1, 0}).value);
    d.ProfitPerSecUnit = unit;
    d.PerCircleTime = 5;
    earning->RegisterData(d);
  }
  // Read at each call, so a tap lands where the balloon is at that moment.
  engine::Vec3 Balloon() const { return bonus->transform_bonus_coins->transform().position(); }

  EarningManager* earning = nullptr;
  // These four stay null until Build has run; only `earning` is ready after SetUp.
  BonusManager* bonus = nullptr;
  DiamondManager* diamonds = nullptr;
  CocaManager* exchange = nullptr;
  BoostManager* boosts = nullptr;
};

TEST_F(SmallRewardsTest, TheBalloonComesThirtySecondsAfterTheLastCollectionCountedFromTheSave) {
  Build(BonusId::FreeCash, Stamp(-10).c_str());
  EXPECT_FALSE(bonus->is_enabled_bonus_currency);
  EXPECT_FALSE(bonus->PostPositionBonusCoins(Balloon())) << "a press before it shows falls through";
  // Of the 30 s wait 10 are gone at the start. Stopping at 19.5 s and again at 20.5 s brackets the
  // moment the balloon is due.
  Run(19.5);
  EXPECT_FALSE(bonus->is_enabled_bonus_currency) << "collected 10 s before the start: 20 s to go";
  Run(1.0);
  EXPECT_TRUE(bonus->is_enabled_bonus_currency);
  EXPECT_TRUE(bonus->transform_bonus_coins->activeSelf());
}

TEST_F(SmallRewardsTest, TheBalloonWaitsForTheGuidedTourToEnd) {
  struct Tour : NullBoardTutorial {
    bool running = true;
    bool TourRunning() const override { return running; }
  } tour;
  // Declared after `tour`, so it is destroyed first and the link does not outlast the object it
  // points to.
  const BoardTutorialLink::Scoped installed(tour);
  Build(BonusId::FreeCash, "01/01/2000");
  Run(60);
  EXPECT_FALSE(bonus->is_enabled_bonus_currency) << "due long ago, but the tour is on";
  EXPECT_FALSE(bonus->transform_bonus_coins->activeSelf());
  EXPECT_FALSE(bonus->PostPositionBonusCoins(Balloon()));
  tour.running = false;
  // Half a second is enough because the wait was over long before; the end of the tour does not
  // start another 30 s.
  Run(0.5);
  EXPECT_TRUE(bonus->is_enabled_bonus_currency) << "it comes once the tour ends";
  EXPECT_TRUE(bonus->transform_bonus_coins->activeSelf());
}

TEST_F(SmallRewardsTest, FreeCashPaysItsSecondsOfProfitOnceHoweverOftenItIsTapped) {
  // Below one coin a second on purpose: the payment uses at least 1 a second, so 60 s bring 60 and
  // not 24.
  Rate(0.4f);
  ASSERT_NEAR(earning->ProfitPerSec(), 0.4, 1e-6);
  PlayerData::Level = 3;  // missions count from level 3
  if (!MissionEventDispatcher::InstanceAwake()) engine::GameObject::Create("missions").AddComponent<MissionEventDispatcher>();
  int bonuses = 0;
  // The callback writes to a local by reference, so it has to be removed from the dispatcher
  // before the test returns.
  const EventCallback counted = MakeEventCallback([&bonuses](const EventPayload&) { ++bonuses; });
  MissionManagerExtension::RegisterMissionEvent(nullptr, MissionEnums::MissionId::GetBonus, counted);
  Build(BonusId::FreeCash, "01/01/2000");
  Run(0.5);
  ASSERT_TRUE(bonus->is_enabled_bonus_currency);
  const double before = Coins();
  EXPECT_TRUE(bonus->PostPositionBonusCoins(Balloon()));
  EXPECT_NEAR(Coins() - before, 60, 1e-6) << "0.4 a second counts as one: 60 s pay 60";
  EXPECT_FALSE(bonus->PostPositionBonusCoins(Balloon())) << "the second tap finds it collected";
  // These two calls go round the tap: one asks for the balloon again, the other reports a finished
  // video directly. Neither may pay a bonus that is already collected.
  bonus->EnableBonusCurrency();
  bonus->OnWatchAdsCompleted(BonusId::FreeCash, 60);
  EXPECT_NEAR(Coins() - before, 60, 1e-6) << "paid once";
  EXPECT_EQ(bonuses, 1) << "counted once for the GetBonus missions";
  MissionManagerExtension::RemoveMissionEvent(nullptr, MissionEnums::MissionId::GetBonus, counted);
  EXPECT_EQ(Prefs::GetString("PlayerAppearCurrency", ""), PlayerData::_LastTimeAppearBonusCurrency) << "the stamp is saved";
  EXPECT_EQ(analytics->buttons, std::vector<std::string>{"free_bonus_cash_reward"});
  EXPECT_EQ(bonus->waitLeft(), 30);
  // 29 s stay short of the 30 s wait and 2 more pass it, so the new wait is shown to start at the
  // collection.
  Run(29.0);
  EXPECT_FALSE(bonus->is_enabled_bonus_currency);
  Run(2.0);
  EXPECT_TRUE(bonus->is_enabled_bonus_currency) << "the next balloon 30 s after the collection";
}

TEST_F(SmallRewardsTest, ATapOnTheEdgeOrUnderAnOpenDialogFallsThrough) {
  Build(BonusId::FreeCash, "01/01/2000");
  Run(0.5);
  const engine::Vec3 c = Balloon();
  // The width is the full extent, so half of it from the centre is exactly the border, and the
  // border counts as outside.
  const float w = bonus->width_bonus_currency / 2;
  EXPECT_FALSE(bonus->PostPositionBonusCoins({c.x + w, c.y, 0})) << "the edge misses";
  EXPECT_FALSE(bonus->PostPositionBonusCoins({c.x, c.y + bonus->height_bonus_currency, 0}));
  BuildBoosts();
  more_cash->EnableHud();
  const double before = Coins();
  EXPECT_FALSE(bonus->PostPositionBonusCoins(c)) << "another dialog is open";
  more_cash->DisableHud();
  // The dialog is closed by now, so the lock alone accounts for the next refusal.
  Post(ActionEnums::ActionID::SetStateInteractUI, false);
  EXPECT_FALSE(bonus->PostPositionBonusCoins(c)) << "the interface is locked";
  Post(ActionEnums::ActionID::SetStateInteractUI, true);
  EXPECT_EQ(Coins(), before);
  // The last tap succeeds, which shows that the refused ones did not use the balloon up.
  EXPECT_TRUE(bonus->PostPositionBonusCoins(c));
}

TEST_F(SmallRewardsTest, FiveFoldCashPaysFiveTimesForAWatchedVideoAndClosingKeepsTheBalloon) {
  // Unit 1 makes this 3500 coins a second, so 300 s are worth 1050000.
  Rate(3.5f, 1);
  Build(BonusId::X5Cash, "01/01/2000");
  UseAds(AdAvailability::Always);
  Run(0.5);
  ASSERT_TRUE(bonus->PostPositionBonusCoins(Balloon()));
  EXPECT_TRUE(bonus->IsEnable) << "the offer opens";
  EXPECT_NEAR(Plain(bonus->profit.value, bonus->profit.unit), 3500.0 * 300, 1);
  EXPECT_FALSE(bonus->PostPositionBonusCoins(Balloon())) << "a tap under its own dialog does not pay";
  // An hour in the background is far more than the 30 s wait, yet it must neither close the offer
  // nor take the balloon away.
  bonus->OnApplicationPause(true);
  MoveClock(3600);
  bonus->OnApplicationPause(false);
  Frame(0.02f);
  EXPECT_TRUE(bonus->is_enabled_bonus_currency) << "back from the background the offer stands";
  EXPECT_TRUE(bonus->IsEnable);
  bonus->InteractClose();
  EXPECT_TRUE(bonus->is_enabled_bonus_currency) << "closing keeps the balloon";
  EXPECT_EQ(bonus->_BonusCurrencyId, BonusId::X5Cash);
  const double before = Coins();
  // This tap only opens the offer again. The coins come after the video, so `before` can be taken
  // ahead of the tap.
  ASSERT_TRUE(bonus->PostPositionBonusCoins(Balloon()));
  bonus->InteractWatchAdsForReward();
  WatchVideo();
  EXPECT_NEAR(Coins() - before, 3500.0 * 300, 1);
  EXPECT_FALSE(bonus->IsEnable);
  EXPECT_FALSE(bonus->is_enabled_bonus_currency);
  EXPECT_EQ(analytics->buttons, std::vector<std::string>{"watch_ads_for_bonus_cash"});
}

TEST_F(SmallRewardsTest, FreeDiamondsWithoutAVideoAlertAndPayNothing) {
  Build(BonusId::FreeDiamonds, "01/01/2000");
  UseAds(AdAvailability::Never);
  Run(0.5);
  ASSERT_TRUE(bonus->PostPositionBonusCoins(Balloon()));
  bonus->InteractWatchAdsForReward();
  EXPECT_TRUE(ToastShown());
  EXPECT_EQ(ToastText(), "No videos right now");
  EXPECT_EQ(PlayerData::Diamonds, 0);
  EXPECT_TRUE(bonus->is_enabled_bonus_currency);
  // The ads change while the offer is still open, so the second press needs no new tap on the
  // balloon.
  UseAds(AdAvailability::Always);
  bonus->InteractWatchAdsForReward();
  WatchVideo();
  EXPECT_EQ(PlayerData::Diamonds, 3);
  // The default of -1 tells a missing save from a saved 0.
  EXPECT_EQ(Prefs::GetInt("PlayerDiamonds", -1), 3);
}

TEST_F(SmallRewardsTest, TheFreePackLocksForTwoMinutesAfterItsVideoAndCountsDown) {
  Build(BonusId::FreeCash, "01/01/2000");
  UseAds(AdAvailability::Always);
  diamonds->EnableHud();
  UIDiamondManager& ui = *diamonds->_UiDiamondManager;
  EXPECT_FALSE(ui._ItemViewFree->IsLocked);
  EXPECT_EQ(ui._TextNextTimeViewFree->text(), "Watch Now");
  ui._ItemViewFree->DoBuy();
  WatchVideo();
  EXPECT_EQ(PlayerData::Diamonds, 5);
  EXPECT_TRUE(ui._ItemViewFree->IsLocked);
  ui._ItemViewFree->DoBuy();
  // Long enough for a video to play out, so a payment wrongly started by the locked pack would
  // show up in the balance.
  Run(stand_in->options().videoSeconds + 1.0);
  EXPECT_EQ(PlayerData::Diamonds, 5) << "a locked pack only sounds";
  Run(30.0);
  // Moving the clock does not shorten the running countdown by itself. The 120 s have lost the 30
  // s just run and the few before them, hence 80 to 90; had the clock's 30 s counted too, the wait
  // would be below 80.
  MoveClock(30);
  EXPECT_LE(diamonds->_TimeForWaiting, 90);
  EXPECT_GE(diamonds->_TimeForWaiting, 80);
  EXPECT_EQ(ui._TextNextTimeViewFree->text(), Helper::ConvertToTime(diamonds->_TimeForWaiting));
  MoveClock(95);
  // At most 90 s were left, so 100 s of frames carry the countdown past its end.
  Run(100.0);
  EXPECT_FALSE(ui._ItemViewFree->IsLocked);
  EXPECT_EQ(ui._TextNextTimeViewFree->text(), "Watch Now");
}

TEST_F(SmallRewardsTest, TheFreePackWaitStaysWithinItsLengthWhenTheClockMoves) {
  // The wait is 120 s less the time since the stamp, kept between 0 and 120. A stamp 30 s old
  // leaves 90. With the clock set back an hour that stamp lies 3570 s ahead and gives the full
  // 120, while a day forward leaves 0.
  const struct {
    const char* what;
    long long collected, move;  // seconds from now; the clock move after the start
    int low, high;
  } cases[] = {
      {"collected 30 s before opening", -30, 0, 89, 90},
      {"clock set back an hour", -30, -3600, 120, 120},
      {"clock moved on a day", -30, 86400, 0, 0},
      {"a stamp a day ahead", 86400, 0, 120, 120},
  };
  Build(BonusId::FreeCash, "01/01/2000");
  for (const auto& c : cases) {
    PlayerData::_LastTimeWatchAdsForFreeDiamonds = Stamp(c.collected);
    MoveClock(c.move);
    // Coming back from the background is what makes the manager work the wait out again from the
    // stamp and the clock.
    diamonds->OnApplicationPause(false);
    EXPECT_GE(diamonds->_TimeForWaiting, c.low) << c.what;
    EXPECT_LE(diamonds->_TimeForWaiting, c.high) << c.what;
    EXPECT_LE(Helper::ParseUtcTime(PlayerData::_LastTimeWatchAdsForFreeDiamonds), Helper::GetUtcTime()) << c.what << ": never ahead";
    // Undone at once, so the next case writes its stamp against the same clock.
    MoveClock(-c.move);
  }
}

TEST_F(SmallRewardsTest, AnExchangePaysCoinsForWholeFishInOneWriteAndRefusalsTakeNothing) {
  Build(BonusId::FreeCash, "01/01/2000");
  // A fish costs 10000 coins, so 25000 buy two and leave 5000.
  PlayerData::Coins = 25000;
  PlayerData::CoinUnit = 0;
  exchange->EnableHud();
  EXPECT_EQ(exchange->_ExchangeValue, 1);
  exchange->MaxValue();
  EXPECT_EQ(exchange->_ExchangeValue, 2) << "whole fish only";
  exchange->PlusValue();
  EXPECT_FALSE(exchange->ExchangeValue()) << "3 fish cost 30000";
  EXPECT_EQ(ToastText(), "Not enough coins!");
  EXPECT_EQ(Coins(), 25000);
  EXPECT_EQ(Coca(), 0);
  // Written straight to the field, since the buttons used here move in whole fish. The refusal has
  // to come from ExchangeValue itself.
  exchange->_ExchangeValue = 0.5;
  EXPECT_FALSE(exchange->ExchangeValue());
  EXPECT_EQ(ToastText(), "Only whole fish");
  EXPECT_EQ(Coins(), 25000);
  exchange->MaxValue();
  EXPECT_TRUE(exchange->ExchangeValue());
  EXPECT_EQ(Coins(), 5000);
  EXPECT_EQ(Coca(), 2);
  EXPECT_EQ(Prefs::GetString("PlayerCoins", ""), "5000");
  EXPECT_EQ(Prefs::GetString("PlayerCoca", ""), "2");
  // The 5000 coins left do not cover one fish, so the amount falls to 0, where it opened at 1 with
  // 25000.
  EXPECT_EQ(exchange->_ExchangeValue, 0) << "the amount starts again from what is left";
  EXPECT_NE(hud->_TextCoca->text(), "0") << "the HUD shows the new balance";
}

// The rate the player reads on the earning line counts the resting cats' idle pops as well as the
// runners: a day's jump and a balloon's seconds pay by that same figure.
TEST_F(SmallRewardsTest, JumpsAndBalloonCashPayByTheRateTheEarningLineShows) {
  Rate(2.5f);
  ItemNodeData resting;
  resting.Level = 1;
  resting.ProfitPerSec = 1;
  resting.PerCircleTime = 5;
  int cat = 0;
  // The address of `cat` is the key, so the same address has to be given to UnRegisterResting
  // before the local goes away.
  earning->RegisterResting(&cat, resting);
  const Money shown = earning->ShownProfit();
  // Without a real gap between the line's rate and the runner's 2.5, the check below could not
  // tell which of the two the jump pays by.
  ASSERT_GT(Plain(shown.value, shown.unit), 2.5 + 1e-6) << "the resting cat adds to the line";
  Build(BonusId::FreeCash, "01/01/2000");
  boosts->EnableHud();
  const BoostProperty& day = *boosts->boost_properties[0];
  EXPECT_NEAR(Plain(day.profit, day.profit_unit), Plain(shown.value, shown.unit) * 86400, 1);
  earning->UnRegisterResting(&cat);
}

TEST_F(SmallRewardsTest, TimeJumpsPayTheirDaysOfTheRateAtOpeningForTheirDiamonds) {
  Rate(2.5f);
  Build(BonusId::FreeCash, "01/01/2000");
  PlayerData::Diamonds = 35;
  boosts->EnableHud();
  const double days[] = {1, 7, 14, 30};
  for (int i = 0; i < 4; ++i) {
    const BoostProperty& row = *boosts->boost_properties[static_cast<std::size_t>(i)];
    EXPECT_NEAR(Plain(row.profit, row.profit_unit), 2.5 * 86400 * days[i], 1) << "row " << i;
  }
  // The unit rises only for large amounts: 30 days make 6480000 and are kept in thousands, while
  // one day's 216000 stays at unit 0 and is printed in full.
  EXPECT_EQ(boosts->boost_properties[3]->profit_unit, 1) << "6480000 raised to 6480 thousands";
  EXPECT_EQ(boosts->boost_properties[0]->description_value_coins->text(), "Get $216000") << "as the row reads";
  // The rate changes while the shop is open, after the rows have fixed their amounts. The purchase
  // below must still pay 2.5 * 86400 * 7 = 1512000.
  Rate(100.0f);
  const double before = Coins();
  boosts->InteractBuy(1);  // 7 days for 20 diamonds
  EXPECT_NEAR(Coins() - before, 2.5 * 86400 * 7, 1) << "the amount shown at opening, not the new rate";
  EXPECT_EQ(PlayerData::Diamonds, 15);
  EXPECT_EQ(Prefs::GetInt("PlayerDiamonds", -1), 15);
  EXPECT_TRUE(boosts->IsEnable) << "the shop stays open";
  // 15 diamonds are left and the row costs 20, so this purchase is refused. It also leaves no
  // entry in the analytics list checked at the end.
  boosts->InteractBuy(1);
  EXPECT_EQ(ToastText(), "Not enough diamonds!");
  EXPECT_EQ(PlayerData::Diamonds, 15);
  EXPECT_NEAR(Coins() - before, 2.5 * 86400 * 7, 1) << "no coins without the diamonds";
  // The one-day row costs 10, which the 15 diamonds cover, leaving 5.
  boosts->InteractBuy(0);
  EXPECT_EQ(PlayerData::Diamonds, 5) << "the same shop sells again";
  EXPECT_EQ(analytics->buttons, (std::vector<std::string>{"buy_boost_7_day", "buy_boost_1_day"}));
}

TEST_F(SmallRewardsTest, TimeJumpRowsTheDiamondsDoNotCoverAreSwitchedOffAndSayWhy) {
  Build(BonusId::FreeCash, "01/01/2000");
  // Reads the buttons in row order, so each result lines up with the prices 10, 20, 30 and 40.
  auto usable = [this] {
    std::vector<bool> on;
    for (const engine::Handle<BoostProperty>& row : boosts->boost_properties) on.push_back(row->button_buy->interactable);
    return on;
  };
  struct Case {
    int diamonds;
    std::vector<bool> usable;  // rows priced 10, 20, 30, 40
  };
  // The cases with 20 and 40 sit exactly on a price: a row is usable when the diamonds equal its
  // cost.
  const Case cases[] = {{0, {false, false, false, false}}, {20, {true, true, false, false}}, {40, {true, true, true, true}}};
  for (const Case& c : cases) {
    PlayerData::Diamonds = c.diamonds;
    // Opening the shop sets the buttons from the current diamonds, so each case opens it anew and
    // closes it afterwards.
    boosts->EnableHud();
    EXPECT_EQ(usable(), c.usable) << c.diamonds << " diamonds";
    boosts->DisableHud();
  }

  PlayerData::Diamonds = 35;
  boosts->EnableHud();
  // 35 less 20 leaves 15, which covers only the first row. The buttons must follow without the
  // shop being reopened.
  boosts->InteractBuy(1);
  EXPECT_EQ(PlayerData::Diamonds, 15);
  EXPECT_EQ(usable(), (std::vector<bool>{true, false, false, false})) << "what is left decides at once";
  PlayerData::Diamonds = 45;
  // The balance was written directly, so this post is what tells the open shop to look at it
  // again.
  Post(ActionEnums::ActionID::RefreshUIDiamonds);
  EXPECT_EQ(usable(), (std::vector<bool>{true, true, true, true})) << "diamonds arriving while it is open";
  PlayerData::Diamonds = 5;
  Post(ActionEnums::ActionID::RefreshUIDiamonds);
  // Checked with ASSERT because the next line calls it, and an empty callback must not be called.
  ASSERT_TRUE(boosts->boost_properties[0]->button_buy->onRefused);
  boosts->boost_properties[0]->button_buy->onRefused();
  EXPECT_TRUE(ToastShown());
  EXPECT_EQ(ToastText(), "Not enough diamonds!") << "a tap on a switched-off row says why";
  EXPECT_EQ(PlayerData::Diamonds, 5);
}

}  // namespace
