#pragma once
// The desktop ad service: a rewarded video or an interstitial is a full-screen overlay with a
// countdown, then a close button; the banner is a strip at the bottom of the screen. Whether a
// load fills follows AdStandInOptions::availability (always, never, or flaky: even odds from a
// seeded generator of its own, so the game's draws are not disturbed).
//
// Inventory: a rewarded video is loaded from Init on, again after each show, and retried every
// flakySeconds while none fills; under flaky a ready one is also drawn again every flakySeconds,
// so that one is there about half the time. Interstitials and banners load when asked.
//
// Closing a rewarded video before its countdown ends (Skip) closes it without the reward.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/platform/AdService.h"
#include "engine/platform/AdStandInOptions.h"
#include "engine/platform/AdTexts.h"

namespace engine::platform {

class AdOverlay;

// What the stand-in puts on screen, for its overlay and for tests.
struct AdStandInScreen {
  AdFormat showing = AdFormat::None;  // RewardedVideo or Interstitial while one is on screen
  float elapsed = 0;
  float duration = 0;
  bool ended = false;     // the countdown is over: the ad can be closed
  bool bannerShown = false;

  float secondsLeft() const { return duration > elapsed ? duration - elapsed : 0; }
  bool canSkip() const { return showing == AdFormat::RewardedVideo && !ended; }
  bool canClose() const { return showing != AdFormat::None && ended; }
};

class AdStandIn final : public AdService {
 public:
  explicit AdStandIn(AdStandInOptions options = {});
  ~AdStandIn() override;
  AdStandIn(const AdStandIn&) = delete;
  AdStandIn& operator=(const AdStandIn&) = delete;

  void Init(std::string_view appKey, AdUnits units) override;
  void ValidateIntegration() override;
  bool IsRewardedVideoAvailable() const override;
  void ShowRewardedVideo() override;
  bool IsInterstitialReady() const override;
  void LoadInterstitial() override;
  void ShowInterstitial() override;
  void LoadBanner(BannerSize size, BannerPosition position) override;
  void DisplayBanner() override;
  void HideBanner() override;
  bool IsBannerLoaded() const override;
  bool IsBannerShown() const override { return screen_.bannerShown; }
  bool IsShowing() const override { return screen_.showing != AdFormat::None; }
  void OnApplicationPause(bool paused) override { paused_ = paused; }
  void Update(float unscaledSeconds, AdListener& listener) override;

  // The player's buttons on the overlay (button:CloseAd, button:SkipAd). False when the button
  // would not be there.
  bool Close();
  bool Skip();

  // The words of the overlay; it shows them from its next frame on.
  void SetTexts(AdTexts texts);
  const AdTexts& texts() const { return texts_; }
  std::uint32_t textsRevision() const { return texts_revision_; }

  const AdStandInScreen& screen() const { return screen_; }
  const AdStandInOptions& options() const { return options_; }
  bool started() const { return started_; }
  AdOverlay* overlay() const { return overlay_.Get(); }

 private:
  enum class Stock : std::uint8_t { Empty, Loading, Ready };
  struct Inventory {
    Stock stock = Stock::Empty;
    float timer = 0;  // Loading: until the load resolves; Ready (flaky rewarded video): until redrawn
  };

  bool Fill();
  void Push(AdEventKind kind, bool available = false, const char* reason = "");
  void Begin(AdFormat format, float seconds);
  void End();
  void Advance(float dt);
  void AdvanceRewarded(float dt);
  void StartLoad(Inventory& inventory, float seconds);

  AdStandInOptions options_;
  std::uint64_t rng_;
  bool started_ = false;
  bool paused_ = false;
  AdUnits units_;
  std::string app_key_;
  Inventory rewarded_, interstitial_, banner_;
  AdStandInScreen screen_;
  std::vector<AdEvent> queue_;
  std::vector<AdEvent> delivering_;
  Handle<AdOverlay> overlay_;
  AdTexts texts_;
  std::uint32_t texts_revision_ = 0;
};

}  // namespace engine::platform
