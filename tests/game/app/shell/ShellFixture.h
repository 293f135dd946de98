/*
 * Builds a small running shell for each test and takes it down again. SetUp clears the engine's
 * shared singletons, puts an in-memory store behind Prefs, loads the player from it, sets layout
 * and content, and only then creates the managers as scene objects. Tests act on those through the
 * raw pointers and move time on with Frame or Run. TearDown unloads the scene while the store is
 * still attached, because the application manager saves balances when its scene closes, and
 * detaches the store afterwards.
 */
#pragma once
// The application shell in a test: an in-memory save, the action bus, the application manager,
// the message manager with its real widgets, a recording ads manager and link opener, and frames
// that run the scenes, routines and tweens the way the engine loop does.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/AssetPath.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/routine/Scheduler.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/TweenManager.h"
#include "game/app/shell/ApplicationManager.h"
#include "game/app/shell/IAdsManager.h"
#include "game/app/shell/IDialog.h"
#include "game/app/messages/MessageManager.h"
#include "game/app/shell/ShellLayout.h"
#include "game/app/messages/UIMessageManager.h"
#include "game/app/widgets/WidgetCalls.h"
#include "game/content/Content.h"
#include "game/core/EventDispatchers.h"
#include "game/core/PlayerData.h"
#include "game/core/Prefs.h"

namespace testsupport {

// Counts what the shell asks of the ads manager.
class RecordingAds : public engine::Component, public IAdsManager {
 public:
  int banners_shown = 0, banners_hidden = 0;
  // The callbacks are dropped and no ad is ever available, so tests see the shell as it behaves
  // without ads; only the banner calls are counted.
  void RegisterEvent(Callback, Callback) override {}
  void RegisterEventVideo(Callback, Callback) override {}
  void RegisterEventFullScreen(Callback, Callback) override {}
  void ShowRewardVideo() override {}
  void ShowVideo() override {}
  void ShowFullScreen() override {}
  void ShowBanner() override { ++banners_shown; }
  void HideBanner() override { ++banners_hidden; }
  bool IsRewardVideoAvailable() override { return false; }
  bool IsVideoAvailable() override { return false; }
  bool IsFullScreenAvailable() override { return false; }
  void RefreshVideo() override {}
};

// A panel that opens and closes through the dialog slot, as every dialog of the game does.
class TestDialog : public engine::Component, public IDialog {
 public:
  bool open = false;
  int closes = 0;
  void EnableHud() override {
    // Taking the slot closes the dialog that held it. With the shop open, wheel.EnableHud() leads
    // to shop.DisableHud(), so the shop's UnSetDialog runs before the wheel is marked open.
    ApplicationManager::Instance()->SetDialog(this);
    open = true;
  }
  void DisableHud() override {
    open = false;
    ++closes;
    ApplicationManager::Instance()->UnSetDialog(this);
  }
};

class ShellFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetQuiet(true);
    Reset();
    engine::AssetPath::AddRoot(TIDEPOOL_ASSET_DIR);
    auto opened = engine::PreferenceStore::OpenInMemory();
    ASSERT_TRUE(opened.store);
    store.emplace(std::move(*opened.store));
    // Prefs gets a pointer into this fixture, so it has to be in place before PlayerData loads and
    // be withdrawn before the fixture goes.
    Prefs::Use(&*store);
    PlayerData::Load();
    engine::LocalNotifications::Install(nullptr);
    // The opener captures the fixture, which is why TearDown removes it. It returns true to report
    // the link as opened.
    engine::Engine::Instance().SetUrlOpener([this](const std::string& url) {
      opened_urls.push_back(url);
      return true;
    });
    // Read from disk once per process but set again for each test, since a test may replace the
    // content with its own.
    static const ShellLayout layout = LoadShellLayout(engine::AssetPath::Resolve("content/shell.json"));
    SetShellLayout(layout);
    static const GameContent content = LoadGameContent(engine::AssetPath::Resolve("content"));
    Content::Set(content);

    bus = &engine::GameObject::Create("bus").AddComponent<ActionEventDispatcher>();
    ads = &engine::GameObject::Create("ads").AddComponent<RecordingAds>();
    app = &engine::GameObject::Create("app").AddComponent<ApplicationManager>();
    engine::GameObject& m = engine::GameObject::Create("messages");
    // Kept inactive while it is put together, so the message manager is not switched on before its
    // widgets are attached.
    m.SetActive(false);
    messages = &m.AddComponent<MessageManager>();
    ui = &UIMessageManager::Build(m.transform(), GetShellLayout());
    messages->_UiMessageManager = ui;
    m.SetActive(true);
  }
  void TearDown() override {
    Reset();
    engine::Engine::Instance().SetUrlOpener(nullptr);
    engine::LocalNotifications::Install(nullptr);
    Prefs::Use(nullptr);
  }
  static void Reset() {
    engine::SceneManager::Instance().UnloadAll();
    engine::Engine::EndFrame();  // takes up a cover lifted by a destroyed ads manager
    engine::Scheduler::Instance().Clear();
    engine::TweenManager::Instance().Clear();
    engine::Time::Reset();
    engine::Time::SetTimeScale(1);
    // A fixed seed makes random draws repeat from run to run.
    engine::Random::Seed(7);
  }

  static void Frame(float seconds) {
    engine::Engine::StepFrame(seconds);
  }
  // Frames of 1/20 s.
  static void Run(double seconds) {
    // Stops at a tiny remainder instead of zero because repeated subtraction is not exact.
    // Run(0.1) makes two frames, and Run(0.12) makes three, as a part left over gets a whole
    // frame.
    for (; seconds > 1e-6; seconds -= 0.05) Frame(0.05f);
  }
  bool ToastShown() const { return UIMessageManager::Shown(ui->_TransformMessageHud); }
  std::string ToastText() const { return widgets::TextOf(ui->_MessageText); }
  bool RateShown() const { return UIMessageManager::Shown(ui->transform_rate_hud); }
  TestDialog& MakeDialog(const char* name) { return engine::GameObject::Create(name).AddComponent<TestDialog>(); }

  std::optional<engine::PreferenceStore> store;
  // The scene owns these objects; a pointer is dead once its object is destroyed or the scene is
  // unloaded.
  ActionEventDispatcher* bus = nullptr;
  RecordingAds* ads = nullptr;
  ApplicationManager* app = nullptr;
  MessageManager* messages = nullptr;
  UIMessageManager* ui = nullptr;
  std::vector<std::string> opened_urls;
};

}  // namespace testsupport
