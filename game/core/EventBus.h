#pragma once
// A bus keyed by text: ordered callback chains per key, delivery in registration order over the
// chain as it stood when the post began. Posting reuses snapshot buffers, so it does not allocate
// once warm.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/EventPayload.h"

class EventBus {
 public:
  void Register(std::string_view key, const EventCallback& callback) {
    auto it = chains_.find(key);
    if (it == chains_.end()) it = chains_.emplace(std::string(key), std::vector<EventCallback>{}).first;
    it->second.push_back(callback);
  }

  // Removes the last occurrence; the key stays, even with an empty chain.
  void Remove(std::string_view key, const EventCallback& callback) {
    auto it = chains_.find(key);
    if (it == chains_.end()) return;
    auto& chain = it->second;
    for (auto i = chain.size(); i-- > 0;)
      if (chain[i] == callback) {
        chain.erase(chain.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
  }

  void Post(std::string_view key, const EventPayload& payload) {
    auto it = chains_.find(key);
    if (it == chains_.end()) return;
    if (it->second.empty()) {
      chains_.erase(it);
      return;
    }
    if (depth_ == snapshots_.size()) snapshots_.emplace_back();
    std::vector<EventCallback>& snapshot = snapshots_[depth_];
    snapshot.assign(it->second.begin(), it->second.end());
    ++depth_;
    for (const EventCallback& callback : snapshot)
      if (callback && *callback) (*callback)(payload);
    --depth_;
    snapshots_[depth_].clear();
  }

  void Clear() { chains_.clear(); }
  bool HasKey(std::string_view key) const { return chains_.find(key) != chains_.end(); }
  std::size_t ChainSize(std::string_view key) const {
    auto it = chains_.find(key);
    return it == chains_.end() ? 0 : it->second.size();
  }

 private:
  std::map<std::string, std::vector<EventCallback>, std::less<>> chains_;
  std::vector<std::vector<EventCallback>> snapshots_;  // one per nesting depth of posts
  std::size_t depth_ = 0;
};
