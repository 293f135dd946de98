#pragma once
// A boost's subscriber list for its HUD badge: whether a countdown runs (bool) or the time text
// (string) each second. Subscribers are kept by the callback object they registered, as on the
// event buses, and removed by it.
#include <algorithm>
#include <vector>

#include "game/core/EventPayload.h"

class BoostSignal {
 public:
  void Add(const EventCallback& handler) {
    if (handler && std::find(handlers_.begin(), handlers_.end(), handler) == handlers_.end()) handlers_.push_back(handler);
  }
  void Remove(const EventCallback& handler) { std::erase(handlers_, handler); }
  // By index and on a copy of each handle: a handler may unsubscribe while it is called.
  void Raise(const EventPayload& payload) const {
    for (std::size_t i = 0; i < handlers_.size(); ++i) {
      const EventCallback h = handlers_[i];
      if (h && *h) (*h)(payload);
    }
  }
  int count() const { return static_cast<int>(handlers_.size()); }

 private:
  std::vector<EventCallback> handlers_;
};
