// The ads manager: rewards are paid only by the completion, one frame after a video watched to
// the end has closed; everything else takes the failure path. Interstitial fallback, banner and
// the service's session across pauses.
#include <gtest/gtest.h>

#include "game/app/shell/AdManagerExtension.h"
#include "tests/game/services/AdsFixture.h"

namespace {

using engine::platform::AdAvailability;
using engine::platform::AdEventKind;
using testsupport::Outcome;

class RewardedVideo : public testsupport::AdsFixture {};

// Follows one payment through its stages: the video ends, the close is heard in one frame, and the
// completion runs in the next. Counting both callbacks shows a double payment or a stray failure
// as well as a missing one.
TEST_F(RewardedVideo, WatchedToTheEndPaysOnceOneFrameAfterItCloses) {
  WithStandIn();
  Frame();
  ASSERT_TRUE(AdManagerExtension::IsRewardVideoAvailable(nullptr));
  Outcome o;
  AdManagerExtension::ExecuteRewardAds(nullptr, o.done(), o.fail());
  EXPECT_TRUE(manager_->IsShowingAd());
  WatchToTheEnd();
  EXPECT_EQ(o.completed, 0) << "the reward waits for the close";
  ASSERT_TRUE(standIn_->Close());
  Frame();  // the close is heard
  EXPECT_EQ(o.completed, 0) << "never from inside the service's notification";
  Frame();
  EXPECT_EQ(o.completed, 1);
  // Ten more frames of 0.1 s, enough for a second payment to show up if the pair had not been
  // dropped.
  Frames(1);
  EXPECT_EQ(o.completed, 1);
  EXPECT_EQ(o.failed, 0);
  EXPECT_TRUE(manager_->IsCompletedTheRewards);
  EXPECT_FALSE(manager_->IsShowingAd());
  EXPECT_FALSE(manager_->OnCompletedRewardVideo) << "one-shot";
}

// Skip comes one second into the video, before its end, so the close arrives without a reward. The
// second that follows leaves time for the close to be heard and for the delayed failure to run.
TEST_F(RewardedVideo, ClosedEarlyTakesTheFailurePathAndPaysNothing) {
  WithStandIn();
  Frame();
  Outcome o;
  AdManagerExtension::ExecuteRewardAds(nullptr, o.done(), o.fail());
  Frames(1);
  ASSERT_TRUE(standIn_->Skip());
  Frames(1);
  EXPECT_EQ(o.completed, 0);
  EXPECT_EQ(o.failed, 1);
  EXPECT_FALSE(manager_->IsCompletedTheRewards);
  EXPECT_FALSE(manager_->OnCompletedRewardVideo) << "the unused completion is dropped with the pair";
}

TEST_F(RewardedVideo, UnavailableFailsAtOnce) {
  WithStandIn(AdAvailability::Never);
  Frames(1);
  EXPECT_FALSE(AdManagerExtension::IsRewardVideoAvailable(nullptr));
  Outcome o;
  AdManagerExtension::ExecuteRewardAds(nullptr, o.done(), o.fail());
  // No frame has run since the request, so the failure came from inside ExecuteRewardAds itself.
  // The hundred frames after it check that it is not reported again.
  EXPECT_EQ(o.failed, 1);
  Frames(10);
  EXPECT_EQ(o.failed, 1);
  EXPECT_EQ(o.completed, 0);
  EXPECT_FALSE(manager_->IsShowingAd());
}

// No manager is created here and SetUp has unloaded the scenes, so the forwarders have nothing to
// forward to. The first three requests each run their failure at once, which makes the count 3;
// the banner and refresh calls simply have to return.
TEST_F(RewardedVideo, WithoutAManagerTheForwardersFailOrAnswerFalse) {
  Outcome o;
  AdManagerExtension::ExecuteRewardAds(nullptr, o.done(), o.fail());
  AdManagerExtension::ExecuteVideoAds(nullptr, o.done(), o.fail());
  AdManagerExtension::ExecuteFullScreenAds(nullptr, o.done(), o.fail());
  AdManagerExtension::ExecuteRewardAds(nullptr, o.done(), nullptr);  // no failure given: nothing runs
  AdManagerExtension::ExecuteBanner(nullptr);
  AdManagerExtension::DisableBanner(nullptr);
  AdManagerExtension::RefreshVideo(nullptr);
  EXPECT_EQ(o.failed, 3);
  EXPECT_EQ(o.completed, 0);
  EXPECT_FALSE(AdManagerExtension::IsRewardVideoAvailable(nullptr));
  EXPECT_FALSE(AdManagerExtension::IsVideoAvailable(nullptr));
  EXPECT_FALSE(AdManagerExtension::IsFullScreenAvailable(nullptr));
}

// Only one video is watched here, and it answers to the pair registered last. The first pair hears
// nothing at all, not even its failure, so a caller must not count on being told that it was
// replaced.
TEST_F(RewardedVideo, ASecondRequestBeforeTheCloseReplacesThePairTheVideoAnswers) {
  WithStandIn();
  Frame();
  Outcome first, second;
  AdManagerExtension::ExecuteRewardAds(nullptr, first.done(), first.fail());
  Frame();
  AdManagerExtension::ExecuteRewardAds(nullptr, second.done(), second.fail());
  WatchToTheEnd();
  standIn_->Close();
  Frames(1);
  EXPECT_EQ(first.completed + first.failed, 0) << "the first pair was replaced";
  EXPECT_EQ(second.completed, 1);
  EXPECT_EQ(second.failed, 0);
}

// The completion registers a new pair while the manager is still in the middle of paying the old
// one. If the manager cleared its callbacks after the call rather than before it, the new
// registration would be wiped out.
TEST_F(RewardedVideo, ACompletionMayAskForTheNextVideo) {
  WithStandIn();
  Frame();
  Outcome next;
  bool asked = false;
  AdManagerExtension::ExecuteRewardAds(nullptr, [&] {
    asked = true;
    manager_->RegisterEvent(next.done(), next.fail());
  }, nullptr);
  WatchToTheEnd();
  standIn_->Close();
  Frames(0.3f);
  ASSERT_TRUE(asked);
  EXPECT_TRUE(manager_->OnCompletedRewardVideo) << "the new pair survives the one it replaced";
}

// Both notifications are queued before the same frame, so the manager hears the close first and
// the reward right after it within one Update. Because the outcome is settled a frame later and
// not at the close, the late reward still counts.
TEST_F(RewardedVideo, ARewardHeardJustAfterTheCloseStillPays) {
  WithScripted();
  scripted_->rewardedAvailable = true;
  Outcome o;
  AdManagerExtension::ExecuteRewardAds(nullptr, o.done(), o.fail());
  EXPECT_EQ(scripted_->rewardedShows, 1);
  scripted_->Send(AdEventKind::RewardedVideoOpened);
  Frame();
  scripted_->Send(AdEventKind::RewardedVideoClosed);
  scripted_->Send(AdEventKind::RewardedVideoRewarded);  // some networks report it after the close
  // Three frames: one to hear both events, one to pay, and one to spare.
  Frames(0.3f);
  EXPECT_EQ(o.completed, 1);
  EXPECT_EQ(o.failed, 0);
}

// A failed show is delayed like a payment: the first frame delivers the notification and the
// second runs the failure, so the callback does not run inside the service's Update.
TEST_F(RewardedVideo, AVideoThatFailsToShowRunsTheFailureOnTheNextFrame) {
  WithScripted();
  scripted_->rewardedAvailable = true;
  Outcome o;
  AdManagerExtension::ExecuteRewardAds(nullptr, o.done(), o.fail());
  scripted_->Send(AdEventKind::RewardedVideoShowFailed);
  Frame();
  EXPECT_EQ(o.failed, 0);
  Frame();
  EXPECT_EQ(o.failed, 1);
  EXPECT_FALSE(manager_->IsShowingAd()) << "another request may follow";
}

class Interstitial : public testsupport::AdsFixture {
 protected:
  // The reward placement every rewarded feature uses: rewarded video, else the interstitial,
  // else the no-ads message.
  void Place(Outcome& o) {
    // The rewarded and interstitial requests pass no failure callback, so an ad that fails leaves
    // the Outcome at zero; only a completion or the message counter can show what happened.
    if (AdManagerExtension::IsRewardVideoAvailable(nullptr))
      AdManagerExtension::ExecuteRewardAds(nullptr, o.done(), nullptr);
    else if (AdManagerExtension::IsVideoAvailable(nullptr))
      AdManagerExtension::ExecuteVideoAds(nullptr, o.done(), nullptr);
    else
      ++noAdsMessages_;
  }
  int noAdsMessages_ = 0;
};

// The two flags are what the service reports as ready; the three numbers are the shows and
// messages expected from a single placement.
struct PlacementCase {
  bool rewarded, interstitial;
  int rewardedShows, interstitialShows, messages;
};

TEST_F(Interstitial, ThePlacementFallsBackToTheInterstitialThenToTheMessage) {
  // With both kinds ready the rewarded video wins, so the first two rows expect the same result.
  // The interstitial is reached only in the third row, and the message only when neither is ready.
  const PlacementCase cases[] = {
      {true, true, 1, 0, 0},
      {true, false, 1, 0, 0},
      {false, true, 0, 1, 0},
      {false, false, 0, 0, 1},
  };
  for (const PlacementCase& c : cases) {
    // The manager of the previous case has to go first: a second one beside it would count as a
    // duplicate and never start its service.
    engine::SceneManager::Instance().UnloadAll();
    WithScripted();
    scripted_->rewardedAvailable = c.rewarded;
    scripted_->interstitialReady = c.interstitial;
    noAdsMessages_ = 0;
    Outcome o;
    Place(o);
    const std::string label = std::string("rewarded ") + (c.rewarded ? "ready" : "none") + ", interstitial " +
                              (c.interstitial ? "ready" : "none");
    EXPECT_EQ(scripted_->rewardedShows, c.rewardedShows) << label;
    EXPECT_EQ(scripted_->interstitialShows, c.interstitialShows) << label;
    EXPECT_EQ(noAdsMessages_, c.messages) << label;
    EXPECT_EQ(o.completed + o.failed, 0) << label << ": nothing pays before an ad closes";
  }
}

TEST_F(Interstitial, TheFallbackPaysOneFrameAfterItClosesAndTheNextOneLoads) {
  WithScripted();
  scripted_->interstitialReady = true;
  Outcome o;
  AdManagerExtension::ExecuteVideoAds(nullptr, o.done(), o.fail());
  ASSERT_EQ(scripted_->interstitialShows, 1);
  // The scripted service does not use up its ad by itself. With the flag cleared, the manager
  // finds nothing ready after the close and has a reason to ask for the next load.
  scripted_->interstitialReady = false;
  // Creation has already asked for a load, so the test counts from here instead of from zero.
  const int loads = scripted_->interstitialLoads;
  scripted_->Send(AdEventKind::InterstitialClosed);
  Frame();
  EXPECT_EQ(o.completed, 0);
  // Between hearing the close and paying, the manager marks the ad as watched; the payment in the
  // next frame clears the mark.
  EXPECT_TRUE(manager_->IsWatchedVideoAds);
  Frame();
  EXPECT_EQ(o.completed, 1);
  EXPECT_FALSE(manager_->IsWatchedVideoAds);
  EXPECT_EQ(scripted_->interstitialLoads, loads + 1);
}

// Each of the two requests finds nothing ready, asks for a load and fails within the same call.
// That gives two extra loads, no show and one failure per pair, all without running a frame.
TEST_F(Interstitial, NotReadyLoadsOneAndFailsAtOnce) {
  WithScripted();
  const int loads = scripted_->interstitialLoads;
  Outcome video, full;
  AdManagerExtension::ExecuteVideoAds(nullptr, video.done(), video.fail());
  AdManagerExtension::ExecuteFullScreenAds(nullptr, full.done(), full.fail());
  EXPECT_EQ(video.failed, 1);
  EXPECT_EQ(full.failed, 1);
  EXPECT_EQ(scripted_->interstitialLoads, loads + 2);
  EXPECT_EQ(scripted_->interstitialShows, 0);
}

// Both kinds of request end in the same InterstitialClosed event, which does not say who asked for
// the ad. The manager therefore has to remember which request put it on screen, and must leave the
// other pair alone even though it was registered first.
TEST_F(Interstitial, AFullScreenAdReportsItsOwnCompletion) {
  WithScripted();
  scripted_->interstitialReady = true;
  Outcome video, full;
  manager_->RegisterEventVideo(video.done(), video.fail());
  AdManagerExtension::ExecuteFullScreenAds(nullptr, full.done(), full.fail());
  scripted_->Send(AdEventKind::InterstitialClosed);
  Frames(0.3f);
  EXPECT_EQ(full.completed, 1);
  EXPECT_EQ(video.completed + video.failed, 0) << "the fallback's pair is not this ad's";
}

class Banner : public testsupport::AdsFixture {
 protected:
  bool Shown() const { return manager_->IsBannerShown(); }
};

TEST_F(Banner, TheFirstBannerStaysHiddenUntilADialogOpens) {
  WithStandIn();
  Frame();
  EXPECT_TRUE(manager_->IsBannerAvailable);
  EXPECT_TRUE(manager_->IsFirstTimeLoadBanner);
  EXPECT_FALSE(Shown()) << "the service shows a banner when it loads; the manager hides it";
}

// The dialog slot: opening a dialog shows the banner; opening another closes the first (which
// hides it) and shows it again; closing hides it; closing one that is not registered hides it.
TEST_F(Banner, FollowsTheDialogSlotCalls) {
  WithStandIn();
  Frame();
  struct Step {
    bool open;  // ExecuteBanner, else DisableBanner
    bool shown;
  };
  // Steps 0 to 2 open, close and open again; step 3 opens while the banner is already up, and step
  // 5 closes while it is already hidden. The repeats must leave the banner as it is, so neither
  // call may act as a toggle.
  const Step steps[] = {{true, true}, {false, false}, {true, true}, {true, true}, {false, false}, {false, false}};
  int i = 0;
  for (const Step& s : steps) {
    if (s.open)
      AdManagerExtension::ExecuteBanner(nullptr);
    else
      AdManagerExtension::DisableBanner(nullptr);
    Frame();
    EXPECT_EQ(Shown(), s.shown) << "after step " << i;
    ++i;
  }
}

// The request arrives when there is no banner to show yet, so the manager has to remember that a
// dialog is open. When the load finishes in the next frame, it leaves the banner up instead of
// hiding it as it does with no dialog open.
TEST_F(Banner, ADialogOpenWhileTheBannerLoadsGetsIt) {
  WithStandIn();
  AdManagerExtension::ExecuteBanner(nullptr);  // before the first load has finished
  Frame();
  EXPECT_TRUE(Shown());
  AdManagerExtension::DisableBanner(nullptr);
  Frame();
  EXPECT_FALSE(Shown());
}

// A failed load is not repeated by itself within the frame that reports it; the next ExecuteBanner
// starts the second one and also records that a dialog is waiting.
TEST_F(Banner, AFailedLoadIsTriedAgainWhenADialogOpens) {
  WithScripted();
  EXPECT_EQ(scripted_->bannerLoads, 1) << "loaded on creation";
  scripted_->Send(AdEventKind::BannerLoadFailed);
  Frame();
  EXPECT_FALSE(manager_->IsBannerAvailable);
  AdManagerExtension::ExecuteBanner(nullptr);
  EXPECT_EQ(scripted_->bannerLoads, 2);
  // The scripted service changes neither flag on a load, so both are set by hand to imitate a
  // service that shows its banner on arrival. A HideBanner call from the manager would reset
  // bannerShown, so the last check proves that it made none.
  scripted_->bannerLoaded = true;
  scripted_->bannerShown = true;
  scripted_->Send(AdEventKind::BannerLoaded);
  Frame();
  EXPECT_TRUE(Shown()) << "the dialog is still open";
}

class AdsSession : public testsupport::AdsFixture {};

// Pausing ends the session and resuming starts a new one inside the Pause call, with no frame
// needed. The scripted service still reports no interstitial and no banner after the resume, so
// both are requested a second time and each count goes from 1 to 2.
TEST_F(AdsSession, StartsOnCreationAndAgainOnceAfterEachPause) {
  WithScripted();
  EXPECT_EQ(scripted_->inits, 1);
  EXPECT_TRUE(manager_->IsInit);
  EXPECT_EQ(scripted_->interstitialLoads, 1);
  auto& scenes = engine::SceneManager::Instance();
  scenes.Pause(true);
  EXPECT_FALSE(manager_->IsInit);
  scenes.Pause(false);
  EXPECT_EQ(scripted_->inits, 2);
  EXPECT_EQ(scripted_->interstitialLoads, 2) << "what is missing loads again";
  EXPECT_EQ(scripted_->bannerLoads, 2);
  scenes.Pause(false);  // a second resume without a pause
  EXPECT_EQ(scripted_->inits, 2);
}

TEST_F(AdsSession, ADuplicateManagerLeavesTheFirstServing) {
  AdsManager& first = WithScripted();
  // The next WithScripted overwrites scripted_ and manager_ with the duplicate's, so the first
  // service and manager are kept in locals for the checks at the end.
  testsupport::ScriptedAdService* firstService = scripted_;
  WithScripted();
  EXPECT_EQ(scripted_->inits, 0) << "a duplicate never starts its service";
  scripted_ = nullptr;  // goes with the duplicate at the end of the frame
  Frame();
  EXPECT_EQ(AdsManager::Instance(), &first);
  EXPECT_EQ(firstService->inits, 1);
}

}  // namespace
