#pragma once
// The usual way to reach the ads manager (game/services/AdsManager) from any component, through
// the IAdsManager slot (a destroyed manager counts as none). Without a manager the ad requests
// run their failure callback at once, the queries answer false and the rest does nothing. With
// one, a reward is paid only by the completion callback, one frame after the ad has closed. The
// component argument is unused: it lets a component call these as if they were its own.
#include <utility>

#include "game/app/shell/IAdsManager.h"
#include "game/app/shell/ServiceSlot.h"

namespace engine {
class Component;
}

struct AdManagerExtension {
  using Callback = IAdsManager::Callback;

  // Rewarded video: stores the pair (replacing one not yet used), then shows the video.
  static void ExecuteRewardAds(const engine::Component*, Callback onCompleted, Callback onFailed = {}) {
    if (IAdsManager* ads = ServiceSlot<IAdsManager>::Find()) {
      ads->RegisterEvent(std::move(onCompleted), std::move(onFailed));
      ads->ShowRewardVideo();
    } else if (onFailed) {
      onFailed();
    }
  }
  // An interstitial in place of a rewarded video that is not ready.
  static void ExecuteVideoAds(const engine::Component*, Callback onCompleted, Callback onFailed = {}) {
    if (IAdsManager* ads = ServiceSlot<IAdsManager>::Find()) {
      ads->RegisterEventVideo(std::move(onCompleted), std::move(onFailed));
      ads->ShowVideo();
    } else if (onFailed) {
      onFailed();
    }
  }
  static void ExecuteFullScreenAds(const engine::Component*, Callback onCompleted, Callback onFailed = {}) {
    if (IAdsManager* ads = ServiceSlot<IAdsManager>::Find()) {
      ads->RegisterEventFullScreen(std::move(onCompleted), std::move(onFailed));
      ads->ShowFullScreen();
    } else if (onFailed) {
      onFailed();
    }
  }
  // The banner, shown while a dialog is open (the dialog slot calls these).
  static void ExecuteBanner(const engine::Component* = nullptr) {
    if (IAdsManager* ads = ServiceSlot<IAdsManager>::Find()) ads->ShowBanner();
  }
  static void DisableBanner(const engine::Component* = nullptr) {
    if (IAdsManager* ads = ServiceSlot<IAdsManager>::Find()) ads->HideBanner();
  }
  static bool IsRewardVideoAvailable(const engine::Component* = nullptr) {
    IAdsManager* ads = ServiceSlot<IAdsManager>::Find();
    return ads && ads->IsRewardVideoAvailable();
  }
  static bool IsVideoAvailable(const engine::Component* = nullptr) {
    IAdsManager* ads = ServiceSlot<IAdsManager>::Find();
    return ads && ads->IsVideoAvailable();
  }
  static bool IsFullScreenAvailable(const engine::Component* = nullptr) {
    IAdsManager* ads = ServiceSlot<IAdsManager>::Find();
    return ads && ads->IsFullScreenAvailable();
  }
  // Loads an interstitial unless one is ready.
  static void RefreshVideo(const engine::Component* = nullptr) {
    if (IAdsManager* ads = ServiceSlot<IAdsManager>::Find()) ads->RefreshVideo();
  }
  // The ad service keeps a rewarded video loaded by itself.
  static void RefreshRewardVideo(const engine::Component* = nullptr) {}
};
