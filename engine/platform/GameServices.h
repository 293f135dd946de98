#pragma once
// The platform's game services as the game sees them: sign in the local player, submit a score,
// show the leaderboard screen. Sign-in results are handed over from Update (main thread).
//
// LocalGameServices is the desktop's: the local player signs in at once, submitted scores are
// kept in the save (the best kBoardSize, with the time each was reached) and the leaderboard
// screen is the game's own board, opened through the `show` it is given. MemoryGameServices is
// the tests'.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/prefs/PreferenceStore.h"

namespace engine::platform {

struct LeaderboardEntry {
  std::int64_t score = 0;
  std::int64_t time = 0;  // UTC seconds
};

class GameServices {
 public:
  using SignInDone = std::function<void(bool signedIn)>;
  virtual ~GameServices() = default;
  virtual void SignIn(SignInDone done) = 0;
  virtual bool IsSignedIn() const = 0;
  virtual void SubmitScore(std::int64_t score) = 0;
  virtual void ShowLeaderboard() = 0;
  virtual void Update() = 0;
};

class LocalGameServices : public GameServices {
 public:
  static constexpr std::size_t kBoardSize = 10;
  static constexpr const char* kKey = "LocalLeaderboard";

  // Without a store the scores last for the run only.
  LocalGameServices(PreferenceStore* store, std::function<void()> show);
  void SignIn(SignInDone done) override {
    pending_ = std::move(done);
    sign_in_due_ = true;
  }
  bool IsSignedIn() const override { return signed_in_; }
  // Ignored while signed out, as a phone's service does.
  void SubmitScore(std::int64_t score) override;
  void ShowLeaderboard() override;
  void Update() override;
  void SetShow(std::function<void()> show) { show_ = std::move(show); }

  const std::vector<LeaderboardEntry>& entries() const { return entries_; }
  // The board as the save holds it, read again after another save took its place.
  void ReadBoard();

 private:
  PreferenceStore* store_;
  std::function<void()> show_;
  SignInDone pending_;
  bool sign_in_due_ = false;
  bool signed_in_ = false;
  std::vector<LeaderboardEntry> entries_;
};

class MemoryGameServices : public GameServices {
 public:
  bool signInSucceeds = true;
  bool signedIn = false;
  int signIns = 0, shown = 0;
  std::vector<std::int64_t> scores;

  void SignIn(SignInDone done) override {
    ++signIns;
    pending_ = std::move(done);
  }
  bool IsSignedIn() const override { return signedIn; }
  void SubmitScore(std::int64_t score) override { scores.push_back(score); }
  void ShowLeaderboard() override { ++shown; }
  void Update() override {
    if (SignInDone done = std::move(pending_)) {
      pending_ = nullptr;
      signedIn = signInSucceeds;
      done(signedIn);
    }
  }

 private:
  SignInDone pending_;
};

}  // namespace engine::platform
