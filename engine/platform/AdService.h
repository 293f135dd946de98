#pragma once
// The ad mediation service as the game sees it: rewarded video, interstitial and banner, with
// availability queries and notifications. A phone build wraps its SDK behind this; the desktop
// build uses AdStandIn.
//
// Notifications are queued by the service and handed to the listener from Update, which the
// owner calls once a frame on the main thread. So a notification never arrives from inside a
// call into the service (Show..., Load...), and never from another thread: an adapter for an
// SDK that reports on its own threads queues there and delivers here.
#include <cstdint>
#include <string_view>

namespace engine::platform {

enum class AdFormat : std::uint8_t { None, RewardedVideo, Interstitial, Banner };

enum class AdEventKind : std::uint8_t {
  RewardedVideoAvailability,  // `available` says whether a rewarded video is ready now
  RewardedVideoOpened,
  RewardedVideoRewarded,      // watched to the end: the reward is earned (before or after Closed)
  RewardedVideoClosed,
  RewardedVideoShowFailed,
  InterstitialLoaded,
  InterstitialLoadFailed,
  InterstitialOpened,
  InterstitialClosed,
  InterstitialShowFailed,
  BannerLoaded,
  BannerLoadFailed,
};

struct AdEvent {
  AdEventKind kind = AdEventKind::RewardedVideoAvailability;
  bool available = false;
  const char* reason = "";  // failures: a static text for the log
};

class AdListener {
 public:
  virtual void OnAdEvent(const AdEvent& event) = 0;

 protected:
  ~AdListener() = default;
};

// The ad units a game asks for when it starts the service.
struct AdUnits {
  bool rewardedVideo = true;
  bool interstitial = true;
  bool banner = true;
};

enum class BannerSize : std::uint8_t { Standard };
enum class BannerPosition : std::uint8_t { Bottom, Top };

class AdService {
 public:
  virtual ~AdService() = default;

  // Starts the service with the application key; calling it again while started does nothing.
  virtual void Init(std::string_view appKey, AdUnits units) = 0;
  // Checks the integration and logs what it finds.
  virtual void ValidateIntegration() = 0;

  // The service keeps a rewarded video loaded by itself.
  virtual bool IsRewardedVideoAvailable() const = 0;
  // Shows one, or reports RewardedVideoShowFailed when none is ready or an ad is on screen.
  virtual void ShowRewardedVideo() = 0;

  virtual bool IsInterstitialReady() const = 0;
  // Starts loading one unless one is ready or loading: InterstitialLoaded or ...LoadFailed.
  virtual void LoadInterstitial() = 0;
  virtual void ShowInterstitial() = 0;

  // Starts loading a banner unless one is loaded or loading: BannerLoaded or BannerLoadFailed.
  // A banner shows itself when it has loaded, as mediation SDKs do.
  virtual void LoadBanner(BannerSize size, BannerPosition position) = 0;
  virtual void DisplayBanner() = 0;
  virtual void HideBanner() = 0;
  virtual bool IsBannerLoaded() const = 0;
  virtual bool IsBannerShown() const = 0;

  // A full-screen ad (rewarded video or interstitial) is on screen.
  virtual bool IsShowing() const = 0;

  virtual void OnApplicationPause(bool paused) = 0;

  // The frame step: advances the service and delivers the queued notifications to `listener`.
  virtual void Update(float unscaledSeconds, AdListener& listener) = 0;
};

}  // namespace engine::platform
