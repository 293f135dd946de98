#pragma once
// An ads manager in the active scene over either the desktop stand-in (logic only, loads resolve
// on the next frame) or a scripted service whose answers and notifications a test sets, and
// frames that run the manager's Update and routines as the engine loop does.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/AdService.h"
#include "engine/platform/AdStandIn.h"
#include "engine/routine/Scheduler.h"
#include "game/services/AdsManager.h"

namespace testsupport {

// Answers what the test says; notifications go out on the next Update, as a service's would.
struct ScriptedAdService : engine::platform::AdService {
  bool rewardedAvailable = false, interstitialReady = false, bannerLoaded = false, bannerShown = false;
  int inits = 0, rewardedShows = 0, interstitialShows = 0, interstitialLoads = 0, bannerLoads = 0;
  std::vector<engine::platform::AdEvent> pending;

  void Send(engine::platform::AdEventKind kind) { pending.push_back({kind, false, "scripted"}); }

  void Init(std::string_view, engine::platform::AdUnits) override { ++inits; }
  void ValidateIntegration() override {}
  bool IsRewardedVideoAvailable() const override { return rewardedAvailable; }
  void ShowRewardedVideo() override { ++rewardedShows; }
  bool IsInterstitialReady() const override { return interstitialReady; }
  void LoadInterstitial() override { ++interstitialLoads; }
  void ShowInterstitial() override { ++interstitialShows; }
  void LoadBanner(engine::platform::BannerSize, engine::platform::BannerPosition) override { ++bannerLoads; }
  void DisplayBanner() override { bannerShown = bannerLoaded; }
  void HideBanner() override { bannerShown = false; }
  bool IsBannerLoaded() const override { return bannerLoaded; }
  bool IsBannerShown() const override { return bannerShown; }
  bool IsShowing() const override { return false; }
  void OnApplicationPause(bool) override {}
  void Update(float, engine::platform::AdListener& listener) override {
    std::vector<engine::platform::AdEvent> now;
    now.swap(pending);
    for (const auto& e : now) listener.OnAdEvent(e);
  }
};

class AdsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetQuiet(true);
    engine::SceneManager::Instance().UnloadAll();
    engine::Scheduler::Instance().Clear();
    engine::Time::Reset();
  }
  void TearDown() override {
    engine::Scheduler::Instance().Clear();
    engine::SceneManager::Instance().UnloadAll();
    // A manager destroyed under its ad lifts the cover, taken up at the end of a frame: end one
    // here, so the next test does not start paused.
    engine::Engine::EndFrame();
    engine::Time::Reset();
  }

  static engine::platform::AdStandInOptions StandInOptions(engine::platform::AdAvailability a) {
    engine::platform::AdStandInOptions o;
    o.availability = a;
    o.loadSeconds = 0;
    o.overlay = false;
    return o;
  }
  AdsManager& WithStandIn(engine::platform::AdAvailability a = engine::platform::AdAvailability::Always) {
    auto service = std::make_unique<engine::platform::AdStandIn>(StandInOptions(a));
    standIn_ = service.get();
    return Make(std::move(service));
  }
  AdsManager& WithScripted() {
    auto service = std::make_unique<ScriptedAdService>();
    scripted_ = service.get();
    return Make(std::move(service));
  }
  AdsManager& Make(std::unique_ptr<engine::platform::AdService> service) {
    engine::GameObject& go = engine::GameObject::Create("AdsManager");
    go.SetActive(false);
    manager_ = &go.AddComponent<AdsManager>(std::move(service));
    manager_->Android_App_Key = "test-key";
    go.SetActive(true);
    return *manager_;
  }

  static void Frame(float seconds = 0.1f) {
    engine::Engine::StepFrame(seconds);
  }
  static void Frames(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += 0.1f) Frame();
  }
  // Plays the stand-in's video to its end.
  void WatchToTheEnd() { Frames(standIn_->options().videoSeconds + 0.2f); }

  AdsManager* manager_ = nullptr;
  engine::platform::AdStandIn* standIn_ = nullptr;  // owned by the manager
  ScriptedAdService* scripted_ = nullptr;           // owned by the manager
};

// Counts the calls of a completion and a failure callback.
struct Outcome {
  int completed = 0, failed = 0;
  AdsManager::Callback done() {
    return [this] { ++completed; };
  }
  AdsManager::Callback fail() {
    return [this] { ++failed; };
  }
};

}  // namespace testsupport
