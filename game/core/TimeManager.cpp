/*
 * Keeps a list of shared callbacks and runs it on each Update. The manager's own clock is one of
 * them, added in Start.
 */
#include "game/core/TimeManager.h"

#include "engine/core/Time.h"

TimeManager& TimeManager::RegisterTimeUpdate(const TimeCallback& action) {
  HandleOnUpdateTime.push_back(action);
  return *this;
}

TimeManager& TimeManager::UnregisterTimeUpdate(const TimeCallback& action) {
  for (auto i = HandleOnUpdateTime.size(); i-- > 0;)
    if (HandleOnUpdateTime[i] == action) {
      HandleOnUpdateTime.erase(HandleOnUpdateTime.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
  return *this;
}

void TimeManager::Start() {
  own_step_ = MakeTimeCallback([this] { _CurrentTime += engine::Time::deltaTime(); });
  RegisterTimeUpdate(own_step_);
}

void TimeManager::Update() {
  // The copy shares ownership, so a callback removed during the tick still runs this frame, and
  // one added waits for the next.
  snapshot_.assign(HandleOnUpdateTime.begin(), HandleOnUpdateTime.end());
  for (const TimeCallback& cb : snapshot_)
    if (cb && *cb) (*cb)();
  snapshot_.clear();
}
