// The lucky wheel dialog on the real HUD and shell: turns, payments, the spin that saves what it
// drew before the wheel stops, the collect that pays it once, and the reward offered again after
// a restart.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/content/GameConfig.h"
#include "game/core/Prefs.h"
#include "game/app/widgets/WidgetCalls.h"
#include "game/rewards/WheelLuckyManager.h"
#include "game/rewards/WheelPanel.h"
#include "tests/game/rewards/BoostsFixture.h"

namespace testsupport {
namespace {

using RewardId = RewardEnums::RewardId;
using engine::platform::AdAvailability;

class WheelTest : public BoostsFixture {
 protected:
  // PlayerData is static and keeps its values from one test to the next, so each test sets its own
  // start: a full stock of 3 turns, a stamp long past, no reward pending (-1), no boxes owed and
  // no video credit.
  void SetUp() override {
    BoostsFixture::SetUp();
    ApplicationLanguage::Text_label_come_back_later_for_spin = "Out of spins";
    ApplicationLanguage::Text_label_wheel_seconds = "+{0} s";
    PlayerData::Level = 2;
    PlayerData::_LastNumberTurnSpin = 3;
    PlayerData::_LastTimeSpinLucky = "01/01/2000";
    PlayerData::WheelRewardPending = -1;
    PlayerData::WheelBoxesOwed = 0;
    PlayerData::IsWatchAdsForSpin = false;
  }
  // The statics are put back before the base fixture is torn down, so later tests in the same
  // process do not find a pending reward or a spent turn.
  void TearDown() override {
    PlayerData::WheelRewardPending = -1;
    PlayerData::WheelBoxesOwed = 0;
    PlayerData::IsWatchAdsForSpin = false;
    PlayerData::_LastNumberTurnSpin = 3;
    BoostsFixture::TearDown();
  }
  // Every segment pays diamonds, each a different amount, so what is paid names the segment.
  void Build() {
    BuildWheelLucky(engine::SceneManager::Instance().activeScene(), Layout());
    // Taken again on every Build, because after a restart inside a test the old pointer refers to
    // a destroyed manager.
    wheel = WheelLuckyManager::Instance();
    ASSERT_NE(wheel, nullptr);
    WheelLuckyData& d = wheel->_WheelLuckyData;
    // Segment 3 pays 13 diamonds, for example. Equal weights let the draw land anywhere, and no
    // test relies on a particular segment.
    for (int i = 0; i < d.GetSize(); ++i) d._WheelLuckyProperties[static_cast<std::size_t>(i)] = {RewardId::Diamonds, 10 + i, 1, ""};
    Frame(0);
  }
  // Until the card can be tapped (the wheel turns for a few seconds).
  void UntilCard() {
    // 1200 frames of 1/60 s are 20 seconds of play. A wheel that never stops then fails the check
    // below instead of hanging the run.
    for (int i = 0; i < 1200 && !wheel->IsReadyToGetReward; ++i) Frame(1.0f / 60);
    // A failed ASSERT leaves this helper only; the calling test carries on with its next line.
    ASSERT_TRUE(wheel->IsReadyToGetReward);
  }
  WheelLuckyManager* wheel = nullptr;
};

TEST_F(WheelTest, ADiamondSpinSavesTheTurnThePriceAndTheDrawBeforeTheWheelStopsAndTheCollectPaysOnce) {
  Build();
  PlayerData::Diamonds = 5;
  wheel->EnableWheelLuckyManager();
  engine::Random::Seed(4);
  wheel->DoSpinLuckyGem();
  const int segment = wheel->_RewardIndex;
  // A negative index would mean that nothing was drawn, and the amounts and the angle below are
  // all worked out from it.
  ASSERT_GE(segment, 0);
  // Saved before the wheel shows anything: a kill now keeps both the cost and the win.
  EXPECT_EQ(Prefs::GetInt("PlayerDiamonds", -1), 3);
  EXPECT_EQ(Prefs::GetInt("PlayerNumberTurnSpin", -1), 2);
  // The default of -9 differs from every segment and from -1, the mark for nothing pending, so a
  // key that was never written cannot pass.
  EXPECT_EQ(Prefs::GetInt("PlayerWheelReward", -9), segment);
  EXPECT_EQ(PlayerData::_LastTimeSpinLucky, Helper::GetUtcTimeString()) << "a full stock broken starts the clock";
  EXPECT_TRUE(wheel->IsBusy);

  wheel->DisableWheelLuckyManager();
  EXPECT_TRUE(wheel->IsOpen()) << "no closing while the wheel turns";
  // The result is saved but not yet paid. Tapping while the wheel turns must neither pay nor use
  // up the pending reward.
  wheel->TapToGetReward();
  EXPECT_EQ(PlayerData::Diamonds, 3) << "the card cannot be collected before it is ready";
  UntilCard();
  const float seg = 360.0f / 8;
  // Eight segments take 45 degrees each, so segment 3 rests at 135 + 22.5 = 157.5, well away from
  // the lines between neighbours.
  EXPECT_FLOAT_EQ(wheel->_UiWheelLucky->GetAngleRotation(), seg * segment + seg / 2) << "rests mid-segment";

  wheel->TapToGetReward();
  EXPECT_EQ(PlayerData::Diamonds, 3 + 10 + segment);
  EXPECT_EQ(Prefs::GetInt("PlayerDiamonds", -1), 3 + 10 + segment);
  EXPECT_EQ(Prefs::GetInt("PlayerWheelReward", -9), -1);
  // The first tap already cleared the pending mark. A second tap, and two more seconds for
  // anything delayed, must leave the balance alone.
  wheel->TapToGetReward();
  Run(2.0);
  EXPECT_EQ(PlayerData::Diamonds, 3 + 10 + segment) << "one collect, one payout";
  EXPECT_FALSE(wheel->IsBusy);
  wheel->DisableWheelLuckyManager();
  EXPECT_FALSE(wheel->IsOpen());
}

TEST_F(WheelTest, TheCardsTapToCloseKeepsClearOfTheAmountTheTurnCountAndTheCountdown) {
  Build();
  PlayerData::Diamonds = 5;
  wheel->EnableWheelLuckyManager();
  wheel->DoSpinLuckyGem();
  UntilCard();
  UIWheelLucky& view = *wheel->_UiWheelLucky;
  // World rectangles are used because the texts may hang under different parents, where local
  // positions cannot be compared.
  auto box = [](const engine::Handle<engine::ui::Text>& t) { return t->gameObject().GetComponent<engine::ui::RectTransform>()->GetWorldRect(); };
  const engine::Rect tap = box(view._LabelTapClose);
  for (auto [name, other] : {std::pair{"amount", &view._TextRewardAmount}, {"turn count", &view._TextNumberSpin},
                             {"countdown", &view._TextNextTime}}) {
    const engine::Rect r = box(*other);
    // Two boxes are apart if one ends at or before the start of the other on either axis. Edges
    // that touch count as apart.
    const bool apart = tap.y + tap.h <= r.y || r.y + r.h <= tap.y || tap.x + tap.w <= r.x || r.x + r.w <= tap.x;
    EXPECT_TRUE(apart) << "\"Tap to close\" over the " << name << ": " << tap.y << ".." << tap.y + tap.h << " against " << r.y
                       << ".." << r.y + r.h;
  }
}

TEST_F(WheelTest, ARewardLeftOnTheCardIsOfferedAgainAtTheNextStart) {
  Build();
  // Exactly the price of a spin, so the balance drops to 0 and the payout at the end is the reward
  // alone.
  PlayerData::Diamonds = 2;
  wheel->EnableWheelLuckyManager();
  wheel->DoSpinLuckyGem();
  const int segment = wheel->_RewardIndex;
  // The game ends here: the next one reads what was saved.
  wheel->gameObject().Destroy();
  Frame(0);
  // Reads back what the spin saved, in place of the values still in memory.
  PlayerData::Load();
  ASSERT_EQ(PlayerData::WheelRewardPending, segment);
  // The pending reward is saved as a segment number, not an amount, so the table has to be the
  // same for the same diamonds to be paid.
  Build();
  Run(1.5);
  EXPECT_FALSE(wheel->IsOpen()) << "not before the game is ready";
  ApplicationManager::IsGameReady = true;
  Run(1.5);
  // This flag is static too. It is switched off before the checks, so a failure among them cannot
  // leave it on for later tests.
  ApplicationManager::IsGameReady = false;
  EXPECT_TRUE(wheel->IsOpen()) << "the dialog opens on the unclaimed reward";
  UntilCard();
  wheel->TapToGetReward();
  EXPECT_EQ(PlayerData::Diamonds, 10 + segment);
  EXPECT_EQ(PlayerData::_LastNumberTurnSpin, 2) << "the turn was spent once";
}

TEST_F(WheelTest, NoTurnsOrTooFewDiamondsSpendNothing) {
  Build();
  wheel->EnableWheelLuckyManager();
  // One short of the price of 2. The diamonds are checked before the turn is taken, so the stock
  // stays at 3.
  PlayerData::Diamonds = 1;
  wheel->DoSpinLuckyGem();
  EXPECT_FALSE(wheel->IsBusy);
  EXPECT_EQ(PlayerData::_LastNumberTurnSpin, 3) << "too few diamonds: no turn used";
  EXPECT_EQ(ToastText(), "Not enough diamonds!");

  PlayerData::_LastNumberTurnSpin = 0;
  // Stamped now, so that no turn can come back. With the stamp of SetUp, years in the past, the
  // stock would fill up again and the spin would go ahead.
  PlayerData::_LastTimeSpinLucky = Helper::GetUtcTimeString();
  PlayerData::Diamonds = 10;
  wheel->DoSpinLuckyGem();
  wheel->DoSpinLuckyWheel();
  EXPECT_FALSE(wheel->IsBusy);
  EXPECT_EQ(PlayerData::Diamonds, 10);
  EXPECT_EQ(widgets::TextOf(wheel->_UiWheelLucky->box_chat_content), "Out of spins");
}

TEST_F(WheelTest, AWatchedVideoPaysForTheNextSpinEvenAfterARestart) {
  Build();
  UseAds(AdAvailability::Always);
  wheel->EnableWheelLuckyManager();
  // The same button does two jobs. Without a credit it starts the video and does not spin; once
  // the credit is saved, the next press spends it and turns the wheel.
  wheel->DoSpinLuckyWheel();
  EXPECT_FALSE(wheel->IsBusy) << "the video first";
  WatchVideo();
  EXPECT_TRUE(PlayerData::IsWatchAdsForSpin);
  EXPECT_EQ(Prefs::GetInt("PlayerWatchForSpin", 0), 1);
  PlayerData::Load();
  wheel->DoSpinLuckyWheel();
  EXPECT_TRUE(wheel->IsBusy);
  // The default is 1 here, so a missing key would fail: the cleared credit has to have been
  // written.
  EXPECT_EQ(Prefs::GetInt("PlayerWatchForSpin", 1), 0) << "the credit is spent with the turn";
  EXPECT_EQ(PlayerData::_LastNumberTurnSpin, 2);
}

TEST_F(WheelTest, TheTurnClockCountsWholePeriodsFromTheStampAndNeverShowsANegativeWait) {
  Build();
  struct Case {
    const char* name;
    int turns;
    double seconds_ago;
    int turns_after, wait;
  } const cases[] = {
      {"25 minutes with none: 2, clock restarted", 0, 1500, 2, 600},
      {"15 minutes with 2: capped", 2, 900, 3, 0},
      {"a stamp an hour ahead: replaced by now", 1, -3600, 1, 600},
  };
  for (const Case& c : cases) {
    PlayerData::_LastNumberTurnSpin = c.turns;
    // Saves the starting stock, so the saved number checked below is not one left by the previous
    // case.
    PlayerData::SaveNumberTurnSpin();
    PlayerData::_LastTimeSpinLucky =
        Helper::FormatTimeStamp(Helper::GetUtcTime() - std::chrono::seconds(static_cast<long long>(c.seconds_ago)));
    wheel->RefreshTime();
    EXPECT_EQ(PlayerData::_LastNumberTurnSpin, c.turns_after) << c.name;
    EXPECT_EQ(wheel->_TimeForWaiting, c.wait) << c.name;
    EXPECT_EQ(Prefs::GetInt("PlayerNumberTurnSpin", -1), c.turns_after) << c.name;
    // In these cases a wait of a full period means the clock was started anew, either after turns
    // came back or because the stamp lay ahead. The stamp must then be the present time.
    if (c.wait == 600) {
      EXPECT_EQ(PlayerData::_LastTimeSpinLucky, Helper::GetUtcTimeString()) << c.name;
    }
  }
}

TEST_F(WheelTest, BoxesWonWithNoFreeCellWaitSavedInsteadOfVanishing) {
  Build();
  WheelLuckyData& d = wheel->_WheelLuckyData;
  // Every segment pays three boxes, so the outcome does not depend on the draw. The table is
  // changed after Build, which fills it with diamonds.
  for (auto& p : d._WheelLuckyProperties) p = {RewardId::Box, 3, 1, ""};
  PlayerData::Diamonds = 2;
  wheel->EnableWheelLuckyManager();
  wheel->DoSpinLuckyGem();
  UntilCard();
  wheel->TapToGetReward();
  // No board in this scene: nowhere to drop them yet.
  EXPECT_EQ(PlayerData::WheelBoxesOwed, 3);
  EXPECT_EQ(Prefs::GetInt("PlayerWheelBoxesOwed", -1), 3);
  // The boxes are now saved as owed, so the pending reward must be gone. Keeping both would pay
  // them twice after a restart.
  EXPECT_EQ(Prefs::GetInt("PlayerWheelReward", -9), -1);
}

}  // namespace
}  // namespace testsupport
