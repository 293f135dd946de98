/*
 * Keeps a local leaderboard, best score first, and saves it as JSON in the preference store. The
 * constructor loads the saved list, and Update completes a due sign-in. Until then, submitting a
 * score or showing the board does nothing.
 */
#include "engine/platform/GameServices.h"

#include <algorithm>
#include <chrono>

#include <nlohmann/json.hpp>

namespace engine::platform {

LocalGameServices::LocalGameServices(PreferenceStore* store, std::function<void()> show)
    : store_(store), show_(std::move(show)) {
  ReadBoard();
}

void LocalGameServices::ReadBoard() {
  if (!store_) return;
  entries_.clear();
  // A hand-edited or damaged list is read as far as it holds good entries.
  const nlohmann::json list = nlohmann::json::parse(store_->GetString(kKey, "[]"), nullptr, false);
  if (!list.is_array()) return;
  for (const nlohmann::json& e : list) {
    // Scores must be JSON integers: 12.0 or "12" is passed over, while a missing time just reads
    // as 0.
    if (!e.is_object() || !e.contains("score") || !e["score"].is_number_integer()) continue;
    const std::int64_t time = e.contains("time") && e["time"].is_number_integer() ? e["time"].get<std::int64_t>() : 0;
    entries_.push_back({e["score"].get<std::int64_t>(), time});
    if (entries_.size() == kBoardSize) break;
  }
}

void LocalGameServices::SubmitScore(std::int64_t score) {
  if (!signed_in_) return;
  const auto same = std::find_if(entries_.begin(), entries_.end(),
                                 [&](const LeaderboardEntry& e) { return e.score == score; });
  if (same != entries_.end()) return;  // the first time a score was reached is the one kept
  const std::int64_t now =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  entries_.push_back({score, now});
  std::stable_sort(entries_.begin(), entries_.end(),
                   [](const LeaderboardEntry& a, const LeaderboardEntry& b) { return a.score > b.score; });
  // On a full board the lowest score drops off here, which may be the one just added.
  if (entries_.size() > kBoardSize) entries_.resize(kBoardSize);
  // Without a store the board lasts only as long as this object.
  if (!store_) return;
  nlohmann::json list = nlohmann::json::array();
  for (const LeaderboardEntry& e : entries_) list.push_back({{"score", e.score}, {"time", e.time}});
  store_->SetString(kKey, list.dump());
}

void LocalGameServices::ShowLeaderboard() {
  if (signed_in_ && show_) show_();
}

void LocalGameServices::Update() {
  if (!sign_in_due_) return;
  sign_in_due_ = false;
  signed_in_ = true;
  SignInDone done = std::move(pending_);
  // State and callback are settled before the call, so `done` already finds the player signed in.
  pending_ = nullptr;
  if (done) done(true);
}

}  // namespace engine::platform
