#pragma once
// What the rest of the game asks of the ads manager. The ads manager component implements it and
// is found in the loaded scenes by AdManagerExtension; without one every ad call does nothing
// (and reports failure where a callback waits).
#include <functional>

class IAdsManager {
 public:
  using Callback = std::function<void()>;
  virtual ~IAdsManager() = default;
  virtual void RegisterEvent(Callback onCompleted, Callback onFailed) = 0;
  virtual void RegisterEventVideo(Callback onCompleted, Callback onFailed) = 0;
  virtual void RegisterEventFullScreen(Callback onCompleted, Callback onFailed) = 0;
  virtual void ShowRewardVideo() = 0;
  virtual void ShowVideo() = 0;
  virtual void ShowFullScreen() = 0;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  virtual bool IsRewardVideoAvailable() = 0;
  virtual bool IsVideoAvailable() = 0;
  virtual bool IsFullScreenAvailable() = 0;
  virtual void RefreshVideo() = 0;
};
