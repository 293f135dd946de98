/*
 * Runs ads through one AdService and gives each request's result back to the caller. A caller
 * stores a callback pair and then asks for the ad; the service reports through OnAdEvent, and a
 * routine answers the pair one frame after the ad closed or failed to show. The field showing_
 * names the placement on screen, while finishing_ counts closed ads whose answer is still due.
 * Together with the service's own state, that count keeps the game covered until the callback has
 * run.
 */
#include "game/services/AdsManager.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/runtime/Engine.h"
#include "game/app/sound/SoundManager.h"

namespace {

using engine::platform::AdEvent;
using engine::platform::AdEventKind;

// A request is answered once: both callbacks of its pair are cleared, before the call so that the
// callback may store a new pair, and the other one can never run for a later ad.
void Answer(AdsManager::Callback& use, AdsManager::Callback& other) {
  AdsManager::Callback callback = std::move(use);
  use = nullptr;
  other = nullptr;
  if (callback) callback();
}

}  // namespace

AdsManager::AdsManager(std::unique_ptr<engine::platform::AdService> service) : service_(std::move(service)) {}

AdsManager::~AdsManager() = default;

void AdsManager::Awake() {
  // An instance that is refused as the singleton starts no service and loads nothing.
  if (!SingletonAwake()) return;
  StartService();
  RefreshInterstitial();
  RefreshBanner();
}

void AdsManager::OnDestroy() {
  // The cover is engine state and outlives this object, so it is lifted here; otherwise the game
  // would stay paused with nobody left to resume it.
  if (covering_) engine::Engine::Instance().SetCovered(false);
  SingletonDestroy();
}

// A full-screen ad pauses the game as it does on a phone (the pause step: the save, the sound);
// the game resumes once the ad is gone.
void AdsManager::FollowAdOnScreen() {
  // The count bridges the frame between the ad closing and its answer, so the reward is paid
  // before the game resumes.
  const bool showing = (service_ && service_->IsShowing()) || finishing_ > 0;
  if (showing == covering_) return;
  covering_ = showing;
  engine::Engine::Instance().SetCovered(showing);
}

void AdsManager::Update() {
  // The service gets this object as its listener, so events raised in this step are handled before
  // the cover is brought up to date.
  if (service_) service_->Update(engine::Time::unscaledDeltaTime(), *this);
  FollowAdOnScreen();
}

void AdsManager::OnApplicationPause(bool paused) {
  if (paused) {
    // Paused under our own full-screen ad: the ad plays on and the service stays as it is.
    const engine::Engine& e = engine::Engine::Instance();
    // Covered but not in the background means the pause came from SetCovered. The flag makes the
    // matching resume return early too, so the service hears of neither.
    if (e.covered() && !e.background()) {
      paused_by_ad_ = true;
      return;
    }
    // A real pause clears this, which makes the resume start the service again and reload what is
    // not ready before passing the resume on.
    IsInit = false;
  } else if (paused_by_ad_) {
    paused_by_ad_ = false;
    return;
  } else if (!IsInit) {
    StartService();
    RefreshInterstitial();
    RefreshBanner();
  }
  if (service_) service_->OnApplicationPause(paused);
}

void AdsManager::StartService() {
  IsInit = true;
  if (!service_) return;
  service_->Init(Android_App_Key, engine::platform::AdUnits{});
  service_->ValidateIntegration();
}

// ---- requests ----

void AdsManager::RegisterEvent(Callback onCompleted, Callback onFailed) {
  OnCompletedRewardVideo = std::move(onCompleted);
  OnFailedRewardVideo = std::move(onFailed);
}

void AdsManager::RegisterEventVideo(Callback onCompleted, Callback onFailed) {
  OnCompletedVideo = std::move(onCompleted);
  OnFailedVideo = std::move(onFailed);
}

void AdsManager::RegisterEventFullScreen(Callback onCompleted, Callback onFailed) {
  OnCompletedFullScreen = std::move(onCompleted);
  OnFailedFullScreen = std::move(onFailed);
}

void AdsManager::ShowRewardVideo() {
  if (showing_ == Placement::RewardVideo) return;  // the video on screen answers the pair just stored
  // Another ad on screen or no video ready fails the request at once, within this call. The
  // availability check also covers a null service, so the call below needs no test of its own.
  if (showing_ != Placement::None || !IsRewardVideoAvailable()) {
    DoFailedRewardVideo();
    return;
  }
  // Set before the service is called: if it reported a failure from inside that call, OnShowFailed
  // would clear the placement, and setting it afterwards would leave it stuck and refuse later
  // ads.
  showing_ = Placement::RewardVideo;
  IsRewardValid = false;
  service_->ShowRewardedVideo();
}

void AdsManager::ShowVideo() {
  if (showing_ == Placement::Video) return;
  if (showing_ != Placement::None || !IsVideoAvailable()) {
    // Nothing to show now, so a load is started for the next request before this one is answered
    // as failed.
    RefreshInterstitial();
    DoFailedVideo();
    return;
  }
  showing_ = Placement::Video;
  service_->ShowInterstitial();
}

// Shares the interstitial with ShowVideo; the placement decides which of the two callback pairs is
// answered when it closes.
void AdsManager::ShowFullScreen() {
  if (showing_ == Placement::FullScreen) return;
  if (showing_ != Placement::None || !IsFullScreenAvailable()) {
    RefreshInterstitial();
    DoFailedFullScreen();
    return;
  }
  showing_ = Placement::FullScreen;
  service_->ShowInterstitial();
}

void AdsManager::ShowBanner() {
  // The wish is remembered because a banner may finish loading later; OnBannerLoaded then shows or
  // hides it by this flag.
  banner_wanted_ = true;
  if (!service_) return;
  if (service_->IsBannerLoaded())
    service_->DisplayBanner();
  else
    RefreshBanner();
}

void AdsManager::HideBanner() {
  banner_wanted_ = false;
  if (service_) service_->HideBanner();
}

bool AdsManager::IsRewardVideoAvailable() { return service_ && service_->IsRewardedVideoAvailable(); }
bool AdsManager::IsVideoAvailable() { return service_ && service_->IsInterstitialReady(); }
bool AdsManager::IsFullScreenAvailable() { return IsVideoAvailable(); }
bool AdsManager::IsBannerShown() const { return service_ && service_->IsBannerShown(); }

void AdsManager::RefreshVideo() { RefreshInterstitial(); }

void AdsManager::RefreshInterstitial() {
  if (service_ && !service_->IsInterstitialReady()) service_->LoadInterstitial();
}

void AdsManager::RefreshBanner() {
  if (service_ && !service_->IsBannerLoaded()) service_->LoadBanner(engine::platform::BannerSize::Standard,
                                                                    engine::platform::BannerPosition::Bottom);
}

// In these six methods the callback to run comes first and the one to discard second; swapping
// them would report the opposite result.
void AdsManager::DoCompletedRewardVideo() { Answer(OnCompletedRewardVideo, OnFailedRewardVideo); }
void AdsManager::DoFailedRewardVideo() { Answer(OnFailedRewardVideo, OnCompletedRewardVideo); }
void AdsManager::DoCompletedVideo() { Answer(OnCompletedVideo, OnFailedVideo); }
void AdsManager::DoFailedVideo() { Answer(OnFailedVideo, OnCompletedVideo); }
void AdsManager::DoCompletedFullScreen() { Answer(OnCompletedFullScreen, OnFailedFullScreen); }
void AdsManager::DoFailedFullScreen() { Answer(OnFailedFullScreen, OnCompletedFullScreen); }

// ---- service events ----

void AdsManager::OnAdEvent(const AdEvent& event) {
  switch (event.kind) {
    case AdEventKind::RewardedVideoAvailability:
    case AdEventKind::InterstitialLoaded:
    case AdEventKind::InterstitialOpened:
      break;
    case AdEventKind::InterstitialLoadFailed:
      engine::Log::Info(std::string("[Ads] interstitial not loaded: ") + event.reason);
      break;
    case AdEventKind::RewardedVideoOpened:
      IsRewardClosed = false;
      IsRewardValid = false;
      if (SoundManager* sound = SoundManager::InstanceAwake()) {
        sound->PauseStateSound(true);
        // Remembers that the sound was paused here, so FinishRewardVideo resumes it only in that
        // case.
        sound_paused_ = true;
      }
      break;
    case AdEventKind::RewardedVideoRewarded:
      IsRewardValid = true;
      break;
    case AdEventKind::RewardedVideoClosed:
      OnRewardVideoClosed();
      break;
    case AdEventKind::RewardedVideoShowFailed:
      OnShowFailed(Placement::RewardVideo);
      break;
    case AdEventKind::InterstitialClosed:
      OnInterstitialClosed();
      break;
    case AdEventKind::InterstitialShowFailed:
      // The event does not say which placement failed, so it is read from showing_, with Video as
      // the default.
      OnShowFailed(showing_ == Placement::FullScreen ? Placement::FullScreen : Placement::Video);
      break;
    case AdEventKind::BannerLoaded:
      OnBannerLoaded();
      break;
    case AdEventKind::BannerLoadFailed:
      IsBannerAvailable = false;
      break;
  }
}

void AdsManager::OnRewardVideoClosed() {
  // Freed now and not with the answer, so the caller's callback can already ask for another ad.
  if (showing_ == Placement::RewardVideo) showing_ = Placement::None;
  IsWatchedRewardAds = true;
  IsRewardClosed = true;
  ++finishing_;
  RunNextFrame(FinishRewardVideo());
}

void AdsManager::OnInterstitialClosed() {
  // Read before the reset below, since the routine still needs to know which pair to answer a
  // frame later.
  const Placement placement = showing_ == Placement::FullScreen ? Placement::FullScreen : Placement::Video;
  if (showing_ == placement) showing_ = Placement::None;
  (placement == Placement::Video ? IsWatchedVideoAds : IsWatchedInterstitialAds) = true;
  ++finishing_;
  RunNextFrame(FinishInterstitial(placement));
}

void AdsManager::OnShowFailed(Placement placement) {
  if (showing_ == placement) showing_ = Placement::None;
  // The wait keeps the caller's callback out of the service's own event call.
  RunNextFrame(FailLater(placement));
}

void AdsManager::OnBannerLoaded() {
  IsBannerAvailable = true;
  IsFirstTimeLoadBanner = true;
  // A loaded banner shows itself; it stays only while a dialog wants it.
  if (banner_wanted_)
    service_->DisplayBanner();
  else
    service_->HideBanner();
}

void AdsManager::RunNextFrame(engine::Routine routine) {
  if (!engine::StartRoutine(*this, std::move(routine)).IsRunning())
    engine::Log::Warning("[Ads] the ads manager is inactive: an ad's result was dropped");
}

engine::Routine AdsManager::FinishRewardVideo() {
  co_await engine::NextFrame{};
  // Closed before the end, the video pays nothing.
  IsCompletedTheRewards = IsWatchedRewardAds && IsRewardValid;
  // The reward flag is read a frame after the close, so a reward event that arrives just behind
  // the close event still counts. Closed without one, the video runs the failure callback.
  if (IsCompletedTheRewards)
    DoCompletedRewardVideo();
  else
    DoFailedRewardVideo();
  IsWatchedRewardAds = false;
  IsRewardValid = false;
  if (sound_paused_) {
    sound_paused_ = false;
    if (SoundManager* sound = SoundManager::InstanceAwake()) sound->PauseStateSound(false);
  }
  // Lowered after the callback, so the payment happens under the cover. If the callback has put
  // another ad on screen, the service reports it as showing and the cover stays.
  --finishing_;
  FollowAdOnScreen();
}

engine::Routine AdsManager::FinishInterstitial(Placement placement) {
  co_await engine::NextFrame{};
  if (placement == Placement::Video) {
    if (IsWatchedVideoAds) DoCompletedVideo();
    IsWatchedVideoAds = false;
  } else {
    // An interstitial has no reward event, so closing it is enough to complete the request.
    if (IsWatchedInterstitialAds) DoCompletedFullScreen();
    IsWatchedInterstitialAds = false;
  }
  RefreshInterstitial();  // the next fallback is ready when it is needed
  --finishing_;
  FollowAdOnScreen();
}

engine::Routine AdsManager::FailLater(Placement placement) {
  co_await engine::NextFrame{};
  if (placement == Placement::RewardVideo)
    DoFailedRewardVideo();
  else if (placement == Placement::Video)
    DoFailedVideo();
  else
    DoFailedFullScreen();
}
