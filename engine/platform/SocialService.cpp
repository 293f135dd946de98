/*
 * Implements the desktop and test social services over a shared callback queue. Requests queue
 * their callbacks in PendingCalls, and Update runs them, so a caller does not get its answer
 * inside its own call. App events bypass the queue and are recorded at once.
 */
#include "engine/platform/SocialService.h"

#include "engine/core/Log.h"

namespace engine::platform {

void PendingCalls::Run() {
  // Calls added during the loop land in the emptied calls_ and wait for the next Run; the vector
  // being walked does not change.
  running_.swap(calls_);  // a call may queue the next one
  for (auto& call : running_) call();
  running_.clear();
}

// ---- desktop ----

void LocalSocial::Init(Done onInit, std::function<void(bool)>) {
  pending_.Add([this, onInit = std::move(onInit)] {
    initialized_ = true;
    if (onInit) onInit();
  });
}

void LocalSocial::ActivateApp() { log_.Append({{"backend", "social"}, {"event", "app_activated"}}); }

void LocalSocial::LogIn(const std::vector<std::string>&, Done onResult) {
  pending_.Add([this, onResult = std::move(onResult)] {
    // Decided when the callback runs: Init then LogIn in one frame succeeds, since the queue keeps
    // order, while the reverse order fails.
    logged_in_ = initialized_;
    if (logged_in_) Log::Info("signed in the local profile " + profile_);
    if (onResult) onResult();
  });
}

void LocalSocial::FeedShare(const ShareRequest& request, ShareDone onResult) {
  const std::string text = request.text.empty() ? request.link : request.text + " " + request.link;
  // The clipboard is written and the outcome settled now; only the report waits for Update.
  ShareResult result;
  if (!logged_in_)
    result.error = "not logged in";
  else if (!clipboard_.SetText(text))
    result.error = "the clipboard refused the text";
  else
    ++shares_;
  pending_.Add([result, onResult = std::move(onResult)] {
    if (onResult) onResult(result);
  });
}

void LocalSocial::LogAppEvent(std::string_view name, std::optional<double> valueToSum, const Params* params) {
  nlohmann::json line = {{"backend", "social"}, {"event", name}};
  if (valueToSum) line["value"] = *valueToSum;
  if (params) line["params"] = *params;
  log_.Append(std::move(line));
}

// ---- tests ----

void MemorySocial::Init(Done onInit, std::function<void(bool)> hide) {
  ++inits;
  onHideGame = std::move(hide);
  pending_.Add([this, onInit = std::move(onInit)] {
    initialized = initSucceeds;
    if (onInit) onInit();
  });
}

void MemorySocial::LogIn(const std::vector<std::string>&, Done onResult) {
  ++logins;
  pending_.Add([this, onResult = std::move(onResult)] {
    loggedIn = loginSucceeds;
    if (onResult) onResult();
  });
}

void MemorySocial::FeedShare(const ShareRequest& request, ShareDone onResult) {
  shares.push_back(request);
  // The result is copied at the call, whereas loginSucceeds and initSucceeds are read when Update
  // runs.
  pending_.Add([result = shareResult, onResult = std::move(onResult)] {
    if (onResult) onResult(result);
  });
}

void MemorySocial::LogAppEvent(std::string_view name, std::optional<double> valueToSum, const Params* params) {
  // The parameters are copied, so the recorded event does not depend on the caller's map.
  appEvents.push_back({std::string(name), valueToSum, params ? std::optional<Params>(*params) : std::nullopt});
}

}  // namespace engine::platform
