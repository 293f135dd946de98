#pragma once
// The usual way to reach the ads manager from any component. Without a live manager the ad
// requests run their failure callback, the queries answer false and the rest does nothing. The
// component argument is unused: it lets a component call these as if they were its own.
#include <utility>

#include "game/services/AdsManager.h"

namespace engine {
class Component;
}

struct AdManagerExtension {
  using Callback = AdsManager::Callback;

  // Rewarded video: the completion pays, from the frame after the video closed.
  static void ExecuteRewardAds(const engine::Component*, Callback onCompleted, Callback onFailed = nullptr) {
    if (AdsManager* m = AdsManager::InstanceAwake()) {
      m->RegisterEvent(std::move(onCompleted), std::move(onFailed));
      m->ShowRewardVideo();
    } else if (onFailed) {
      onFailed();
    }
  }
  // An interstitial in place of a rewarded video.
  static void ExecuteVideoAds(const engine::Component*, Callback onCompleted, Callback onFailed = nullptr) {
    if (AdsManager* m = AdsManager::InstanceAwake()) {
      m->RegisterEventVideo(std::move(onCompleted), std::move(onFailed));
      m->ShowVideo();
    } else if (onFailed) {
      onFailed();
    }
  }
  static void ExecuteFullScreenAds(const engine::Component*, Callback onCompleted, Callback onFailed = nullptr) {
    if (AdsManager* m = AdsManager::InstanceAwake()) {
      m->RegisterEventFullScreen(std::move(onCompleted), std::move(onFailed));
      m->ShowFullScreen();
    } else if (onFailed) {
      onFailed();
    }
  }

  // The banner, shown while a dialog is open.
  static void ExecuteBanner(const engine::Component*) {
    if (AdsManager* m = AdsManager::InstanceAwake()) m->ShowBanner();
  }
  static void DisableBanner(const engine::Component*) {
    if (AdsManager* m = AdsManager::InstanceAwake()) m->HideBanner();
  }

  static bool IsRewardVideoAvailable(const engine::Component*) {
    const AdsManager* m = AdsManager::InstanceAwake();
    return m && m->IsRewardVideoAvailable();
  }
  static bool IsVideoAvailable(const engine::Component*) {
    const AdsManager* m = AdsManager::InstanceAwake();
    return m && m->IsVideoAvailable();
  }
  static bool IsFullScreenAvailable(const engine::Component*) {
    const AdsManager* m = AdsManager::InstanceAwake();
    return m && m->IsFullScreenAvailable();
  }

  // Loads an interstitial unless one is ready.
  static void RefreshVideo(const engine::Component*) {
    if (AdsManager* m = AdsManager::InstanceAwake()) m->RefreshVideo();
  }
  // The service keeps a rewarded video loaded by itself.
  static void RefreshRewardVideo(const engine::Component*) {}
};
