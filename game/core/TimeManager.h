/*
 * Declares a frame tick whose listeners are shared pointers, because std::function objects cannot
 * be compared with each other and unregistering needs an identity.
 */
#pragma once
// The per-frame tick that countdown texts listen to.
#include <functional>
#include <memory>
#include <vector>

#include "game/core/Singleton.h"

using TimeCallback = std::shared_ptr<const std::function<void()>>;
inline TimeCallback MakeTimeCallback(std::function<void()> f) {
  return std::make_shared<const std::function<void()>>(std::move(f));
}

class TimeManager : public Singleton<TimeManager> {
 public:
  TimeManager& RegisterTimeUpdate(const TimeCallback& action);
  // Needs the very pointer that was registered: wrapping the same lambda again gives a different
  // one, which removes nothing.
  TimeManager& UnregisterTimeUpdate(const TimeCallback& action);
  float currentTime() const { return _CurrentTime; }

  void Start() override;
  void Update() override;

 private:
  std::vector<TimeCallback> HandleOnUpdateTime;
  std::vector<TimeCallback> snapshot_;  // reused: callbacks may unregister during the tick
  TimeCallback own_step_;
  float _CurrentTime = 0;
};
