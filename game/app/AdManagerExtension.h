#pragma once
// The usual way to reach the ads manager from any component. Each call finds it through its slot
// (a destroyed manager counts as none); without one nothing is shown, availability reads false,
// and the failure callback of a requested ad runs at once. The component argument is unused: it
// lets a component call these as if they were its own.
#include "game/app/IAdsManager.h"
#include "game/app/ServiceSlot.h"

namespace engine {
class Component;
}

struct AdManagerExtension {
  using Callback = IAdsManager::Callback;

  static void ExecuteRewardAds(const engine::Component*, Callback onCompleted, Callback onFailed = {}) {
    if (IAdsManager* ads = ServiceSlot<IAdsManager>::Find()) {
      ads->RegisterEvent(std::move(onCompleted), std::move(onFailed));
      ads->ShowRewardVideo();
    } else if (onFailed) {
      onFailed();
    }
  }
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
  static void RefreshVideo(const engine::Component* = nullptr) {
    if (IAdsManager* ads = ServiceSlot<IAdsManager>::Find()) ads->RefreshVideo();
  }
  static void RefreshRewardVideo(const engine::Component* = nullptr) {}
};
