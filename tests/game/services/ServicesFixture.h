/*
 * Builds the cloud, social and analytics managers on request and hands the test raw pointers to
 * the in-memory services moved into them. SetUp empties the scenes and the scheduler and points
 * Prefs at a store of the test's own; TearDown takes that apart and puts back the static values,
 * which would otherwise outlive the test. A service pointer is null until its Make function has
 * run, and is good only as long as the manager that took the service.
 */
#pragma once
// The service managers in the active scene over the in-memory services, a save in memory, and
// frames that run their Update as the engine loop does.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/CloudService.h"
#include "engine/platform/GameServices.h"
#include "engine/platform/RemoteSettings.h"
#include "engine/platform/SocialService.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/routine/Scheduler.h"
#include "engine/runtime/Engine.h"
#include "game/app/shell/ApplicationManager.h"
#include "game/core/PlayerData.h"
#include "game/core/Prefs.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/CloudServiceManager.h"
#include "game/services/ServiceManager.h"

namespace testsupport {

class ServicesFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetQuiet(true);
    engine::SceneManager::Instance().UnloadAll();
    engine::Scheduler::Instance().Clear();
    engine::Time::Reset();
    // The optional lets the store be opened here instead of in the fixture's constructor; Prefs
    // keeps the address of the value inside it, so store_ must not be replaced while Prefs uses
    // it.
    store_.emplace(std::move(*engine::PreferenceStore::OpenInMemory().store));
    Prefs::Use(&*store_);
    saved_time_to_push_ = Contains::time_to_push;
    saved_level_ = PlayerData::Level;
    ApplicationManager::IsGameReady = false;
  }
  void TearDown() override {
    // The scenes go while Prefs still points at a live store, so objects being destroyed can still
    // reach it.
    engine::SceneManager::Instance().UnloadAll();
    engine::Scheduler::Instance().Clear();
    engine::Time::Reset();
    // Prefs must let go before store_ dies with the fixture, or it would hold a dangling pointer.
    Prefs::Use(nullptr);
    Contains::time_to_push = saved_time_to_push_;
    PlayerData::Level = saved_level_;
    ApplicationManager::IsGameReady = false;
    CloudServiceManager::IsCloudReady = false;
    ServiceManager::Is_Init_Share = false;
  }

  CloudServiceManager& MakeCloud(engine::platform::RemoteFetchResult fetch = {false, {}, "offline"}) {
    engine::GameObject& go = engine::GameObject::Create("CloudServiceManager");
    // The object stays inactive until release_page is set, so the manager does not start without
    // it.
    go.SetActive(false);
    auto c = std::make_unique<engine::platform::MemoryCloud>();
    auto r = std::make_unique<engine::platform::FixedRemoteSettings>(std::move(fetch));
    // The pointers are taken before the moves, which leave c and r null.
    cloud_ = c.get();
    remote_ = r.get();
    CloudServiceManager& m = go.AddComponent<CloudServiceManager>(std::move(c), std::move(r));
    m.release_page = "https://example.invalid/release";
    go.SetActive(true);
    return m;
  }
  ServiceManager& MakeServices() {
    engine::GameObject& go = engine::GameObject::Create("ServiceManager");
    auto s = std::make_unique<engine::platform::MemorySocial>();
    auto g = std::make_unique<engine::platform::MemoryGameServices>();
    social_ = s.get();
    games_ = g.get();
    go.SetActive(false);
    ServiceManager& m = go.AddComponent<ServiceManager>(std::move(s), std::move(g));
    m.link_share = "market://details?id=test";
    go.SetActive(true);
    return m;
  }
  AnalyticsManager& MakeAnalytics() {
    return engine::GameObject::Create("AnalyticsManager").AddComponent<AnalyticsManager>();
  }

  static void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine::Engine::StepFrame(0.1f);
  }

  std::optional<engine::PreferenceStore> store_;
  engine::platform::MemoryCloud* cloud_ = nullptr;
  engine::platform::FixedRemoteSettings* remote_ = nullptr;
  engine::platform::MemorySocial* social_ = nullptr;
  engine::platform::MemoryGameServices* games_ = nullptr;
  int saved_time_to_push_ = 0;
  int saved_level_ = 1;
};

}  // namespace testsupport
