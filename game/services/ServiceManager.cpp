/*
 * Runs the social network's login and sharing, and the game services' sign-in and leaderboard,
 * over two owned back-ends that may each be null. Requests store their callbacks in member slots
 * and the back-end's answer empties them, so one login and one share are tracked at a time. A
 * share made while logged out goes through LoginShareService, whose completion posts it. Update
 * drives both back-ends and sends the player's level when it passes the last one submitted.
 */
#include "game/services/ServiceManager.h"

#include <utility>

#include "engine/core/Time.h"
#include "game/app/language/ApplicationLanguage.h"
#include "game/app/language/StringExtensions.h"
#include "game/app/shell/LogGame.h"
#include "game/core/PlayerData.h"

namespace platform = engine::platform;

namespace {

// Takes a one-shot callback out of its slot, so running it may store a new one.
ServiceManager::Callback Take(ServiceManager::Callback& slot) {
  // A moved-from std::function has an unspecified value, so the slot is emptied explicitly;
  // otherwise a second result might still find something to call.
  ServiceManager::Callback taken = std::move(slot);
  slot = nullptr;
  return taken;
}

}  // namespace

ServiceManager::ServiceManager(std::unique_ptr<platform::SocialService> social,
                               std::unique_ptr<platform::GameServices> games)
    : social_(std::move(social)), games_(std::move(games)) {}

ServiceManager::~ServiceManager() = default;

void ServiceManager::Awake() {
  if (!SingletonAwake()) return;
  InitShareService();
}

void ServiceManager::OnDestroy() {
  // The flag is static and shared by all instances, so only the installed one may clear it; a
  // duplicate being destroyed leaves it alone.
  if (Instance() == this) Is_Init_Share = false;
  SingletonDestroy();
}

void ServiceManager::Update() {
  if (social_) social_->Update();
  if (games_) {
    games_->Update();
    // After level 5 is submitted, 5 > 5 holds this back until level 6. The count starts at 0, so
    // the first signed-in update sends any level from 1 up.
    if (games_->IsSignedIn() && PlayerData::Level > submitted_level_) SubmitLevel();
  }
}

void ServiceManager::OnApplicationPause(bool paused) {
  // Only the return to the foreground matters: it reports the activation, or tries the
  // initialisation again if it has not succeeded yet.
  if (paused || !IsEnableShareService || !social_) return;
  if (social_->IsInitialized())
    social_->ActivateApp();
  else
    InitShareService();
}

// ---- social ----

void ServiceManager::InitShareService() {
  if (!IsEnableShareService || !social_ || social_->IsInitialized()) return;
  social_->Init([this] { InitCallback(); }, [this](bool shown) { OnHideGame(shown); });
}

void ServiceManager::InitCallback() {
  if (social_ && social_->IsInitialized()) {
    social_->ActivateApp();
    Is_Init_Share = true;
  } else {
    LogGame::Error("Failed to Initialize the social SDK");
    Is_Init_Share = false;
  }
}

// A time scale of 0 halts scaled game time while the social service covers the game, and 1 resumes
// it.
void ServiceManager::OnHideGame(bool isGameShown) { engine::Time::SetTimeScale(isGameShown ? 1.0f : 0.0f); }

bool ServiceManager::IsShareServiceLogin() const { return social_ && social_->IsInitialized() && social_->IsLoggedIn(); }

void ServiceManager::LoginShareService(Callback onCompleted, Callback onFailed) {
  if (!IsEnableShareService || !social_) return;
  // Stored before the state is examined, replacing the pair of any earlier request.
  OnLoginServiceCompleted = std::move(onCompleted);
  OnLoginServiceFailed = std::move(onFailed);
  if (!social_->IsInitialized()) {
    InitShareService();
    return;
  }
  if (social_->IsLoggedIn()) return;
  social_->LogIn({"email"}, [this] { AuthCallback(); });
}

void ServiceManager::AuthCallback() {
  if (social_ && social_->IsLoggedIn()) {
    if (Callback done = Take(OnLoginServiceCompleted)) done();
    OnLoginServiceFailed = nullptr;
  } else {
    LogGame::Log("User cancelled login");
    if (Callback failed = Take(OnLoginServiceFailed)) failed();
    OnLoginServiceCompleted = nullptr;
  }
}

void ServiceManager::ShareLink(Callback onCompleted, Callback onFailed) {
  if (!IsEnableShareService || !social_) {
    // With sharing off the failure is reported at once, before the stored callbacks of an earlier
    // share are touched.
    if (onFailed) onFailed();
    return;
  }
  on_share_completed = std::move(onCompleted);
  on_share_failed = std::move(onFailed);
  if (!IsShareServiceLogin()) {
    // Log in, then post: the share's own result pays.
    share_after_login_ = true;
    LoginShareService([this] { PostShare(); },
                      [this] {
                        // A failed login ends the share too: the completion is dropped before the
                        // failure callback runs, so nothing is left to pay later.
                        share_after_login_ = false;
                        on_share_completed = nullptr;
                        if (Callback failed = Take(on_share_failed)) failed();
                      });
    return;
  }
  PostShare();
}

void ServiceManager::PostShare() {
  share_after_login_ = false;
  platform::ShareRequest request;
  // Link and text are read at posting time, which may be well after the request if a login came
  // between.
  request.link = link_share;
  request.text = share_request_text_;
  social_->FeedShare(request, [this](const platform::ShareResult& result) { OnShareCompleted(result); });
}

void ServiceManager::OnShareCompleted(const platform::ShareResult& result) {
  if (result.cancelled || !result.error.empty()) {
    LogGame::Log("ShareLink Error: " + (result.cancelled ? std::string("cancelled") : result.error));
    // The opposite slot is cleared before the callback runs, so a callback that starts another
    // share keeps the pair it stores. A repeated result finds both slots empty and only logs.
    on_share_completed = nullptr;
    if (Callback failed = Take(on_share_failed)) failed();
  } else {
    LogGame::Log("ShareLink success!");
    on_share_failed = nullptr;
    if (Callback done = Take(on_share_completed)) done();
  }
}

void ServiceManager::ShareUnlockedCat(int level, std::function<void()> onShared) {
  // Set before ShareLink because PostShare may run inside that call.
  share_request_text_ = StringExtensions::Format(ApplicationLanguage::Text_description_share_new_cat, level);
  ShareLink(std::move(onShared), nullptr);
}

// ---- game services ----

void ServiceManager::LoginSocial() {
  if (!games_ || games_->IsSignedIn() || signing_in_) return;
  // Raised before SignIn, so a callback that runs inside the call still leaves it lowered.
  signing_in_ = true;
  games_->SignIn([this](bool signedIn) {
    signing_in_ = false;
    is_login_social = signedIn;
    // The exchange stands first so that the pending request is cleared on failure as well; a later
    // sign-in then does not open the board unasked.
    if (!std::exchange(show_after_sign_in_, false) || !signedIn) return;
    SubmitLevel();
    games_->ShowLeaderboard();
  });
}

void ServiceManager::ShowLeaderBoard() {
  if (!games_) return;
  if (!games_->IsSignedIn()) {
    // The tap that starts the sign-in opens the board once it succeeds.
    show_after_sign_in_ = true;
    // If a sign-in is already running this returns at once, and that sign-in's callback finds the
    // flag set above.
    LoginSocial();
    return;
  }
  SubmitLevel();
  games_->ShowLeaderboard();
}

// Needs a non-null games_, which each caller has checked. The level is recorded before it is sent,
// so Update does not send it again.
void ServiceManager::SubmitLevel() {
  submitted_level_ = PlayerData::Level;
  games_->SubmitScore(PlayerData::Level);
}
