// The speed-up and more cash on the real HUD: grants on top of running time, the caps, the two
// ways to pay and their failures, the countdown and its badge down to zero, the save counted on
// across a restart and the background whatever the clock did, and the X5 reward's end.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/core/Prefs.h"
#include "game/rewards/UIMoreCashHub.h"
#include "game/rewards/UISpeedUpHub.h"
#include "tests/game/rewards/BoostsFixture.h"

namespace {

using engine::platform::AdAvailability;
using Strings = std::vector<std::string>;

class SpeedUpTest : public testsupport::BoostsFixture {
 protected:
  // The component is looked up on every call, so the helpers below read the badge as it is now.
  UISpeedUpHub* Badge() const { return hud->transform_speed_up_button->GetComponent<UISpeedUpHub>(); }
  bool BadgeRunning() const { return Badge()->_TransformTimeProcess->activeSelf(); }
  bool BadgeIcon() const { return Badge()->_TransformSpeedUpIcon->activeSelf(); }
  std::string BadgeText() const { return Badge()->_TextProcessTimeOnHud->text(); }
  // The default of -1 tells a value that was never written from a saved 0, which is what a
  // finished boost leaves.
  int SavedSeconds() const { return Prefs::GetInt("PlayerTotalTimeSpeedUp", -1); }
};

TEST_F(SpeedUpTest, GrantsAddOnTopOfRunningTimeUpToTheCapAndTellTheRunners) {
  BuildBoosts();
  // At start-up each boost tells what it is (the X5 watch recomputes the earnings once more).
  EXPECT_EQ(posts, (Strings{"speed_up(false)", "update_earning_coins@0", "more_cash(false)", "update_earning_coins@0",
                            "update_earning_coins@0"}));
  // Drops the start-up posts, so the next comparison sees those of the grant alone.
  posts.clear();
  speed_up->AddSpeedUP(150);
  EXPECT_EQ(posts, (Strings{"speed_up(true)", "update_earning_coins@0"}));
  // The seconds and the stamp are saved as a pair. A restart takes the time since the stamp off
  // the seconds, so one without the other would give the wrong time left.
  EXPECT_EQ(SavedSeconds(), 150);
  EXPECT_EQ(Prefs::GetString("PlayerTimeSpeedUp", ""), Helper::GetUtcTimeString());
  Run(10.0);
  EXPECT_EQ(speed_up->currentTime(), 140);
  // The older pair is still right: 150 seconds stamped 10 seconds ago also means 140 left. That is
  // why the countdown needs no write of its own.
  EXPECT_EQ(SavedSeconds(), 150) << "not written every second";
  speed_up->AddSpeedUP(150);
  EXPECT_EQ(speed_up->currentTime(), 290) << "added to what is left";
  // From 290 the first grant gives 440. The second would give 590 and is cut to 480.
  speed_up->AddSpeedUP(150);
  speed_up->AddSpeedUP(150);
  EXPECT_EQ(speed_up->currentTime(), 480) << "banked up to 480 s, the rest is lost";
  EXPECT_EQ(SavedSeconds(), 480);
}

TEST_F(SpeedUpTest, DiamondsPayForAGrantOnlyWhenThereAreEnough) {
  BuildBoosts();
  // The price is 3 diamonds, so 2 fall one short, while the 5 used further down leave 2.
  PlayerData::Diamonds = 2;
  speed_up->BuySpeedUpDiamonds();
  EXPECT_EQ(PlayerData::Diamonds, 2);
  EXPECT_EQ(speed_up->currentTime(), 0) << "short: nothing happens";
  EXPECT_TRUE(analytics->buttons.empty());

  PlayerData::Diamonds = 5;
  speed_up->BuySpeedUpDiamonds();
  EXPECT_EQ(PlayerData::Diamonds, 2);
  EXPECT_EQ(Prefs::GetInt("PlayerDiamonds", -1), 2);
  EXPECT_EQ(speed_up->currentTime(), 150);
  EXPECT_EQ(SavedSeconds(), 150) << "the price and the time in one write";
  EXPECT_EQ(analytics->buttons, Strings{"buy_speed_update_diamonds"});
}

TEST_F(SpeedUpTest, AVideoGrantsOnlyWhenWatchedToTheEnd) {
  BuildBoosts();
  // With no video to be had, the player gets a toast and neither time nor a button event.
  UseAds(AdAvailability::Never);
  speed_up->FreeSpeedUp();
  EXPECT_TRUE(ToastShown());
  EXPECT_EQ(ToastText(), "No videos right now");
  EXPECT_EQ(speed_up->currentTime(), 0);

  UseAds(AdAvailability::Always);
  speed_up->FreeSpeedUp();
  Run(1.0);
  // Skip has to succeed, otherwise no video was running and the check for an unpaid skip would
  // pass without proving anything.
  ASSERT_TRUE(stand_in->Skip());
  Run(1.0);
  EXPECT_EQ(speed_up->currentTime(), 0) << "a skipped video pays nothing";
  speed_up->FreeSpeedUp();
  WatchVideo();
  // 149 leaves room for one tick of the countdown between the grant and this check.
  EXPECT_GE(speed_up->currentTime(), 149);
  // The button was used three times, with no video, a skipped one and a watched one, yet there is
  // one event: it is recorded for the watched video only.
  EXPECT_EQ(analytics->buttons, Strings{"watch_ads_for_speed_up"});
}

TEST_F(SpeedUpTest, TheBadgeCountsDownToZeroAndTurnsBackIntoTheButton) {
  BuildBoosts();
  EXPECT_TRUE(BadgeIcon());
  EXPECT_FALSE(BadgeRunning());
  speed_up->AddSpeedUP(3);
  EXPECT_TRUE(BadgeRunning());
  EXPECT_FALSE(BadgeIcon());
  EXPECT_EQ(BadgeText(), "00:03");
  posts.clear();
  // Just past the third tick the text shows zero, but the boost is still on. The tick after it, in
  // the next Run, posts the end and brings the icon back.
  Run(3.05);
  EXPECT_EQ(BadgeText(), "00:00") << "never below zero";
  EXPECT_TRUE(posts.empty()) << "the end comes a tick after zero";
  Run(1.0);
  EXPECT_EQ(posts, (Strings{"speed_up(false)", "update_earning_coins@0"}));
  EXPECT_TRUE(BadgeIcon());
  EXPECT_FALSE(BadgeRunning());
  EXPECT_EQ(BadgeText(), "00:00");
  EXPECT_EQ(SavedSeconds(), 0);
  // Further ticks at zero must not post the end again, since each end also sets off a recompute of
  // the earnings.
  Run(3.0);
  EXPECT_EQ(posts.size(), 2u) << "ended once";
}

TEST_F(SpeedUpTest, ARestartCountsTheTimeLeftOnFromTheSaveWhateverTheClockDid) {
  struct Case {
    const char* what;
    int saved;
    // Added to the present moment: negative is a save in the past, positive a stamp ahead of the
    // clock.
    long long stampFromNow;
    int expected;
  };
  // The time left is the saved seconds less the time since the stamp, held between 0 and 480. 120
  // saved a minute ago gives 60. A stamp a day ahead counts as no time passed and keeps 120,
  // instead of adding a day to it. 99999 is cut to the cap even though no time has passed.
  const Case cases[] = {
      {"a minute after the save", 120, -60, 60},
      {"the clock moved back a day", 120, 86400, 120},
      {"ten years on", 120, -10 * 365 * 86400LL, 0},
      {"an edited save past the cap", 99999, 0, 480},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The save has to be in place before Reload and BuildBoosts, because the time left is worked
    // out during the build and checked straight after it.
    Prefs::SetInt("PlayerTotalTimeSpeedUp", c.saved);
    Prefs::SetString("PlayerTimeSpeedUp", Stamp(c.stampFromNow));
    Reload();
    BuildBoosts();
    EXPECT_EQ(speed_up->currentTime(), c.expected);
    EXPECT_EQ(SavedSeconds(), c.expected);
    EXPECT_EQ(Prefs::GetString("PlayerTimeSpeedUp", ""), Helper::GetUtcTimeString()) << "a stamp in the future is replaced";
    EXPECT_EQ(speed_up->IsReadyToUse, c.expected > 0);
    // Both managers go before the next case builds new ones. The frame of zero length lets that
    // happen without using up any boost time.
    speed_up->gameObject().Destroy();
    more_cash->gameObject().Destroy();
    Frame(0);
  }
}

TEST_F(SpeedUpTest, TimeInTheBackgroundIsCountedAndLeavingSavesWhatIsLeft) {
  BuildBoosts();
  speed_up->AddSpeedUP(150);
  Run(10.0);
  // Leaving is one of the moments that do write: 140, what is left after 10 of the 150 seconds.
  speed_up->OnApplicationPause(true);
  EXPECT_EQ(SavedSeconds(), 140);
  MoveClock(100);
  speed_up->OnApplicationPause(false);
  EXPECT_EQ(speed_up->currentTime(), 40);
  // 100 more seconds against the 40 left give 0, not -60. The end is posted at once on return,
  // without the extra tick the running countdown takes.
  MoveClock(100);
  posts.clear();
  speed_up->OnApplicationPause(false);
  EXPECT_EQ(speed_up->currentTime(), 0);
  EXPECT_EQ(posts, (Strings{"speed_up(false)", "update_earning_coins@0"})) << "ended while away";
}

TEST_F(SpeedUpTest, TheDialogOpensFromTheHudAndStopsTheBoard) {
  BuildBoosts();
  hud->OpenSpeedUp();
  EXPECT_TRUE(speed_up->IsOpen());
  EXPECT_TRUE(SpeedUpManager::IsEnabled);
  // The app holds the manager as its current dialog, while Close is called on the view. That one
  // call has to clear both the manager's open state and the app's current dialog.
  EXPECT_EQ(app->CurrentDialog(), speed_up);
  EXPECT_EQ(speed_up->_UiSpeedUpManager->_TextDiamonds->text(), "3");
  speed_up->_UiSpeedUpManager->Close();
  EXPECT_FALSE(speed_up->IsOpen());
  EXPECT_EQ(app->CurrentDialog(), nullptr);
}

// ---- more cash ----

class MoreCashTest : public testsupport::BoostsFixture {
 protected:
  bool Usable() const { return more_cash->button_watch_ads->interactable; }
};

TEST_F(MoreCashTest, AVideoTriplesEarningsForHalfAnHourBankedUpToTheCap) {
  BuildBoosts();
  UseAds(AdAvailability::Always);
  posts.clear();
  more_cash->InteractWatchAds();
  WatchVideo();
  EXPECT_GE(more_cash->currentTime(), 1799);
  EXPECT_FLOAT_EQ(Contains::MultiRewardFromCoins, 2.0f) << "p + 2p: tripled";
  // The game resumes from under the video and recomputes once more: every recompute reads x3.
  ASSERT_GE(posts.size(), 2u);
  EXPECT_EQ(posts.front(), "more_cash(true)");
  // The number of recomputes is not fixed, so the check is that the first post is the only
  // "more_cash(true)" and that every later one is a recompute at 2. A single "@0" would mean the
  // earnings were worked out before the multiplier was set.
  EXPECT_EQ(std::count(posts.begin(), posts.end(), "more_cash(true)"), 1);
  EXPECT_EQ(std::count(posts.begin() + 1, posts.end(), "update_earning_coins@2"), static_cast<long>(posts.size()) - 1);
  EXPECT_EQ(analytics->buttons, Strings{"watch_ads_more_cash"});

  // A negative grant shortens the running time without playing through 20 minutes. The 1800 added
  // next would make 2400, which is cut to the cap.
  more_cash->AddMoreCashTime(-1200);  // 600 s left
  more_cash->AddMoreCashTime(1800);
  EXPECT_EQ(more_cash->currentTime(), 1800) << "not 2400";
}

TEST_F(MoreCashTest, TheVideoButtonWorksOnlyBelowFifteenMinutesLeft) {
  BuildBoosts();
  // The limit itself counts as too much: 899 seconds left still allow a video, 900 do not.
  const std::pair<int, bool> cases[] = {{0, true}, {899, true}, {900, false}, {1800, false}};
  for (const auto& [left, usable] : cases) {
    PlayerData::TotalTimeMoreCash = 0;
    // Time left is held at 0, so taking off 5000 clears what the previous case banked. Without it
    // 900 would be added on top of 899.
    more_cash->AddMoreCashTime(-5000);
    more_cash->AddMoreCashTime(left);
    more_cash->EnableHud();
    EXPECT_EQ(Usable(), usable) << left << " s left";
    more_cash->InteractClose();
  }
}

TEST_F(MoreCashTest, TheEndTurnsTheMultiplierOffBeforeTheEarningsAreRecomputed) {
  BuildBoosts();
  more_cash->AddMoreCashTime(2);
  UIMoreCashHub* badge = hud->transform_speed_up_button->scene()->Find("HudCanvas")->FindChild("InteractMoreCash")->GetComponent<UIMoreCashHub>();
  ASSERT_NE(badge, nullptr);
  EXPECT_TRUE(badge->_TransformTimeProcess->activeSelf());
  posts.clear();
  // Two seconds of boost, plus the further tick on which the end is posted.
  Run(3.1);
  // The "@0" shows that the multiplier was already off when the earnings were recomputed. In the
  // other order the tripled rate would stay in force after the boost had ended.
  EXPECT_EQ(posts, (Strings{"more_cash(false)", "update_earning_coins@0"}));
  EXPECT_FLOAT_EQ(Contains::MultiRewardFromCoins, 0.0f);
  EXPECT_FALSE(badge->_TransformTimeProcess->activeSelf());
  EXPECT_EQ(badge->_TextProcessTimeOnHud->text(), "00:00");
}

TEST_F(MoreCashTest, TheX5RewardEndsOnTimeAndSurvivesARestart) {
  links.multiRewardCoefficient = [] { return 3.0f; };
  BuildBoosts();
  actions->SetMultiRewardCoins(100);
  // Banking the 100 seconds and switching the multiplier on are separate steps; the refresh does
  // the second from the banked time.
  more_cash->RefreshMultiRewardCoins();
  EXPECT_FLOAT_EQ(Contains::MultiRewardFromSpeed, 4.0f) << "p + 4p: five times";
  EXPECT_TRUE(more_cash->multiRewardPending());
  EXPECT_TRUE(hud->FxMultiCoins->isPlaying());

  // A restart 30 s later: the banked time is counted on, the multiplier is back at once.
  more_cash->gameObject().Destroy();
  speed_up->gameObject().Destroy();
  Frame(0);
  // The multiplier is a static and outlives the managers. It is cleared by hand so that the 4
  // found after the rebuild can only have been set by the rebuild.
  Contains::MultiRewardFromSpeed = 0;
  MoveClock(30);
  Reload();
  BuildBoosts();
  EXPECT_EQ(PlayerData::TotalTimeMultiRewardCoins, 70);
  EXPECT_FLOAT_EQ(Contains::MultiRewardFromSpeed, 4.0f);

  // 70 seconds are left, so 71 is one past the end. Moving the clock ends nothing by itself: the
  // refresh notices it and turns off the multiplier and the effect.
  MoveClock(71);
  more_cash->RefreshMultiRewardCoins();
  EXPECT_FLOAT_EQ(Contains::MultiRewardFromSpeed, 0.0f);
  EXPECT_EQ(PlayerData::TotalTimeMultiRewardCoins, 0);
  EXPECT_FALSE(hud->FxMultiCoins->isPlaying());
}

}  // namespace
