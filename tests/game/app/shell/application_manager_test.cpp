// The application manager: configuration, the alerts' texts, the rate prompts' conditions,
// paying in each currency, the money texts, the box draws and the clean-up routine.
#include <cmath>
#include <functional>
#include <limits>

#include "ShellFixture.h"
#include "game/app/language/ApplicationLanguage.h"
#include "game/content/GameConfig.h"
#include "game/core/ActionManagerExtension.h"

namespace {

using CurrencyId = CurrencyEnums::CurrencyId;

// Gives each alert a short text of its own, so a test can tell which one was shown and does not
// depend on a language being loaded.
class ApplicationManagerTest : public testsupport::ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    // The {0} is replaced by the required level, so a requirement of 3 reads "Unlocks at level 3".
    ApplicationLanguage::Text_description_require_level = "Unlocks at level {0}";
    ApplicationLanguage::Text_description_no_more_ads = "no ads";
    ApplicationLanguage::Text_description_no_more_park = "no park";
    ApplicationLanguage::Text_description_mission_not_complete = "mission not complete";
    ApplicationLanguage::Text_description_not_enough_diamonds = "need diamonds";
    ApplicationLanguage::Text_description_not_enough_coca = "need coca";
    ApplicationLanguage::Text_description_not_enough_cash = "need cash";
    ApplicationLanguage::Text_description_locked = "locked";
  }
  // The toast's text, or "" when none shows.
  std::string Toast() const { return ToastShown() ? ToastText() : std::string(); }
  void HideToast() { messages->DisableMessageHud(); }
};

TEST_F(ApplicationManagerTest, ConfigurationComesFromTheContentAndTheBatterySetting) {
  EXPECT_EQ(GameConfig::_MaxLevel, Content::Get().levels.GetMaxLevel());
  EXPECT_EQ(GameConfig::_MaxLevelItem, Content::Get().items.GetMaxLevel());
  EXPECT_EQ(GameConfig::_MaxNumberBaseActiveForEarning, 15);
  // The store starts empty, so the experience goal is the one for level 1.
  EXPECT_EQ(Contains::ExpNeedReach, Content::Get().levels.GetExpWithLevel(1));
  EXPECT_FALSE(ApplicationManager::IsGameReady);
  EXPECT_EQ(engine::Engine::Instance().targetFrameRate(), 60);
  Contains::SetIsBatteryOn(true);
  // The setting alone is changed here; it is InitConfig that reads it and sets the frame rate. The
  // last two lines go back to 60, as the engine keeps its rate after the test.
  app->InitConfig();
  EXPECT_EQ(engine::Engine::Instance().targetFrameRate(), 30);
  Contains::SetIsBatteryOn(false);
  app->InitConfig();
}

TEST_F(ApplicationManagerTest, AlertsShowTheirTexts) {
  const std::pair<std::function<void()>, const char*> cases[] = {{[this] { app->AlertNoAdsAvailable(); }, "no ads"},
                                                                {[this] { app->AlertNoMorePark(); }, "no park"},
                                                                {[this] { app->AlertCompletedMission(); }, "mission not complete"},
                                                                {[this] { app->AlertUpdateGame(); }, ""}};
  for (const auto& [alert, text] : cases) {
    // Without this the text of the alert before could stay up and be taken for the result of the
    // next one, above all where no text is expected.
    HideToast();
    alert();
    EXPECT_EQ(Toast(), text);
  }
}

TEST_F(ApplicationManagerTest, NotEnoughCurrencyNamesTheCurrency) {
  const std::pair<CurrencyId, const char*> cases[] = {{CurrencyId::Diamonds, "need diamonds"},
                                                     {CurrencyId::Coca, "need coca"},
                                                     {CurrencyId::Cash, "need cash"},
                                                     {CurrencyId::Ads, ""},
                                                     {CurrencyId::Lock, "locked"},
                                                     {static_cast<CurrencyId>(9), ""}};
  for (const auto& [id, text] : cases) {
    HideToast();
    app->AlertNotEnoughCurrency(id);
    EXPECT_EQ(Toast(), text) << static_cast<int>(id);
  }
}

// True means the player is held back. At level 2 a requirement of 3 alerts, while a requirement of
// 2 is met, since reaching the level is enough.
TEST_F(ApplicationManagerTest, LevelRequirementShowsTheLevelOnlyWhenThePlayerIsBelowIt) {
  PlayerData::Level = 2;
  EXPECT_TRUE(app->AlertLevelRequire(3));
  EXPECT_EQ(Toast(), "Unlocks at level 3");
  HideToast();
  EXPECT_FALSE(app->AlertLevelRequire(2));
  EXPECT_EQ(Toast(), "");
}

TEST_F(ApplicationManagerTest, RatePromptAtEveryFifthLevelOnceTheTourIsDone) {
  struct Case {
    bool tour_done;
    int level;
    bool asks;
  };
  // Levels 0 and -5 divide evenly by five as well, so they check that a level must also be
  // positive. The rows before the tour use levels that would otherwise ask.
  for (const Case& c : {Case{true, 5, true}, Case{true, 10, true}, Case{true, 15, true}, Case{true, 4, false},
                        Case{true, 0, false}, Case{true, -5, false}, Case{false, 5, false}, Case{false, 10, false}}) {
    PlayerData::SaveTutorial(TutorialEnums::TutorialId::HowToPlayGame, c.tour_done);
    ui->CloseRate();
    PlayerData::Level = c.level;
    app->CheckPlayerLevelRate();
    // The prompt is looked for after two frames, not straight after the call.
    Run(0.1);
    EXPECT_EQ(RateShown(), c.asks) << "level " << c.level << (c.tour_done ? " after" : " before") << " the tour";
    ui->CloseRate();
    // The player's level goes back to 1, so that a prompt from the second check can come only from
    // the highest cat level, which now carries the value of the row.
    PlayerData::Level = 1;
    PlayerData::LastLevelUnlocked = c.level;
    app->CheckUnlockLevelRate();
    Run(0.1);
    EXPECT_EQ(RateShown(), c.asks) << "cat level " << c.level;
  }
}

// Closing the prompt at level 5 counts as a refusal and leaves level 10 free to ask again.
// Accepting it there silences level 15, which would otherwise qualify.
TEST_F(ApplicationManagerTest, RatePromptOpensAtEachFifthLevelUntilAccepted) {
  PlayerData::SaveTutorial(TutorialEnums::TutorialId::HowToPlayGame, true);
  PlayerData::Level = 5;
  app->CheckPlayerLevelRate();
  Run(0.1);
  ASSERT_TRUE(RateShown());
  ui->CloseRate();
  PlayerData::Level = 10;
  app->CheckPlayerLevelRate();
  Run(0.1);
  ASSERT_TRUE(RateShown()) << "asked again after a refusal";
  ui->AcceptRate();
  PlayerData::Level = 15;
  app->CheckPlayerLevelRate();
  Run(0.1);
  EXPECT_FALSE(RateShown()) << "never again after it was accepted";
}

// Amounts are a number and a unit, worth number × 1000^unit. The player holds 10 diamonds, 2000
// coca at unit 1, which is 2,000,000, and 500 coins at unit 0.
class PayTest : public testsupport::ShellFixture {
 protected:
  void SetUp() override {
    // Must come first: it loads the player data, which would overwrite the balances set below, and
    // creates the bus that the callback is registered with.
    ShellFixture::SetUp();
    refreshed = MakeEventCallback([this](const EventPayload&) { ++coca_refreshes; });
    bus->RegisterEvent(ActionEnums::ActionID::RefreshUICoca, refreshed);
    PlayerData::Diamonds = 10;
    PlayerData::Coca = 2000;
    PlayerData::CocaUnit = 1;
    PlayerData::Coins = 500;
    PlayerData::CoinUnit = 0;
  }
  EventCallback refreshed;
  int coca_refreshes = 0;
};

TEST_F(PayTest, DiamondsArePaidInWholeDiamondsWhenTheyCover) {
  EXPECT_FALSE(app->IsMinusCurrency({11, 0}, CurrencyId::Diamonds));
  EXPECT_EQ(PlayerData::Diamonds, 10);
  // A price of 3.7 is charged as 3, taking 10 diamonds to 7. Read with its unit of 5 it would be
  // far beyond the balance and be refused.
  EXPECT_TRUE(app->IsMinusCurrency({3.7, 5}, CurrencyId::Diamonds)) << "the unit is ignored for diamonds";
  EXPECT_EQ(PlayerData::Diamonds, 7);
  EXPECT_EQ(store->GetInt("PlayerDiamonds", -1), 7);
  // A price equal to the balance is covered and leaves zero.
  EXPECT_TRUE(app->IsMinusCurrency({7, 0}, CurrencyId::Diamonds));
  EXPECT_EQ(PlayerData::Diamonds, 0);
}

TEST_F(PayTest, CocaIsPaidAsABigNumberAndItsCounterIsRefreshed) {
  EXPECT_FALSE(app->IsMinusCurrency({3, 2}, CurrencyId::Coca)) << "3,000,000 is more than the 2,000,000 held";
  EXPECT_EQ(coca_refreshes, 0);
  // 1500 at unit 1 is 1,500,000, which leaves 500,000 of the 2,000,000. The rest is held as 500000
  // at unit 0 and not as 500 at unit 1. The refused payment before it raised no refresh.
  EXPECT_TRUE(app->IsMinusCurrency({1500, 1}, CurrencyId::Coca));
  EXPECT_DOUBLE_EQ(PlayerData::Coca, 500000);
  EXPECT_EQ(PlayerData::CocaUnit, 0);
  EXPECT_EQ(coca_refreshes, 1);
  EXPECT_EQ(store->GetString("PlayerCoca", ""), "500000");
}

TEST_F(PayTest, CashIsPaidWithoutAnEvent) {
  EXPECT_FALSE(app->IsMinusCurrency({501, 0}, CurrencyId::Cash));
  EXPECT_TRUE(app->IsMinusCurrency({200, 0}, CurrencyId::Cash));
  EXPECT_DOUBLE_EQ(PlayerData::Coins, 300);
  EXPECT_EQ(coca_refreshes, 0);
}

TEST_F(PayTest, AmountsOutOfNormalFormAreJudgedAndChargedByTheirWorth) {
  // Additions never lower, so balances like 3.5 at unit 1 ($3500) are common.
  const struct {
    double balance;
    int balanceUnit;
    double price;
    int priceUnit;
    bool paid;
    double left;  // in coins
  } cases[] = {
      {3.5, 1, 4000, 0, false, 3500},     // short, though its unit is higher
      {3.5, 1, 3000, 0, true, 500},       // paid in full: 500 left, not a floor at zero
      {3500, 0, 3.4, 1, true, 100},       // an unlowered price
      {0.002, 2, 1.5, 1, true, 500},      // both out of form
      {2, 1, 0.0021, 2, false, 2000},
  };
  for (const auto& c : cases) {
    PlayerData::Coins = c.balance;
    PlayerData::CoinUnit = c.balanceUnit;
    EXPECT_EQ(app->IsMinusCurrency({c.price, c.priceUnit}, CurrencyId::Cash), c.paid) << c.balance << "@" << c.balanceUnit;
    // The worth is compared and not the number and unit apart, because a payment may leave the
    // balance in another unit. The tolerance allows for fractions such as 0.002 that binary
    // numbers cannot hold exactly.
    EXPECT_NEAR(PlayerData::Coins * std::pow(1000.0, PlayerData::CoinUnit), c.left, 1e-6) << c.balance << "@" << c.balanceUnit;
  }
  PlayerData::Coca = 3.5;
  PlayerData::CocaUnit = 1;
  EXPECT_FALSE(app->IsMinusCurrency({4000, 0}, CurrencyId::Coca));
  EXPECT_DOUBLE_EQ(PlayerData::Coca * std::pow(1000.0, PlayerData::CocaUnit), 3500);
}

// Ads succeed at any price without touching a balance. A locked item is refused even at a price of
// zero, and so is an id that is none of the payable currencies.
TEST_F(PayTest, AdsCostNothingAndLockedCannotBePaid) {
  EXPECT_TRUE(app->IsMinusCurrency({1e9, 9}, CurrencyId::Ads));
  EXPECT_FALSE(app->IsMinusCurrency({0, 0}, CurrencyId::Lock));
  EXPECT_FALSE(app->IsMinusCurrency({1, 0}, static_cast<CurrencyId>(7)));
  EXPECT_EQ(PlayerData::Diamonds, 10);
  EXPECT_DOUBLE_EQ(PlayerData::Coins, 500);
  EXPECT_DOUBLE_EQ(PlayerData::Coca, 2000);
}

// Subtracting -5 would raise 10 diamonds to 15. NaN compares false with everything, so a plain
// "price is greater than balance" test would let it through and spoil the balance. Both have to be
// turned away before any arithmetic.
TEST_F(PayTest, NegativeOrBrokenAmountsNeverPayThePlayer) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (CurrencyId id : {CurrencyId::Diamonds, CurrencyId::Coca, CurrencyId::Cash})
    for (double v : {-5.0, nan, inf}) EXPECT_FALSE(app->IsMinusCurrency({v, 0}, id)) << static_cast<int>(id) << " " << v;
  EXPECT_EQ(PlayerData::Diamonds, 10);
  EXPECT_DOUBLE_EQ(PlayerData::Coins, 500);
  EXPECT_DOUBLE_EQ(PlayerData::Coca, 2000);
  EXPECT_EQ(PlayerData::CocaUnit, 1);
}

TEST_F(ApplicationManagerTest, BalanceTextsAreCachedUntilTheWholePartOrUnitChanges) {
  // Copied into a string, because the function returns a reference to a text it keeps and may
  // rewrite on a later call.
  const std::string first = app->GetPlayerCoinsText({1234.2, 1});
  EXPECT_EQ(first, "$1234" + Content::Get().units.GetExtensionWithIndex(0));
  // 1234.9 has the same whole part as 1234.2, so the cached text still stands; 1235 is the first
  // value that needs a new one. Unit 1 uses the extension at index 0, and unit 0 has none, as the
  // plain "12" shows.
  const std::string* cached = &app->GetPlayerCoinsText({1234.9, 1});
  EXPECT_EQ(*cached, first) << "the same whole part keeps the text";
  EXPECT_EQ(app->GetPlayerCoinsText({1235, 1}), "$1235" + Content::Get().units.GetExtensionWithIndex(0));
  EXPECT_EQ(app->GetPlayerCocaText({12, 0}), "12");
  // The third decimal is cut off and not rounded up: 12.345 becomes 12.34.
  EXPECT_EQ(app->AppendFromCashUnit({12.345, 0}, 2), "$12.34");
}

TEST_F(ApplicationManagerTest, BoxDrawsUseTheHighestCatLevelsRow) {
  GameContent c = Content::Get();
  // With a single entry in the row the draw has one possible result. The two boxes get different
  // cats, 9 and 8, so a draw from the wrong table would show.
  c.randomReward._RewardProperties = {{7, {{9, 1}}}};
  c.randomTouchBox._RewardProperties = {{7, {{8, 1}}}};
  Content::Set(c);
  PlayerData::LastLevelUnlocked = 7;
  EXPECT_EQ(app->GetRandomItemReward(), 9);
  EXPECT_EQ(app->GetRandomItemTouchBox(), 8);
  PlayerData::LastLevelUnlocked = 6;
  EXPECT_EQ(app->GetRandomItemReward(), 1) << "no row for the level gives a level-1 cat";
}

// The checks stand a little to either side of the mark: 29.9 s is too early, 30.1 s has one
// clean-up and 60.1 s has two. The gap keeps summed frame times from deciding the result.
TEST_F(ApplicationManagerTest, CleanUpRunsEveryThirtySecondsUntilTheManagerGoes) {
  Run(29.9);
  EXPECT_EQ(app->cleanUps(), 0);
  Run(0.2);
  EXPECT_EQ(app->cleanUps(), 1);
  Run(30);
  EXPECT_EQ(app->cleanUps(), 2);
  app->gameObject().Destroy();
  Run(0.1);
  EXPECT_EQ(engine::Scheduler::Instance().runningCount(), 0u) << "the routine ended with its manager";
}

// Idle ticks and small credits move the balance below the integer step the lap saves keep to;
// whatever way the game goes (to the background, the scene closing at quit) the balance shown is
// the balance saved.
TEST_F(ApplicationManagerTest, ThePauseStepAndTheSceneClosingSaveTheExactBalances) {
  struct Case {
    const char* what;
    void (*leave)();
  };
  // The order matters: closing the scene destroys the application manager, while the pause needs
  // it alive, so the closing comes second.
  const Case cases[] = {
      {"to the background", [] { engine::SceneManager::Instance().Pause(true); }},
      {"the scene closing", [] { engine::SceneManager::Instance().UnloadAll(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each way of leaving starts from an empty store, so a value saved by the one before cannot
    // pass for its own.
    store->DeleteAll();
    PlayerData::Load();
    PlayerData::Coins = 242.5;
    PlayerData::SaveCoins();
    PlayerData::Coca = 3.25;
    PlayerData::SaveCoca();
    // The amounts are sums of halves, quarters and eighths, which binary numbers hold exactly, so
    // the saved text can be compared character by character.
    PlayerData::Coins = 242.875;  // an idle tick: added, not yet written
    PlayerData::Coca = 3.5;
    // Shows that the new amount is still only in memory; otherwise the checks after leaving would
    // prove nothing.
    ASSERT_EQ(store->GetString("PlayerCoins", ""), "242.5");
    c.leave();
    EXPECT_EQ(store->GetString("PlayerCoins", ""), "242.875");
    EXPECT_EQ(store->GetString("PlayerCoca", ""), "3.5");
    engine::SceneManager::Instance().Pause(false);
  }
}

}  // namespace
