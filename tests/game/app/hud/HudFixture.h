#pragma once
// The game HUD built from the real layout on top of the shell (save, bus, application manager,
// toast), with a stand-in board of a few free cells and a recording analytics manager.
#include <string>
#include <vector>

#include "engine/core/AssetPath.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/app/shell/AnalyticsManagerExtension.h"
#include "game/app/language/ApplicationLanguage.h"
#include "game/app/hud/GameActionManager.h"
#include "game/app/hud/HudBuild.h"
#include "game/app/hud/UIGameManager.h"
#include "game/app/startup/HudWiring.h"
#include "tests/game/app/hud/HudLinksStandIn.h"
#include "tests/game/app/shell/ShellFixture.h"

namespace testsupport {

class RecordingAnalytics : public engine::Component, public IButtonAnalytics, public IAnalyticsEvents {
 public:
  std::vector<std::string> buttons;
  std::vector<std::string> events;  // "event name=value"
  void RecordTouchButton(std::string_view label) override { buttons.emplace_back(label); }
  void RecordEvent(std::string_view event, std::string_view param, std::string_view value) override {
    events.push_back(std::string(event) + " " + std::string(param) + "=" + std::string(value));
  }
};

class HudFixture : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    ApplicationLanguage::Text_description_require_level = "Unlocks at level {0}";
    ApplicationLanguage::Text_description_no_more_park = "No free spot";
    ApplicationLanguage::Text_description_earning_each_sec = "{0}/sec";
    analytics = &engine::GameObject::Create("analytics").AddComponent<RecordingAnalytics>();
    static const HudLayout layout = LoadHudLayout(engine::AssetPath::Resolve("content"));
    BuildHud(engine::SceneManager::Instance().activeScene(), layout,
             [](engine::GameObject& managers) { managers.AddComponent<HudWiring>(); });
    hud = UIGameManager::Instance();
    actions = GameActionManager::Instance();
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(actions, nullptr);
    // A stand-in board of a few free cells, in place of the HUD's links to the real one.
    links.isFreeIndexGrid = [this] { return free_cells > 0; };
    links.setRandomTouchBoxReward = [this] {
      --free_cells;
      ++boxes;
    };
    links.postCompletedTutorial = [this] { ++tour_signals; };
    HudLinksLink::Install(links);
    Frame(0);  // the HUD starts
  }
  void TearDown() override {
    HudLinksLink::Remove(links);
    ShellFixture::TearDown();
  }

  static std::string TextOf(const engine::Handle<engine::ui::Text>& t) { return t ? t->text() : std::string("<none>"); }
  void Post(ActionEnums::ActionID id, const EventPayload& payload = {}) { bus->PostEvent(id, payload); }

  HudLinksStandIn links;
  RecordingAnalytics* analytics = nullptr;
  UIGameManager* hud = nullptr;
  GameActionManager* actions = nullptr;
  int free_cells = 3;
  int boxes = 0;
  int tour_signals = 0;
};

}  // namespace testsupport
