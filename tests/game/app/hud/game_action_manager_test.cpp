// The HUD's action manager: rewards saved when earned that fly to their counter and count there
// on arrival, the multiplied-coins timer, experience and level-up, and the pooled effects.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <chrono>
#include <limits>

#include "engine/core/Clock.h"
#include "engine/ui/UiTree.h"
#include "game/app/hud/HudSpace.h"
#include "game/app/pools/PoolManager.h"
#include "game/core/ActionManagerExtension.h"
#include "game/core/Helper.h"
#include "tests/game/app/hud/HudFixture.h"

namespace {

using testsupport::HudFixture;
using engine::Vec3;
using PoolId = PoolEnums::PoolId;

class FlightsTest : public HudFixture {
 protected:
  Vec3 From() const { return {0, -3, 0}; }
  Vec3 ToDiamonds() const { return hud->GetPositionHubDiamonds(); }
  Vec3 ToCoins() const { return hud->GetPositionHubCoins(); }
  // Reads the stored preference instead of the value in memory, so a test can tell a reward that
  // was saved from one that was only credited.
  int SavedDiamonds() const { return Prefs::GetInt("PlayerDiamonds", 0); }
  // Coins are stored as text to keep their fraction. The -1 default sets a save never written
  // apart from a balance of zero.
  double SavedCoins() const {
    double v = -1;
    PlayerData::ParseMantissa(Prefs::GetString("PlayerCoins", "-1"), v);
    return v;
  }
  // Takes the HUD's pools away, so that no icon can be had.
  void RemoveHudPools() {
    // With the pools destroyed, asking for an icon yields none. The empty frame lets the
    // destruction take effect before the test goes on.
    engine::SceneManager::Instance().activeScene().Find("HudPools")->Destroy();
    Frame(0);
  }
};

TEST_F(FlightsTest, DiamondsAreSavedAtOnceAndTheCounterCountsThemInAsTheyLand) {
  // Twenty-five diamonds split into ten icons of 2 and a remainder of 5. The balance and the save
  // take all 25 in this call, while the counter starts at 5 and grows by 2 with each landing.
  actions->InstanceFxDiamonds(From(), ToDiamonds(), 25);
  EXPECT_EQ(actions->flyingCount(), 10);
  EXPECT_EQ(PlayerData::Diamonds, 25) << "earned now";
  EXPECT_EQ(SavedDiamonds(), 25) << "and saved now: the flight only shows it";
  EXPECT_EQ(TextOf(hud->_TextDiamonds), "5") << "the remainder that flies no icon shows at once";

  Run(1.5);  // the first icons are in, the last ones still fly
  EXPECT_GT(actions->flyingCount(), 0);
  const int shown = std::stoi(TextOf(hud->_TextDiamonds));
  EXPECT_GT(shown, 5);
  EXPECT_LT(shown, 25) << "the counter follows each arrival";
  // The text must agree with ShownDiamonds, which is the balance less what is still in the air.
  EXPECT_EQ(shown, actions->ShownDiamonds());

  Run(1.0);
  EXPECT_EQ(actions->flyingCount(), 0);
  EXPECT_EQ(TextOf(hud->_TextDiamonds), "25");
  EXPECT_EQ(SavedDiamonds(), 25);
}

TEST_F(FlightsTest, IconCountsFollowTheAmount) {
  struct Case {
    int diamonds;
    int icons;
  };
  for (const Case c : {Case{7, 7}, Case{30, 10}, Case{1, 1}, Case{0, 0}}) {
    // The balance is cleared for each case so that the check below sees this case's reward alone.
    PlayerData::Diamonds = 0;
    actions->InstanceFxDiamonds(From(), ToDiamonds(), c.diamonds);
    EXPECT_EQ(actions->flyingCount(), c.icons) << c.diamonds;
    // This is long enough for the last icon to land, so no flight is left over to disturb the
    // count of the next case.
    Run(2.5);
    EXPECT_EQ(PlayerData::Diamonds, c.diamonds);
  }
}

TEST_F(FlightsTest, CoinsAreSavedWholeAtOnceAndTheCounterReachesThemWithTheLastIcon) {
  actions->InstanceFxCoins(From(), ToCoins(), {3.7, 0});
  // Only whole coins get an icon, so 3.7 gives three; the fraction travels with them.
  EXPECT_EQ(actions->flyingCount(), 3);
  EXPECT_NEAR(PlayerData::Coins, 3.7, 1e-9) << "earned now";
  EXPECT_NEAR(SavedCoins(), 3.7, 1e-9) << "saved exactly now, below the integer step too";
  EXPECT_EQ(TextOf(hud->_TextCoins), "$0") << "the counter waits for the icons";
  Run(1.2);
  EXPECT_EQ(actions->flyingCount(), 0);
  // The counter rounds 3.7 for display, while the balance and the save keep the exact value.
  EXPECT_EQ(TextOf(hud->_TextCoins), "$4");

  actions->InstanceFxCoins(From(), ToCoins(), {250.0, 0});
  EXPECT_EQ(actions->flyingCount(), 6);
  // Unit 3 is billions. The second and third rewards fly together, six icons each, which makes
  // twelve in the air.
  actions->InstanceFxCoins(From(), ToCoins(), {2.0, 3});  // two billion: six sixths as well
  EXPECT_EQ(actions->flyingCount(), 12);
  // Credited whole: two billion and the 253.7 coins, at the billions unit.
  EXPECT_EQ(PlayerData::CoinUnit, 3);
  // 2,000,000,000 + 250 + 3.7 is 2,000,000,253.7, or 2.0000002537 at the billions unit. The narrow
  // tolerance shows that the small amounts are not lost when the unit goes up.
  EXPECT_NEAR(PlayerData::Coins, 2.0000002537, 1e-12);
  EXPECT_EQ(Prefs::GetInt("PlayerCoinsUnit", -1), 3);
  EXPECT_NEAR(SavedCoins(), 2.0000002537, 1e-12);
  Money shown = actions->ShownCoins({PlayerData::Coins, PlayerData::CoinUnit});
  // The value shown is the large balance less the coins in flight. Taking two numbers near two
  // billion from each other costs digits, hence the wider tolerance.
  EXPECT_NEAR(shown.value * std::pow(1000.0, shown.unit), 3.7, 1e-3) << "only the first 3.7 coins have landed";
  Run(1.5);
  shown = actions->ShownCoins({PlayerData::Coins, PlayerData::CoinUnit});
  // Compared exactly: once nothing is in flight, the balance itself must come back, with no
  // rounding left over from the shares.
  EXPECT_EQ(shown.value, PlayerData::Coins) << "landed: the counter shows the balance";
  EXPECT_EQ(shown.unit, PlayerData::CoinUnit);
}

TEST_F(FlightsTest, LessThanACoinIsPaidWithoutAFlight) {
  // Half a coin splits into no icons, so nothing will ever land to update anything; the credit and
  // the save must not depend on a landing.
  actions->InstanceFxCoins(From(), ToCoins(), {0.5, 0});
  EXPECT_EQ(actions->flyingCount(), 0);
  EXPECT_DOUBLE_EQ(PlayerData::Coins, 0.5);
  EXPECT_DOUBLE_EQ(SavedCoins(), 0.5);
}

TEST_F(FlightsTest, AShareWithoutAnIconIsPaidAtOnceInsteadOfLost) {
  // The split still asks for ten and six icons, but none can be taken from a pool. The full
  // amounts must arrive all the same, not just the remainder of 5 diamonds.
  RemoveHudPools();
  actions->InstanceFxDiamonds(From(), ToDiamonds(), 25);
  actions->InstanceFxCoins(From(), ToCoins(), {250.0, 0});
  EXPECT_EQ(actions->flyingCount(), 0);
  EXPECT_EQ(PlayerData::Diamonds, 25);
  EXPECT_EQ(SavedDiamonds(), 25);
  EXPECT_NEAR(PlayerData::Coins, 250, 1e-9);
  EXPECT_NEAR(SavedCoins(), 250, 1e-9);
}

TEST_F(FlightsTest, IconsStillInTheAirWhenTheSceneClosesLeaveTheRewardPaidAndSaved) {
  actions->InstanceFxDiamonds(From(), ToDiamonds(), 7);
  actions->InstanceFxCoins(From(), ToCoins(), {250.0, 0});
  // After 0.3 s no flight can have finished, so the whole reward is in the air when the scene
  // goes. Nothing is credited on landing, and closing must neither lose the amounts nor add them
  // twice.
  Run(0.3);
  engine::SceneManager::Instance().UnloadAll();
  EXPECT_EQ(PlayerData::Diamonds, 7);
  EXPECT_EQ(SavedDiamonds(), 7);
  EXPECT_NEAR(PlayerData::Coins, 250, 1e-9);
  EXPECT_NEAR(SavedCoins(), 250, 1e-9);
}

TEST_F(FlightsTest, FlyOnlyFlightsCreditNothingAndCallBackOnceAfterTheLastIcon) {
  int done = 0;
  // The form with a callback only shows a flight: 40 is capped at ten icons, and the balance stays
  // at zero. The callback belongs to the flight as a whole, not to each icon.
  actions->InstanceFxDiamonds(From(), ToDiamonds(), 40, [&done] { ++done; });
  EXPECT_EQ(actions->flyingCount(), 10);
  Run(1.7);
  EXPECT_EQ(done, 0);
  Run(0.5);
  EXPECT_EQ(done, 1);
  actions->InstanceFxCoins(From(), ToCoins(), 3, [&done] { ++done; });
  EXPECT_EQ(actions->flyingCount(), 3);
  Run(1.2);
  EXPECT_EQ(done, 2);
  EXPECT_EQ(PlayerData::Diamonds, 0);
  EXPECT_EQ(PlayerData::Coins, 0);

  actions->InstanceFxCoins(From(), ToCoins(), 0, [&done] { ++done; });
  // No icon will land to run the callback, so it is run inside the call itself. A caller that
  // waits for it to go on would otherwise hang.
  EXPECT_EQ(done, 3) << "nothing to fly: the caller is not left waiting";
  RemoveHudPools();
  actions->InstanceFxDiamonds(From(), ToDiamonds(), 4, [&done] { ++done; });
  EXPECT_EQ(done, 4) << "no icons to be had: the same";
}

// ---- multiplied coins ----

class MultiRewardTest : public HudFixture {};

TEST_F(MultiRewardTest, AGrantAddsToWhatIsLeftUpToTheCapAndRestampsTheSave) {
  // With a coefficient of 4 the speed bonus reads 5 while time is left, and 0 once there is none;
  // both are checked below.
  links.multiRewardCoefficient = [] { return 4.0f; };
  std::vector<std::string> keys;
  // Each grant is expected to post this event with the same key, so that the equipment display
  // refreshes. The keys are compared after three grants, before the negative one.
  EventCallback equipments = MakeEventCallback([&keys](const EventPayload& p) { keys.push_back(PayloadText(p)); });
  bus->RegisterEvent(ActionEnums::ActionID::RefreshUIEquipments, equipments);

  actions->SetMultiRewardCoins(100);
  const std::string start = PlayerData::_LastTimeMultiRewardCoins;
  EXPECT_NE(start, "01/01/2000");
  // Moves the game's clock without running frames, as if the player had come back 90 s later: 100
  // - 90 leaves 10 s.
  engine::Clock::Move(90);
  actions->SetMultiRewardCoins(100);
  // 10 s were left: the grant adds to them, and the seconds spent are not charged a second time.
  EXPECT_EQ(PlayerData::TotalTimeMultiRewardCoins, 110);
  EXPECT_EQ(PlayerData::_LastTimeMultiRewardCoins, Helper::GetUtcTimeString()) << "the save holds what is left now";
  EXPECT_EQ(Prefs::GetString("PlayerMultiRewardCoins", ""), PlayerData::_LastTimeMultiRewardCoins);
  actions->SetMultiRewardCoins(100);
  // 110 s were left and 100 are added, which makes 210, cut to the cap of 120.
  EXPECT_EQ(PlayerData::TotalTimeMultiRewardCoins, 120) << "not 210";
  EXPECT_EQ(Prefs::GetInt("PlayerTotalTimeMultiRewardCoins", -1), 120);
  EXPECT_FLOAT_EQ(Contains::MultiRewardFromSpeed, 5.0f);
  EXPECT_EQ(keys, (std::vector<std::string>{"multi_reward_coins", "multi_reward_coins", "multi_reward_coins"}));

  // A negative grant takes time away and stops at zero, which also switches the bonus off.
  actions->SetMultiRewardCoins(-500);
  EXPECT_EQ(PlayerData::TotalTimeMultiRewardCoins, 0);
  EXPECT_FLOAT_EQ(Contains::MultiRewardFromSpeed, 0.0f);
  // The clock's shift is global, so it is undone for the tests that follow.
  engine::Clock::Move(-90);
}

TEST_F(MultiRewardTest, SpentOrFutureStampedTimeIsCountedAsTheClockAllows) {
  struct Case {
    const char* what;
    int stored;
    long long stampFromNow;  // seconds; positive: in the future
    int grant;
    int expected;
  };
  // With 100 s stored an hour ago, nothing is left and a grant of 30 gives 30. A stamp a day ahead
  // would give a negative elapsed time and add to the 50 s stored; it counts as zero, so 50 + 10
  // is 60.
  const Case cases[] = {
      {"spent long ago: the grant starts from nothing", 100, -3600, 30, 30},
      {"stamp in the future: nothing has elapsed", 50, 86400, 10, 60},
      {"stored past the cap: cut to it", 100000, 0, 0, 120},
  };
  for (const Case& c : cases) {
    PlayerData::TotalTimeMultiRewardCoins = c.stored;
    // The stamp is written in the save's own text form, so the grant parses it as it would after a
    // real load.
    PlayerData::_LastTimeMultiRewardCoins = Helper::FormatTimeStamp(Helper::GetUtcTime() + std::chrono::seconds(c.stampFromNow));
    actions->SetMultiRewardCoins(c.grant);
    EXPECT_EQ(PlayerData::TotalTimeMultiRewardCoins, c.expected) << c.what;
    EXPECT_EQ(PlayerData::_LastTimeMultiRewardCoins, Helper::GetUtcTimeString()) << c.what << ": the stamp becomes now";
  }
}

TEST_F(MultiRewardTest, AHugeGrantDoesNotWrapRound) {
  actions->SetMultiRewardCoins(100);
  // Adding the largest int to the roughly 100 s left would overflow an int and could come out
  // negative. The sum must be made so that it still ends at the cap.
  actions->SetMultiRewardCoins(std::numeric_limits<int>::max());
  EXPECT_EQ(PlayerData::TotalTimeMultiRewardCoins, 120);
}

// ---- experience ----

class ExperienceTest : public HudFixture {};

TEST_F(ExperienceTest, OneLevelPerGainAndTheSurplusStays) {
  std::vector<int> dialogs;
  int boardGrowths = 0;
  links.levelUpDialog = [&dialogs](int level) { dialogs.push_back(level); };
  links.onPlayerLevelUp = [&boardGrowths] { ++boardGrowths; };
  const LevelData& levels = Content::Get().levels;
  const int need1 = levels.GetExpWithLevel(1);
  const int need2 = levels.GetExpWithLevel(2);
  ASSERT_EQ(Contains::ExpNeedReach, need1);

  // At level 1 the gain pays for need1 and leaves need2 + 3. That would cover level 2 as well, but
  // one call raises the level once, so the experience stays above the new need until the next
  // call.
  actions->SetExp(need1 + need2 + 3);  // enough for two levels
  EXPECT_EQ(PlayerData::Level, 2) << "one level per gain";
  EXPECT_EQ(PlayerData::Exp, need2 + 3);
  EXPECT_EQ(Contains::ExpNeedReach, need2);
  EXPECT_EQ(Prefs::GetInt("PlayerLevel", -1), 2);
  EXPECT_EQ(Prefs::GetInt("PlayerExp", -1), need2 + 3);
  EXPECT_EQ(TextOf(hud->_TextLevel), "2");
  EXPECT_EQ(dialogs, std::vector<int>{2});
  EXPECT_EQ(boardGrowths, 1);
  EXPECT_EQ(analytics->events, std::vector<std::string>{"level_up level=2"});

  // A gain of nothing is enough to look at the surplus again: need2 + 3 less need2 leaves 3 at
  // level 3.
  actions->SetExp(0);
  EXPECT_EQ(PlayerData::Level, 3) << "the surplus levels up at the next gain";
  EXPECT_EQ(PlayerData::Exp, 3);
  EXPECT_EQ(TextOf(hud->_TextExp), "3/" + std::to_string(levels.GetExpWithLevel(3)));
}

// A gain is saved whole the moment it is earned (level, surplus and the level's owed reward
// together); the counters, the board's growth and the dialog wait for the star to land.
TEST_F(ExperienceTest, AGainIsSavedAtOnceAndShownWhenItsStarLands) {
  std::vector<int> dialogs;
  links.levelUpDialog = [&dialogs](int level) { dialogs.push_back(level); };
  const int need1 = Content::Get().levels.GetExpWithLevel(1);
  // Puts level 1 on the counter first, so that the check below shows the text was left alone and
  // not merely empty.
  hud->UpdateTextLevel();
  // EarnExp does the half that must survive a crash: it changes level and experience and saves
  // them. ShowEarnedExp later does the visible half for all that has been earned since.
  actions->EarnExp(need1 + 3);
  EXPECT_EQ(Prefs::GetInt("PlayerLevel", -1), 2);
  EXPECT_EQ(Prefs::GetInt("PlayerExp", -1), 3);
  // The claimed level lags one behind the player's level, and that gap is how the save remembers
  // the reward still owed.
  EXPECT_EQ(Prefs::GetInt("PlayerLevelRewardClaimed", -1), 1) << "level 2's reward is owed";
  EXPECT_TRUE(dialogs.empty()) << "the dialog waits for the star";
  EXPECT_EQ(TextOf(hud->_TextLevel), "1");
  EXPECT_EQ(actions->unshownLevels(), 1);

  actions->EarnExp(1);  // a second merge while the first star flies
  // The second gain goes on from the new level's 3, not from level 1, so 3 + 1 is saved although
  // the first star has not landed.
  EXPECT_EQ(Prefs::GetInt("PlayerExp", -1), 4);
  actions->ShowEarnedExp();
  EXPECT_EQ(dialogs, std::vector<int>{2});
  EXPECT_EQ(TextOf(hud->_TextLevel), "2");
  // The second star lands with no level left to show. The count of unshown levels was used up by
  // the first, so no second dialog opens.
  actions->ShowEarnedExp();
  EXPECT_EQ(dialogs, std::vector<int>{2}) << "one level, shown once";
  EXPECT_EQ(TextOf(hud->_TextExp), "4/" + std::to_string(Content::Get().levels.GetExpWithLevel(2)));

  // Had the game ended before the star landed, the next start finds all of it.
  PlayerData::Load();
  // The values are read back from the preferences, which shows that level, experience and owed
  // reward were saved together.
  EXPECT_EQ(PlayerData::Level, 2);
  EXPECT_EQ(PlayerData::Exp, 4);
  EXPECT_EQ(PlayerData::LevelRewardClaimed, 1);
}

TEST_F(ExperienceTest, TheTopLevelTakesNoExperience) {
  PlayerData::Level = GameConfig::_MaxLevel;
  // The need is set by hand because the level was changed directly, without the level-up that
  // would refresh it.
  Contains::ExpNeedReach = Content::Get().levels.GetExpWithLevel(GameConfig::_MaxLevel);
  PlayerData::Exp = 0;
  actions->SetExp(1'000'000);
  EXPECT_EQ(PlayerData::Level, GameConfig::_MaxLevel);
  // The gain is dropped, not stored as surplus, so no level-up event can follow from it.
  EXPECT_EQ(PlayerData::Exp, 0);
  EXPECT_TRUE(analytics->events.empty());
  // The table still holds a need at the top; the bar reads full instead of 0 of it for ever.
  ASSERT_GT(Contains::ExpNeedReach, 0);
  EXPECT_EQ(TextOf(hud->_TextExp), "MAX");
  EXPECT_FLOAT_EQ(hud->_LevelProcess->fillAmount, 1);
}

// ---- effects ----

class HudEffectsTest : public HudFixture {
 protected:
  PoolManager& pools() { return *PoolManager::Instance(); }
};

TEST_F(HudEffectsTest, OneShotEffectsPlayOnceAndGoBackToTheirPool) {
  struct Effect {
    // A plain function pointer is enough because the lambdas below capture nothing; the manager
    // and the position are passed in.
    void (*play)(GameActionManager&, Vec3);
    PoolId pool;
  };
  const Effect effects[] = {
      {[](GameActionManager& a, Vec3 p) { a.InstanceFxFireWork(p); }, PoolId::FxExplode_Firework},
      {[](GameActionManager& a, Vec3 p) { a.InstanceFxTap(p); }, PoolId::FxTapUpgrade},
      {[](GameActionManager& a, Vec3 p) { a.InstanceFxTapFlower(p); }, PoolId::FxTapFlower},
      {[](GameActionManager& a, Vec3 p) { a.InstanceFxTapCoins(p); }, PoolId::FxTapCoins},
      {[](GameActionManager& a, Vec3 p) { a.InstanceFxTapBox(p); }, PoolId::FxTapBox},
      {[](GameActionManager& a, Vec3 p) { a.InstanceFxTapDiamonds(p); }, PoolId::FxTapDiamonds},
      {[](GameActionManager& a, Vec3 p) { a.InstanceFxLevelUp(p); }, PoolId::FxLevelUp},
      {[](GameActionManager& a, Vec3 p) { a.InstanceFxLevelUpItems(p); }, PoolId::FxLevelUpItem},
  };
  for (const Effect& e : effects) {
    const PoolId pool = e.pool;
    const std::size_t idle = pools().IdleCount(pool);
    // At least one idle object is needed: the count is unsigned, so idle - 1 would wrap round at
    // zero.
    ASSERT_GT(idle, 0u) << PoolEnums::GetPoolKey(pool);
    e.play(*actions, {1, 2, 0});
    // Exactly one object is out while the effect plays. The count must be back to its start a
    // second later, or the pool would run dry with use.
    EXPECT_EQ(pools().IdleCount(pool), idle - 1) << PoolEnums::GetPoolKey(pool);
    Run(1.0);
    EXPECT_EQ(pools().IdleCount(pool), idle) << PoolEnums::GetPoolKey(pool) << " returns when done";
  }
}

TEST_F(HudEffectsTest, TheFloatingAmountRisesOneWorldUnitWithItsText) {
  const std::size_t idle = pools().IdleCount(PoolId::FxUIRaiseGold);
  actions->FxDisplayGold({0, 0, 0}, "+$25");
  ASSERT_EQ(pools().IdleCount(PoolId::FxUIRaiseGold), idle - 1);
  std::vector<engine::ui::Text*> texts;
  engine::ui::CollectVisibleTexts(texts);
  // The pool does not say which object it handed out, so the effect is found through the text it
  // shows, which must be on no other visible label.
  const auto it = std::find_if(texts.begin(), texts.end(), [](engine::ui::Text* t) { return t->text() == "+$25"; });
  ASSERT_NE(it, texts.end());
  engine::GameObject& fx = (*it)->gameObject();
  const float y0 = fx.transform().localPosition().y;
  Run(0.55);
  // The text lives in the layout's reference units, so one world unit is converted before
  // comparing. The object has gone back to its pool by now but still exists and keeps its last
  // position, so it can be read.
  EXPECT_NEAR(fx.transform().localPosition().y - y0, HudSpace::ReferencePerWorldUnit(), 0.5f);
  EXPECT_EQ(pools().IdleCount(PoolId::FxUIRaiseGold), idle);
}

}  // namespace
