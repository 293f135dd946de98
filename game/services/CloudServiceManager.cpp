/*
 * Runs two independent start-ups, the cloud dependency check and the remote settings fetch, and
 * joins them in Update. Saved settings apply first; the fetch result then replaces them or leaves
 * them, and in both cases goes on to the notification time, the update check and the messages. The
 * update prompt and the notices are only marked or queued at that point, and Update shows them
 * when the game can take them.
 */
#include "game/services/CloudServiceManager.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/runtime/Engine.h"
#include "game/app/language/ApplicationLanguage.h"
#include "game/app/messages/MessageManager.h"
#include "game/app/shell/ApplicationManager.h"
#include "game/app/shell/LogGame.h"
#include "game/core/PlayerData.h"
#include "game/core/Prefs.h"
#include "game/core/Version.h"
#include "game/services/RemoteRules.h"

namespace platform = engine::platform;

CloudServiceManager::CloudServiceManager(std::unique_ptr<platform::CloudService> cloud,
                                         std::unique_ptr<platform::RemoteSettingsService> remote)
    : cloud_(std::move(cloud)), remote_(std::move(remote)) {}

CloudServiceManager::~CloudServiceManager() = default;

void CloudServiceManager::Awake() {
  if (!SingletonAwake()) return;
  InitCloudService();
  InitRemoteConfig();
}

void CloudServiceManager::OnDestroy() {
  // The flag is static, so a duplicate being destroyed must not clear it for the live manager. The
  // test needs Instance(), hence its place before SingletonDestroy.
  if (Instance() == this) IsCloudReady = false;
  // The handlers capture this and must not outlive it.
  if (cloud_) cloud_->SetPushHandlers(nullptr, nullptr);
  SingletonDestroy();
}

void CloudServiceManager::InitCloudService() {
  // IsInit means a check is running and IsCloudReady that one has succeeded; either makes a
  // repeated call do nothing.
  if (IsInit || IsCloudReady || !cloud_) return;
  // Set before the call: if the callback ran inside it, setting the flag afterwards would leave it
  // true and block later tries.
  IsInit = true;
  cloud_->CheckDependencies([this](platform::DependencyStatus status) {
    LogGame::Log("cloud service dependency check finished");
    IsInit = false;
    if (status == platform::DependencyStatus::Available) {
      IsCloudReady = true;
      LogGame::Log("cloud service ready");
      RequestPermissionMessage();
    } else {
      IsCloudReady = false;
      LogGame::Error(std::string("cloud service dependencies: ") + platform::DependencyStatusName(status));
    }
  });
}

void CloudServiceManager::InitRemoteConfig() {
  // The last good document serves until (and unless) a fetch brings a better one.
  const std::string cached = Prefs::GetString(kCacheKey, "");
  std::string error;
  if (!cached.empty() && !RemoteRules::Check(cached, values_, error))
    LogGame::Alert("the saved remote settings are not usable: " + error);
  RefreshValueNotification();  // a fetch that takes long or never ends leaves these in place
  if (remote_) remote_->Fetch();
}

void CloudServiceManager::TakeFetch(const platform::RemoteFetchResult& result) {
  ++fetches_done_;
  std::string error = result.error;
  // Check runs only on a successful fetch, so otherwise the service's own error text is the one
  // kept.
  if (result.ok && RemoteRules::Check(result.body, values_, error)) {
    last_error_.clear();
    Prefs::SetString(kCacheKey, values_.document().dump());
  } else {
    last_error_ = error;
    LogGame::Alert("remote settings not taken (" + error + "); the last good values stay");
  }
  // Reached after a failed fetch too, so saved settings can still bring up the prompt and
  // messages.
  RemoteSettingsOnCompleted(result.ok, false, 0);
}

void CloudServiceManager::RemoteSettingsOnCompleted(bool, bool, int) {
  RefreshValueNotification();
  RefreshUpdate();
  QueueMessages();
}

void CloudServiceManager::RefreshValueNotification() { Contains::time_to_push = RemoteRules::NotificationTime(values_); }

void CloudServiceManager::RefreshUpdate() {
  // Lets one update check through per manager, however often settings arrive.
  if (is_check_update) return;
  is_check_update = true;
  update_waiting_ = true;
}

void CloudServiceManager::CheckUpdate() {
  const std::int64_t version = RemoteRules::UpdateVersion(values_);
  const bool can_close = RemoteRules::UpdateSkip(values_);
  // Compares the newest build with the running one and with the version stored by the prompt's
  // last callback below.
  if (!RemoteRules::ShouldPrompt(version, Version::bundleVersion, Contains::LastVersionUpdate())) return;
  MessageManager* messages = MessageManager::InstanceAwake();
  if (!messages) return;
  prompt_shown_ = true;
  // Copied into the button's callback, which then does not depend on this manager still existing.
  const std::string page = release_page;
  messages->ShowForceMessage(
      ApplicationLanguage::Text_description_update_android, can_close,
      [page] {
        if (MessageManager* m = MessageManager::Instance()) m->DisableForceHud();
        engine::Engine::Instance().OpenUrl(page);
      },
      [version] { Contains::SetLastVersionUpdate(std::to_string(version)); });
}

void CloudServiceManager::RequestPermissionMessage() {
  if (!cloud_) return;
  cloud_->SetPushHandlers(nullptr, nullptr);
  cloud_->SetPushHandlers([this](std::string_view sender, std::string_view text) { OnMessageReceived(sender, text); },
                          [this] { OnTokenReceived(); });
}

void CloudServiceManager::OnTokenReceived() { LogGame::Log("push registration token received"); }

void CloudServiceManager::OnMessageReceived(std::string_view sender, std::string_view text) {
  LogGame::Log("push message from " + std::string(sender));
  // A message without text is logged but makes no notice.
  if (!text.empty()) notices_.emplace_back(text);
}

void CloudServiceManager::QueueMessages() {
  auto* desktop = dynamic_cast<platform::EventLogCloud*>(cloud_.get());
  const std::vector<RemoteRules::PushMessage> messages = RemoteRules::Messages(values_);
  if (messages.empty()) return;
  // Parsing with exceptions off gives a discarded value for broken text; that is no array, so the
  // list starts empty.
  nlohmann::json seen = nlohmann::json::parse(Prefs::GetString(kSeenMessagesKey, "[]"), nullptr, false);
  if (!seen.is_array()) seen = nlohmann::json::array();
  bool added = false;
  for (const RemoteRules::PushMessage& m : messages) {
    // Ids are appended as the loop runs, so one repeated within the same document is skipped as
    // well.
    if (std::find(seen.begin(), seen.end(), m.id) != seen.end()) continue;
    seen.push_back(m.id);
    added = true;
    if (desktop)
      desktop->Deliver("remote settings", m.text);
    else
      OnMessageReceived("remote settings", m.text);
  }
  if (!added) return;
  while (seen.size() > 2 * RemoteRules::kMaxMessages) seen.erase(seen.begin());
  // Trimmed from the front first: the oldest ids go, and the saved list cannot grow without end.
  Prefs::SetString(kSeenMessagesKey, seen.dump());
}

void CloudServiceManager::Update() {
  if (cloud_) cloud_->Update();
  if (remote_)
    if (std::optional<platform::RemoteFetchResult> r = remote_->Poll()) TakeFetch(*r);
  // The settings may arrive before the board or the cloud service is ready; the request waits here
  // until all three hold.
  if (update_waiting_ && ApplicationManager::IsGameReady && IsCloudReady) {
    // Cleared first, so the check runs once whether or not it leads to a prompt.
    update_waiting_ = false;
    CheckUpdate();
  }
  // One notice at a time: while another is showing, or there is no MessageManager, the rest stay
  // queued.
  if (!notices_.empty())
    if (MessageManager* m = MessageManager::Instance(); m && !m->IsNoticeShowing()) {
      m->ShowNotice(notices_.front(), nullptr);
      notices_.pop_front();
    }
}

void CloudServiceManager::OnApplicationPause(bool paused) {
  if (!paused) InitCloudService();  // a failed check is tried again; a running or good one is left
}
