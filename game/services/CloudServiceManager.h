#pragma once
// Starts the cloud service (dependency check, then push registration) and reads the remote
// settings: the first retention notification's delay and the newest build, which shows the
// blocking update prompt once the board is ready and the cloud service is.
//
// The remote document is fetched once per run, off the main thread (the service polls for it).
// A good document is kept in the save, so the last good values serve when the next fetch fails;
// a bad one (broken, wrong types, absurd values, HTTP error, no network) is logged once and
// changes nothing. The prompt's button opens `release_page`, an address of the game's own
// content, never one from the document.
//
// Desktop push messages are the document's "messages": each id is shown once as a notice, one
// after the other; the ids shown are kept in the save.
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "engine/platform/CloudService.h"
#include "engine/platform/RemoteSettings.h"
#include "game/core/Singleton.h"

class CloudServiceManager : public Singleton<CloudServiceManager> {
 public:
  static constexpr const char* kCacheKey = "RemoteSettingsCache";
  static constexpr const char* kSeenMessagesKey = "PushMessagesSeen";

  CloudServiceManager(std::unique_ptr<engine::platform::CloudService> cloud,
                      std::unique_ptr<engine::platform::RemoteSettingsService> remote);
  ~CloudServiceManager() override;

  static inline std::atomic<bool> IsCloudReady{false};
  bool IsInit = false;
  bool is_check_update = false;
  std::string release_page;  // set with the content before the manager wakes

  void InitCloudService();
  void InitRemoteConfig();
  void RemoteSettingsOnCompleted(bool, bool, int);
  void RefreshValueNotification();
  void RefreshUpdate();
  void CheckUpdate();
  void RequestPermissionMessage();
  void OnTokenReceived();
  void OnMessageReceived(std::string_view sender, std::string_view text);

  engine::platform::CloudService* service() const { return cloud_.get(); }
  const engine::platform::RemoteValues& values() const { return values_; }
  const std::string& lastError() const { return last_error_; }
  bool promptShown() const { return prompt_shown_; }
  int fetchesDone() const { return fetches_done_; }

  void Awake() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 private:
  void TakeFetch(const engine::platform::RemoteFetchResult& result);
  void QueueMessages();

  std::unique_ptr<engine::platform::CloudService> cloud_;
  std::unique_ptr<engine::platform::RemoteSettingsService> remote_;
  engine::platform::RemoteValues values_;
  std::string last_error_;
  bool update_waiting_ = false;
  bool prompt_shown_ = false;
  int fetches_done_ = 0;
  std::deque<std::string> notices_;
};
