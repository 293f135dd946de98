// The desktop ad service: when ads are there, what a video does from open to close, and that
// notifications only ever come out of Update.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/AdStandIn.h"

namespace engine::platform {
namespace {

using K = AdEventKind;

// Each event is stored before react is called, so a reaction that calls back into the service
// already finds its cause in the list.
struct Recorder : AdListener {
  std::vector<AdEvent> events;
  std::function<void(const AdEvent&)> react;
  void OnAdEvent(const AdEvent& e) override {
    events.push_back(e);
    if (react) react(e);
  }
  std::vector<K> kinds() const {
    std::vector<K> out;
    for (const AdEvent& e : events) out.push_back(e.kind);
    return out;
  }
  bool Saw(K kind) const {
    for (const AdEvent& e : events)
      if (e.kind == kind) return true;
    return false;
  }
};

// The overlay is switched off, so these tests need no scenes, input or assets and look at the
// service's rules alone.
AdStandInOptions Logic(AdAvailability availability, std::uint64_t seed = 1) {
  AdStandInOptions o;
  o.availability = availability;
  o.seed = seed;
  o.loadSeconds = 0;  // a load resolves on the next frame
  o.overlay = false;
  return o;
}

class AdStandInTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetQuiet(true); }

  // Emplacing destroys any service from before. Init is what starts the loading, so a test of the
  // time before it has to build the service itself.
  void Start(AdStandInOptions o) {
    ads_.emplace(o);
    ads_->Init("key", {});
  }
  void Frame(float dt = 0.1f) { ads_->Update(dt, heard_); }
  void Frames(float seconds, float dt = 0.1f) {
    // The small allowance absorbs float rounding: adding 0.1 repeatedly may end just short of the
    // target, and without it one frame too many would run. Frames(2) gives 20 frames.
    for (float t = 0; t < seconds - 1e-4f; t += dt) Frame(dt);
  }

  std::optional<AdStandIn> ads_;
  Recorder heard_;
};

TEST_F(AdStandInTest, NotificationsComeOnlyFromUpdateNeverFromInsideACall) {
  Start(Logic(AdAvailability::Always));
  Frame();
  ASSERT_TRUE(ads_->IsRewardedVideoAvailable());
  // The first frame has announced the loaded video; clearing leaves only what the calls below
  // cause.
  heard_.events.clear();
  ads_->ShowRewardedVideo();
  ads_->ShowRewardedVideo();  // refused: one is on screen
  ads_->LoadInterstitial();
  EXPECT_TRUE(heard_.events.empty()) << "nothing is heard while the game is calling in";
  Frame();
  EXPECT_TRUE(heard_.Saw(K::RewardedVideoOpened));
  EXPECT_TRUE(heard_.Saw(K::RewardedVideoShowFailed));
}

// The listener calls back into the service while it is being notified. The answer to that call
// must wait for the next Update; delivering it at once would nest notifications, which depth would
// catch.
TEST_F(AdStandInTest, WhatTheListenerCausesIsHeardOnTheNextFrame) {
  Start(Logic(AdAvailability::Always));
  Frame();
  int depth = 0;
  heard_.react = [&](const AdEvent& e) {
    EXPECT_EQ(depth, 0) << "delivered re-entrantly";
    ++depth;
    if (e.kind == K::RewardedVideoOpened) ads_->ShowRewardedVideo();  // refused, on screen already
    --depth;
  };
  ads_->ShowRewardedVideo();
  // This frame delivers the opening, and the reaction to it makes the refused second show. The
  // failure is heard one frame later.
  Frame();
  EXPECT_FALSE(heard_.Saw(K::RewardedVideoShowFailed)) << "not in the same delivery";
  Frame();
  EXPECT_TRUE(heard_.Saw(K::RewardedVideoShowFailed));
}

TEST_F(AdStandInTest, AVideoWatchedToTheEndRewardsThenClosesAndTheNextOneLoads) {
  Start(Logic(AdAvailability::Always));
  Frame();
  heard_.events.clear();
  ads_->ShowRewardedVideo();
  Frame();
  EXPECT_TRUE(ads_->IsShowing());
  EXPECT_FALSE(ads_->IsRewardedVideoAvailable());
  EXPECT_FALSE(ads_->Close()) << "no close button before the countdown ends";
  EXPECT_TRUE(ads_->screen().canSkip());
  // The countdown runs on the time given to Update, so frames adding up to the video's length swap
  // the skip button for the close button.
  Frames(ads_->options().videoSeconds);
  EXPECT_TRUE(ads_->screen().canClose());
  EXPECT_FALSE(ads_->screen().canSkip());
  EXPECT_TRUE(ads_->Close());
  // Close only takes the ad off the screen; the listener hears of it in this frame. With no load
  // time, the next video is ready in the same frame.
  Frame();
  // Two availability notices frame the show: the first comes as showing uses up the loaded video,
  // the last as its replacement is ready. The reward has to come before the close, so a listener
  // can rely on having it by then.
  EXPECT_EQ(heard_.kinds(), (std::vector<K>{K::RewardedVideoAvailability, K::RewardedVideoOpened, K::RewardedVideoRewarded,
                                           K::RewardedVideoClosed, K::RewardedVideoAvailability}));
  EXPECT_FALSE(ads_->IsShowing());
  EXPECT_TRUE(ads_->IsRewardedVideoAvailable()) << "reloaded after the show";
}

TEST_F(AdStandInTest, SkippingAVideoClosesItWithoutTheReward) {
  Start(Logic(AdAvailability::Always));
  Frame();
  ads_->ShowRewardedVideo();
  // Stops one second short of the end, where skipping is still allowed.
  Frames(ads_->options().videoSeconds - 1);
  EXPECT_TRUE(ads_->Skip());
  // Two more seconds go past the point where the video would have ended, so a countdown that kept
  // running after the skip would show itself by a reward.
  Frames(2);
  EXPECT_TRUE(heard_.Saw(K::RewardedVideoClosed));
  EXPECT_FALSE(heard_.Saw(K::RewardedVideoRewarded));
  EXPECT_FALSE(ads_->Skip()) << "nothing to skip any more";
}

TEST_F(AdStandInTest, TheCountdownHoldsWhileTheApplicationIsAway) {
  Start(Logic(AdAvailability::Always));
  Frame();
  ads_->ShowRewardedVideo();
  ads_->OnApplicationPause(true);
  // Twice the video's length passes while the application is away, and none of it counts.
  Frames(ads_->options().videoSeconds * 2);
  EXPECT_FALSE(ads_->screen().ended);
  ads_->OnApplicationPause(false);
  // The full length is needed again after the return, as nothing had run off before the pause. The
  // extra 0.1 s covers rounding.
  Frames(ads_->options().videoSeconds + 0.1f);
  EXPECT_TRUE(ads_->screen().ended);
}

TEST_F(AdStandInTest, AnInterstitialCannotBeSkippedAndClosesAfterItsCountdown) {
  Start(Logic(AdAvailability::Always));
  // A rewarded video is loaded by the service itself, but an interstitial has to be requested each
  // time.
  EXPECT_FALSE(ads_->IsInterstitialReady()) << "loaded only when asked";
  ads_->LoadInterstitial();
  Frame();
  ASSERT_TRUE(ads_->IsInterstitialReady());
  ads_->ShowInterstitial();
  Frame();
  EXPECT_FALSE(ads_->Skip());
  Frames(ads_->options().interstitialSeconds);
  EXPECT_TRUE(ads_->Close());
  Frame();
  // The first entry belongs to the rewarded video that loaded on the side in the first frame. An
  // interstitial reports no reward, only its loading, opening and closing.
  EXPECT_EQ(heard_.kinds(), (std::vector<K>{K::RewardedVideoAvailability, K::InterstitialLoaded, K::InterstitialOpened,
                                           K::InterstitialClosed}));
  EXPECT_FALSE(ads_->IsInterstitialReady()) << "used up until the next load";
}

TEST_F(AdStandInTest, ALoadedBannerShowsItselfAndFollowsHideAndDisplay) {
  Start(Logic(AdAvailability::Always));
  // Displaying without a loaded banner does nothing, and the banner still appears by itself once
  // it has loaded.
  ads_->DisplayBanner();
  EXPECT_FALSE(ads_->IsBannerShown()) << "nothing to display before a load";
  ads_->LoadBanner(BannerSize::Standard, BannerPosition::Bottom);
  Frame();
  EXPECT_TRUE(heard_.Saw(K::BannerLoaded));
  EXPECT_TRUE(ads_->IsBannerShown());
  // Hiding and displaying act at once, with no frame in between; only notifications wait for
  // Update. A hidden banner stays loaded, so it can be displayed again without another request.
  ads_->HideBanner();
  EXPECT_FALSE(ads_->IsBannerShown());
  ads_->DisplayBanner();
  EXPECT_TRUE(ads_->IsBannerShown());
}

TEST_F(AdStandInTest, NeverFillsNothingAndEveryShowFails) {
  Start(Logic(AdAvailability::Never));
  ads_->LoadInterstitial();
  ads_->LoadBanner(BannerSize::Standard, BannerPosition::Bottom);
  // A full minute leaves room for repeated attempts, and none of them may fill.
  Frames(60);
  EXPECT_FALSE(ads_->IsRewardedVideoAvailable());
  EXPECT_FALSE(ads_->IsInterstitialReady());
  EXPECT_FALSE(ads_->IsBannerLoaded());
  EXPECT_TRUE(heard_.Saw(K::InterstitialLoadFailed));
  EXPECT_TRUE(heard_.Saw(K::BannerLoadFailed));
  // A show that cannot happen still gets an answer: a failure event on the next frame, so a game
  // waiting for the outcome is not left hanging.
  ads_->ShowRewardedVideo();
  ads_->ShowInterstitial();
  Frame();
  EXPECT_TRUE(heard_.Saw(K::RewardedVideoShowFailed));
  EXPECT_TRUE(heard_.Saw(K::InterstitialShowFailed));
  EXPECT_FALSE(ads_->IsShowing());
}

TEST_F(AdStandInTest, NothingWorksBeforeTheServiceStarts) {
  // Built without Init on purpose, bypassing Start. Time passing loads nothing, yet requests are
  // still answered with failures through Update.
  ads_.emplace(Logic(AdAvailability::Always));
  Frames(5);
  EXPECT_FALSE(ads_->IsRewardedVideoAvailable());
  ads_->ShowRewardedVideo();
  ads_->LoadBanner(BannerSize::Standard, BannerPosition::Bottom);
  Frame();
  EXPECT_TRUE(heard_.Saw(K::RewardedVideoShowFailed));
  EXPECT_TRUE(heard_.Saw(K::BannerLoadFailed));
}

// Whether a rewarded video is there, sampled once a second for `seconds`.
std::vector<bool> FlakySamples(std::uint64_t seed, int seconds) {
  // Each call builds its own service and feeds it the same frame times, so two runs can differ
  // only through the seed. Ten updates of 0.1 s make up the second between samples.
  AdStandIn ads(Logic(AdAvailability::Flaky, seed));
  ads.Init("key", {});
  Recorder quiet;
  std::vector<bool> out;
  for (int s = 0; s < seconds; ++s) {
    for (int f = 0; f < 10; ++f) ads.Update(0.1f, quiet);
    out.push_back(ads.IsRewardedVideoAvailable());
  }
  return out;
}

TEST(AdStandInFlaky, AvailableAboutHalfTheTimeInASeededPattern) {
  Log::SetQuiet(true);
  const std::vector<bool> a = FlakySamples(7, 2000);
  EXPECT_EQ(a, FlakySamples(7, 2000)) << "the same seed gives the same pattern";
  EXPECT_NE(a, FlakySamples(8, 2000));
  const double share = static_cast<double>(std::count(a.begin(), a.end(), true)) / a.size();
  // The limits are wide because this is a share of random draws, but with a fixed seed the result
  // is the same on each run.
  EXPECT_GT(share, 0.35);
  EXPECT_LT(share, 0.65);
}

TEST(AdStandInFlaky, LoadsOfEveryFormatFillWithEvenOdds) {
  Log::SetQuiet(true);
  AdStandIn ads(Logic(AdAvailability::Flaky, 3));
  ads.Init("key", {false, true, true});
  Recorder heard;
  int loaded = 0, failed = 0;
  for (int i = 0; i < 400; ++i) {
    ads.LoadInterstitial();
    // The Close of the previous round is reported by the Update below. Clearing here drops the
    // events already looked at, so a load from an earlier round is not counted again.
    heard.events.clear();
    ads.Update(0.1f, heard);
    loaded += heard.Saw(K::InterstitialLoaded);
    failed += heard.Saw(K::InterstitialLoadFailed);
    // A filled interstitial has to be used up, or the next round's request would find one still
    // ready. One update of the full countdown allows it to be closed.
    if (ads.IsInterstitialReady()) {
      ads.ShowInterstitial();
      ads.Update(ads.options().interstitialSeconds, heard);
      ASSERT_TRUE(ads.Close());
    }
  }
  // Each of the 400 requests gets exactly one answer, loaded or failed. At least 151 of each
  // leaves plenty of room around an even split of 200.
  EXPECT_EQ(loaded + failed, 400);
  EXPECT_GT(loaded, 150);
  EXPECT_GT(failed, 150);
}

struct SwitchCase {
  std::vector<std::string> extra;
  std::optional<AdAvailability> expected;  // nothing: refused
};

TEST(AdStandInOptions, ReadFromTheSetSwitch) {
  // With no switch the service fills each time, other names are passed over, and of two ads values
  // the last one wins. The name must match in full, so adsx is not taken for ads. An unknown or
  // empty value is refused and not replaced by the default.
  const SwitchCase cases[] = {
      {{}, AdAvailability::Always},
      {{"ads=never"}, AdAvailability::Never},
      {{"ads=flaky"}, AdAvailability::Flaky},
      {{"music=off", "ads=always"}, AdAvailability::Always},
      {{"ads=never", "ads=flaky"}, AdAvailability::Flaky},
      {{"adsx=never"}, AdAvailability::Always},
      {{"ads=sometimes"}, std::nullopt},
      {{"ads="}, std::nullopt},
  };
  for (const SwitchCase& c : cases) {
    AdStandInOptions o;
    std::string error;
    const bool ok = ReadAdStandInOptions(c.extra, 42, o, error);
    // The refused cases have a single entry, so the last one is also the one the error message
    // must quote.
    const std::string label = c.extra.empty() ? "(none)" : c.extra.back();
    // This has to be an ASSERT: with ok and the expectation known to agree, the expected value
    // below is not read when it is empty.
    ASSERT_EQ(ok, c.expected.has_value()) << label;
    if (ok) {
      EXPECT_EQ(o.availability, *c.expected) << label;
      EXPECT_EQ(o.seed, 42u) << "the flaky draws follow --seed";
    } else {
      EXPECT_NE(error.find("--set " + label), std::string::npos) << "the message names the switch: " << error;
    }
  }
}

}  // namespace
}  // namespace engine::platform
