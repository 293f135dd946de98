#pragma once
// Rewarded video, interstitial and banner over the platform's ad service. Game code reaches it
// through AdManagerExtension (game/app, by the IAdsManager interface) with a completion and a
// failure callback; a reward is paid only by the completion, which runs one frame after the ad
// has closed, from a routine of this manager (never inside the service's notification).
//
// Rules kept here:
// - Callbacks are one-shot: storing a pair replaces any pair not yet used, and answering a
//   request clears its whole pair (before running the callback, so that it may store a new one).
// - A rewarded video pays only when it was watched to the end; closed early it runs the failure.
// - While a rewarded video is on screen, a new request only replaces the pair the video will
//   answer; it does not start another video.
// - Interstitials: the one that closes answers the placement that showed it (the reward fallback
//   or a full-screen ad), and the next one starts loading.
// - The banner is wanted while a dialog is open (ShowBanner) and not after HideBanner; one that
//   finishes loading follows that, so the first banner stays hidden until a dialog opens.
// - Going to the background stops the service's session; coming back starts it again once and
//   loads what is missing.
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/AdService.h"
#include "engine/routine/Scheduler.h"
#include "game/app/shell/IAdsManager.h"
#include "game/core/Singleton.h"

class AdsManager : public Singleton<AdsManager>, public IAdsManager, private engine::platform::AdListener {
 public:
  using Callback = IAdsManager::Callback;

  // Without a service every ad is unavailable and every request fails.
  explicit AdsManager(std::unique_ptr<engine::platform::AdService> service = nullptr);
  ~AdsManager() override;

  // Set with the content before the manager wakes; the Android one starts the service.
  std::string Android_App_Key;
  std::string iOS_App_Key;

  Callback OnCompletedRewardVideo, OnFailedRewardVideo;
  Callback OnCompletedVideo, OnFailedVideo;
  Callback OnCompletedFullScreen, OnFailedFullScreen;

  bool IsBannerAvailable = false;      // a banner is loaded
  bool IsFirstTimeLoadBanner = false;  // the first banner has been loaded
  bool IsInit = false;                 // the service was started since the last pause
  bool IsWatchedRewardAds = false;     // the format's ad has just closed
  bool IsWatchedVideoAds = false;
  bool IsWatchedInterstitialAds = false;
  bool IsRewardClosed = false;
  bool IsRewardValid = false;          // the rewarded video on screen was watched to the end
  bool IsCompletedTheRewards = false;  // the last rewarded video paid

  void RegisterEvent(Callback onCompleted, Callback onFailed) override;
  void RegisterEventVideo(Callback onCompleted, Callback onFailed) override;
  void RegisterEventFullScreen(Callback onCompleted, Callback onFailed) override;

  void ShowRewardVideo() override;
  void ShowVideo() override;       // an interstitial, as the fallback of a reward
  void ShowFullScreen() override;  // an interstitial on its own
  void ShowBanner() override;
  void HideBanner() override;

  bool IsRewardVideoAvailable() override;
  bool IsVideoAvailable() override;  // an interstitial is ready
  bool IsFullScreenAvailable() override;

  void RefreshVideo() override;  // same as RefreshInterstitial
  void RefreshInterstitial();  // loads an interstitial unless one is ready
  void RefreshBanner();        // loads a banner unless one is loaded

  // Run the stored callback if set; the pair is cleared either way.
  void DoCompletedRewardVideo();
  void DoFailedRewardVideo();
  void DoCompletedVideo();
  void DoFailedVideo();
  void DoCompletedFullScreen();
  void DoFailedFullScreen();

  // A full-screen ad requested through this manager has not yet closed or failed.
  bool IsShowingAd() const { return showing_ != Placement::None; }
  bool IsBannerShown() const;
  engine::platform::AdService* service() const { return service_.get(); }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  enum class Placement : unsigned char { None, RewardVideo, Video, FullScreen };

  void OnAdEvent(const engine::platform::AdEvent& event) override;
  void StartService();
  void FollowAdOnScreen();
  void OnRewardVideoClosed();
  void OnInterstitialClosed();
  void OnShowFailed(Placement placement);
  void OnBannerLoaded();
  // The callbacks of an event run from here, one frame after it.
  engine::Routine FinishRewardVideo();
  engine::Routine FinishInterstitial(Placement placement);
  engine::Routine FailLater(Placement placement);
  void RunNextFrame(engine::Routine routine);

  std::unique_ptr<engine::platform::AdService> service_;
  Placement showing_ = Placement::None;
  bool banner_wanted_ = false;
  bool sound_paused_ = false;
  bool covering_ = false;      // the engine is told a full-screen ad covers the game
  bool paused_by_ad_ = false;  // the pause step that ran was for that ad alone
  int finishing_ = 0;          // closed ads whose rewards are still to be paid: the game stays paused
};
