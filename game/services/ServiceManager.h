#pragma once
// The social network service (login, sharing a new cat, the app-event log analytics writes to)
// and the platform's game services (sign-in, the leaderboard of the player's level).
//
// Rules kept here:
// - A share pays only through its completion, which runs at most once per request: the
//   callbacks are forgotten when a result arrives, so a result reported twice pays once; a
//   cancelled or failed share runs only the failure callback.
// - Sharing while logged out logs in first and then posts the share; the completion waits for
//   the post (a login alone is not a share and pays nothing).
// - The player's level is submitted to the leaderboard when signed in and whenever it rises.
// - Opening the leaderboard while signed out signs in and opens it once that succeeds.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/GameServices.h"
#include "engine/platform/SocialService.h"
#include "game/core/Singleton.h"
#include "game/services/SocialShare.h"

class ServiceManager : public Singleton<ServiceManager>, public ISocialShare {
 public:
  using Callback = std::function<void()>;

  ServiceManager(std::unique_ptr<engine::platform::SocialService> social,
                 std::unique_ptr<engine::platform::GameServices> games);
  ~ServiceManager() override;

  // Set with the content before the manager wakes.
  bool IsEnableShareService = true;
  std::string link_share;

  Callback OnLoginServiceCompleted, OnLoginServiceFailed;
  Callback on_share_completed, on_share_failed;
  bool is_login_social = false;
  static inline bool Is_Init_Share = false;

  void InitShareService();
  void LoginShareService(Callback onCompleted, Callback onFailed);
  void ShareLink(Callback onCompleted, Callback onFailed);
  bool IsShareServiceLogin() const;

  void InitCallback();
  void OnHideGame(bool isGameShown);
  void AuthCallback();
  void OnShareCompleted(const engine::platform::ShareResult& result);

  void LoginSocial();
  void ShowLeaderBoard();
  void InitSocial() {}
  void PostSocialValue(const std::string&) {}

  // ISocialShare: the unlock dialog's share of the cat of `level`.
  void ShareUnlockedCat(int level, std::function<void()> onShared) override;

  engine::platform::SocialService* social() const { return social_.get(); }
  engine::platform::GameServices* games() const { return games_.get(); }
  int submittedLevel() const { return submitted_level_; }

  void Awake() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 private:
  void PostShare();
  void SubmitLevel();

  std::unique_ptr<engine::platform::SocialService> social_;
  std::unique_ptr<engine::platform::GameServices> games_;
  bool share_after_login_ = false;
  std::string share_request_text_;
  int submitted_level_ = 0;
  bool signing_in_ = false;
  bool show_after_sign_in_ = false;
};
