#pragma once
// The social network service as the game sees it: initialise, activate the app, log in with read
// permissions, share a link to the player's feed, and log app events. Results are handed over
// from Update, which the owner calls once a frame on the main thread.
//
// LocalSocial is the desktop's: it signs in a local profile, shares by putting the text and the
// link on the clipboard, and writes app events to the event log. MemorySocial is the tests'.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Clipboard.h"
#include "engine/platform/EventLog.h"

namespace engine::platform {

struct ShareRequest {
  std::string link;
  std::string text;  // the desktop puts it before the link
};

struct ShareResult {
  bool cancelled = false;
  std::string error;  // empty on success
};

class SocialService {
 public:
  using Done = std::function<void()>;
  using ShareDone = std::function<void(const ShareResult&)>;
  using Params = std::map<std::string, std::string>;

  virtual ~SocialService() = default;
  // `onInit` runs once from a later Update; `onHideGame(false)` while the service covers the game.
  virtual void Init(Done onInit, std::function<void(bool isGameShown)> onHideGame) = 0;
  virtual bool IsInitialized() const = 0;
  virtual void ActivateApp() = 0;
  virtual bool IsLoggedIn() const = 0;
  // `onResult` runs once from a later Update; IsLoggedIn then says how it went.
  virtual void LogIn(const std::vector<std::string>& permissions, Done onResult) = 0;
  virtual void FeedShare(const ShareRequest& request, ShareDone onResult) = 0;
  // With parameters and no value to sum, or with a value and no parameters.
  virtual void LogAppEvent(std::string_view name, std::optional<double> valueToSum, const Params* params) = 0;
  virtual void Update() = 0;
};

// Callbacks queued for the next Update, in order.
class PendingCalls {
 public:
  void Add(std::function<void()> call) { calls_.push_back(std::move(call)); }
  void Run();

 private:
  std::vector<std::function<void()>> calls_, running_;
};

class LocalSocial : public SocialService {
 public:
  LocalSocial(EventLog& log, Clipboard& clipboard, std::string profile)
      : log_(log), clipboard_(clipboard), profile_(std::move(profile)) {}

  void Init(Done onInit, std::function<void(bool)> onHideGame) override;
  bool IsInitialized() const override { return initialized_; }
  void ActivateApp() override;
  bool IsLoggedIn() const override { return logged_in_; }
  void LogIn(const std::vector<std::string>& permissions, Done onResult) override;
  void FeedShare(const ShareRequest& request, ShareDone onResult) override;
  void LogAppEvent(std::string_view name, std::optional<double> valueToSum, const Params* params) override;
  void Update() override { pending_.Run(); }

  const std::string& profile() const { return profile_; }
  int shares() const { return shares_; }

 private:
  EventLog& log_;
  Clipboard& clipboard_;
  std::string profile_;
  bool initialized_ = false;
  bool logged_in_ = false;
  int shares_ = 0;
  PendingCalls pending_;
};

class MemorySocial : public SocialService {
 public:
  struct AppEvent {
    std::string name;
    std::optional<double> valueToSum;
    std::optional<Params> params;
  };
  // What the next calls do.
  bool initSucceeds = true;
  bool loginSucceeds = true;
  ShareResult shareResult;

  bool initialized = false, loggedIn = false;
  int inits = 0, activations = 0, logins = 0;
  std::vector<ShareRequest> shares;
  std::vector<AppEvent> appEvents;
  std::function<void(bool)> onHideGame;

  void Init(Done onInit, std::function<void(bool)> hide) override;
  bool IsInitialized() const override { return initialized; }
  void ActivateApp() override { ++activations; }
  bool IsLoggedIn() const override { return loggedIn; }
  void LogIn(const std::vector<std::string>& permissions, Done onResult) override;
  void FeedShare(const ShareRequest& request, ShareDone onResult) override;
  void LogAppEvent(std::string_view name, std::optional<double> valueToSum, const Params* params) override;
  void Update() override { pending_.Run(); }

 private:
  PendingCalls pending_;
};

}  // namespace engine::platform
