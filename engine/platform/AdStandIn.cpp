/*
 * Runs the ad service on timers alone, with no SDK behind it. Each unit's stock goes from Empty
 * through Loading to Ready, and a show uses up a full-screen ad's stock. Calls from the game
 * change this state and queue events; Update moves time on, settles loads and countdowns, and then
 * hands the queue to the listener. Close and Skip take a full-screen ad off the screen and start
 * loading the next rewarded video. Before Init, the Show and Load calls queue a failure.
 */
#include "engine/platform/AdStandIn.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/AdOverlay.h"

namespace engine::platform {
namespace {

// A starting size, not a limit: a frame with more events makes the vectors grow.
constexpr std::size_t kQueueCapacity = 32;

// SplitMix64: small, fast and good enough for a coin.
std::uint64_t NextRandom(std::uint64_t& state) {
  // The caller's state moves on by a fixed odd step, so it passes through all 2^64 values before
  // it repeats, and a seed of 0 works like any other.
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

AdStandIn::AdStandIn(AdStandInOptions options) : options_(options), rng_(options.seed) {
  queue_.reserve(kQueueCapacity);
  delivering_.reserve(kQueueCapacity);
}

AdStandIn::~AdStandIn() {
  // The overlay's buttons point back here; it goes with the service.
  if (AdOverlay* o = overlay_.Get()) {
    o->Detach();
    o->gameObject().Destroy();
  }
}

void AdStandIn::Init(std::string_view appKey, AdUnits units) {
  if (started_) return;
  started_ = true;
  units_ = units;
  app_key_ = appKey;
  if (units.rewardedVideo) StartLoad(rewarded_, options_.loadSeconds);
  if (options_.overlay && !overlay_) {
    GameObject& root = SceneManager::Instance().persistentScene().CreateObject("AdOverlay");
    overlay_ = &root.AddComponent<AdOverlay>(*this);
  }
  Log::Info(std::string("[Ads] desktop stand-in started (ads=") + AdAvailabilityName(options_.availability) + ")");
}

void AdStandIn::ValidateIntegration() {
  if (!started_) {
    Log::Warning("[Ads] integration: the service has not been started");
    return;
  }
  if (app_key_.empty()) Log::Warning("[Ads] integration: the application key is empty");
  // Under ads=never no unit ever fills: none is on, whatever was started.
  const bool fills = options_.availability != AdAvailability::Never;
  auto on = [fills](bool unit) { return unit && fills ? "on" : "off"; };
  Log::Info(std::string("[Ads] integration: desktop stand-in (ads=") + AdAvailabilityName(options_.availability) +
            "); rewarded video " + on(units_.rewardedVideo) + ", interstitial " + on(units_.interstitial) + ", banner " +
            on(units_.banner));
}

void AdStandIn::SetTexts(AdTexts texts) {
  texts_ = std::move(texts);
  // Goes up on each call, even for equal words, so a reader that keeps the last number knows when
  // to fetch the texts again.
  ++texts_revision_;
}

// A ready video still counts as unavailable while an interstitial is on screen, since
// ShowRewardedVideo would refuse it then.
bool AdStandIn::IsRewardedVideoAvailable() const { return rewarded_.stock == Stock::Ready && !IsShowing(); }

void AdStandIn::ShowRewardedVideo() {
  // The first reason that applies is reported. The screen is tested before the stock because a
  // running video has already emptied it, and the answer would otherwise be "no rewarded video is
  // ready".
  const char* refusal = !started_ || !units_.rewardedVideo ? "the rewarded video unit is not started"
                        : IsShowing()                      ? "an ad is already on screen"
                        : rewarded_.stock != Stock::Ready  ? "no rewarded video is ready"
                                                           : nullptr;
  if (refusal) {
    Push(AdEventKind::RewardedVideoShowFailed, false, refusal);
    return;
  }
  rewarded_ = {};  // used up; the next one loads when this closes
  Begin(AdFormat::RewardedVideo, options_.videoSeconds);
  Push(AdEventKind::RewardedVideoAvailability, false);
  Push(AdEventKind::RewardedVideoOpened);
}

// Looks at the stock alone, so it can be true during a rewarded video, when ShowInterstitial would
// still refuse.
bool AdStandIn::IsInterstitialReady() const { return interstitial_.stock == Stock::Ready; }

void AdStandIn::LoadInterstitial() {
  if (!started_ || !units_.interstitial) {
    Push(AdEventKind::InterstitialLoadFailed, false, "the interstitial unit is not started");
    return;
  }
  // A request while one is loading or ready queues nothing, so the listener hears one result for
  // each load started.
  if (interstitial_.stock == Stock::Empty) StartLoad(interstitial_, options_.loadSeconds);
}

void AdStandIn::ShowInterstitial() {
  const char* refusal = !started_ || !units_.interstitial      ? "the interstitial unit is not started"
                        : IsShowing()                          ? "an ad is already on screen"
                        : interstitial_.stock != Stock::Ready  ? "no interstitial is ready"
                                                               : nullptr;
  if (refusal) {
    Push(AdEventKind::InterstitialShowFailed, false, refusal);
    return;
  }
  interstitial_ = {};
  Begin(AdFormat::Interstitial, options_.interstitialSeconds);
  Push(AdEventKind::InterstitialOpened);
}

// Size and position have no effect here. Once a banner has filled it stays Ready, so later calls
// start no new load.
void AdStandIn::LoadBanner(BannerSize, BannerPosition) {
  if (!started_ || !units_.banner) {
    Push(AdEventKind::BannerLoadFailed, false, "the banner unit is not started");
    return;
  }
  if (banner_.stock == Stock::Empty) StartLoad(banner_, options_.loadSeconds);
}

void AdStandIn::DisplayBanner() {
  if (banner_.stock == Stock::Ready) screen_.bannerShown = true;
}

// The stock stays Ready, so DisplayBanner can bring the banner back without another load.
void AdStandIn::HideBanner() { screen_.bannerShown = false; }

bool AdStandIn::IsBannerLoaded() const { return banner_.stock == Stock::Ready; }

void AdStandIn::Update(float unscaledSeconds, AdListener& listener) {
  // A pause stops countdowns and loads, but events already queued are still delivered below.
  if (!paused_ && unscaledSeconds > 0) Advance(unscaledSeconds);
  // What the listener causes while it hears these is delivered on the next frame.
  delivering_.swap(queue_);
  for (const AdEvent& e : delivering_) listener.OnAdEvent(e);
  delivering_.clear();
}

bool AdStandIn::Close() {
  if (!screen_.canClose()) return false;
  // Read before End sets it to None; otherwise a video would be reported as an interstitial and no
  // next one would load.
  const AdFormat format = screen_.showing;
  End();
  if (format == AdFormat::RewardedVideo) {
    Push(AdEventKind::RewardedVideoClosed);
    StartLoad(rewarded_, options_.loadSeconds);
  } else {
    Push(AdEventKind::InterstitialClosed);
  }
  return true;
}

bool AdStandIn::Skip() {
  // The reward is queued when the countdown ends, and canSkip is false from that moment, so a
  // video gives either a skip or a reward, not both.
  if (!screen_.canSkip()) return false;
  End();
  Push(AdEventKind::RewardedVideoClosed);
  StartLoad(rewarded_, options_.loadSeconds);
  return true;
}

bool AdStandIn::Fill() {
  switch (options_.availability) {
    case AdAvailability::Always: return true;
    case AdAvailability::Never: return false;
    // The top bit of the draw is the coin. Only flaky moves the generator on, so the same seed and
    // order of loads give the same fills.
    case AdAvailability::Flaky: return (NextRandom(rng_) >> 63) != 0;
  }
  return false;
}

// The event keeps `reason` as a bare pointer until a later Update reads it, so pass string
// literals only.
void AdStandIn::Push(AdEventKind kind, bool available, const char* reason) {
  queue_.push_back({kind, available, reason});
  if (kind == AdEventKind::RewardedVideoShowFailed || kind == AdEventKind::InterstitialShowFailed)
    Log::Info(std::string("[Ads] show refused: ") + reason);
}

void AdStandIn::Begin(AdFormat format, float seconds) {
  // The fields are set one by one because a fresh AdStandInScreen would also clear bannerShown and
  // hide the banner.
  screen_.showing = format;
  screen_.elapsed = 0;
  screen_.duration = seconds;
  screen_.ended = false;
}

void AdStandIn::End() {
  screen_.showing = AdFormat::None;
  screen_.elapsed = screen_.duration = 0;
  screen_.ended = false;
}

void AdStandIn::StartLoad(Inventory& inventory, float seconds) {
  inventory.stock = Stock::Loading;
  inventory.timer = seconds;
}

void AdStandIn::Advance(float dt) {
  if (screen_.showing != AdFormat::None && !screen_.ended) {
    screen_.elapsed += dt;
    if (screen_.elapsed >= screen_.duration) {
      screen_.elapsed = screen_.duration;
      // Ends the countdown, not the ad, which stays up until Close. The flag also keeps this block
      // from running again, so the reward is queued once per video.
      screen_.ended = true;
      if (screen_.showing == AdFormat::RewardedVideo) Push(AdEventKind::RewardedVideoRewarded);
    }
  }
  AdvanceRewarded(dt);
  // The timer is reduced only while Loading, because the left side of the && is tested first.
  if (interstitial_.stock == Stock::Loading && (interstitial_.timer -= dt) <= 0) {
    if (Fill()) {
      interstitial_.stock = Stock::Ready;
      Push(AdEventKind::InterstitialLoaded);
    } else {
      // Back to Empty with no retry: the game has to call LoadInterstitial again.
      interstitial_.stock = Stock::Empty;
      Push(AdEventKind::InterstitialLoadFailed, false, "no fill");
    }
  }
  if (banner_.stock == Stock::Loading && (banner_.timer -= dt) <= 0) {
    if (Fill()) {
      banner_.stock = Stock::Ready;
      // Set whatever HideBanner did during the load, so a caller that wants the banner hidden does
      // so after BannerLoaded.
      screen_.bannerShown = true;
      Push(AdEventKind::BannerLoaded);
    } else {
      banner_.stock = Stock::Empty;
      Push(AdEventKind::BannerLoadFailed, false, "no fill");
    }
  }
}

void AdStandIn::AdvanceRewarded(float dt) {
  // Empty while one is on screen; Loading until a load fills; under flaky a ready one is drawn
  // again from time to time, as fill comes and goes.
  const bool ready = rewarded_.stock == Stock::Ready;
  const bool draws = rewarded_.stock == Stock::Loading || (ready && options_.availability == AdAvailability::Flaky);
  // Under always, a ready video stops here with its timer untouched.
  if (!draws || (rewarded_.timer -= dt) > 0) return;
  const bool fill = Fill();
  // A miss goes to Loading, not Empty, so the draw repeats after flakySeconds; loadSeconds applies
  // only to the first try.
  rewarded_ = {fill ? Stock::Ready : Stock::Loading, options_.flakySeconds};
  // Only a change is reported. Under flaky, a ready video that draws a miss queues false, a second
  // miss 5 s later queues nothing, and the next fill queues true.
  if (fill != ready) Push(AdEventKind::RewardedVideoAvailability, fill);
}

}  // namespace engine::platform
