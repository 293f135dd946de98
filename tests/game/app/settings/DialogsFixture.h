#pragma once
// The settings panel and the language dialog as the game builds them, on top of the shell
// (dialog slot, bus, save), with the real language tables, a silent sound manager, and taps that
// go through the interface's event system at the buttons' published places.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/render/RenderContext.h"
#include "engine/runtime/Engine.h"
#include "tests/game/app/shell/ShellFixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/ui/ButtonRegistry.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FontLibrary.h"
#include "game/app/language/ApplicationLanguage.h"
#include "game/app/settings/SettingManager.h"
#include "game/app/settings/SettingsScene.h"
#include "game/app/sound/SoundManager.h"
#include "game/app/settings/UILanguageManager.h"
#include "game/app/settings/UISettingManager.h"

namespace testsupport {

class DialogsFixture : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    engine::AudioSystem::Init(engine::AudioMode::Silent);
    engine::Input::Reset();
    engine::ui::EventSystem::Instance().Reset();
    BuildWorld();
  }
  void TearDown() override {
    ShellFixture::TearDown();
    engine::ui::EventSystem::Instance().Reset();
    engine::Input::Reset();
    engine::AudioSystem::Shutdown();
    engine::ui::FontLibrary::Instance().SetLanguage("en");
  }

  // What the start-up and game scenes hold of the language, the sound and the two dialogs.
  void BuildWorld() {
    sound = &engine::GameObject::Create("sound").AddComponent<SoundManager>();
    language = &engine::GameObject::Create("language").AddComponent<ApplicationLanguage>();
    BuildSettings(engine::SceneManager::Instance().activeScene());
    settings = SettingManager::Instance();
    panel = settings ? settings->_UiSettingManager.Get() : nullptr;
    dialog = UILanguageManager::Instance();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(dialog, nullptr);
  }

  // A press and release at the published button's centre, one frame each.
  void Tap(std::string_view name) {
    const engine::ui::ButtonTarget t = engine::ui::FindButton(name);
    ASSERT_TRUE(t.found) << name;
    ASSERT_TRUE(t.visible) << name << " is not on screen";
    Pointer(true, t.center);
    Pointer(false, t.center);
  }
  bool Tappable(std::string_view name) {
    const engine::ui::ButtonTarget t = engine::ui::FindButton(name);
    return t.found && t.visible && t.interactable && t.reachable;
  }
  // One frame of 0.02 s with the pointer injected where the engine injects it, at the canvas's
  // real size (the frame hands the pointer to the interface at that size).
  void Pointer(bool down, engine::Vec2 reference) {
    engine::Engine::StepFrame(0.02f, [&] {
      const engine::Vec2 p = engine::ui::ComputeCanvasMetrics(engine::RenderContext::PixelSize()).ReferenceToWindow(reference);
      if (down)
        engine::Input::InjectPointerDown(p);
      else
        engine::Input::InjectPointerUp(p);
    });
  }

  // A text of a shipped language table, read straight from its file.
  static std::string TableText(const std::string& code, const std::string& key) {
    std::ifstream in(std::string(TIDEPOOL_ASSET_DIR) + "/lang/" + code + ".json");
    const nlohmann::json j = nlohmann::json::parse(in);
    return j.at("texts").at(key).get<std::string>();
  }

  SoundManager* sound = nullptr;
  ApplicationLanguage* language = nullptr;
  SettingManager* settings = nullptr;
  UISettingManager* panel = nullptr;
  UILanguageManager* dialog = nullptr;
};

}  // namespace testsupport
