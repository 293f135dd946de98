#include "game/app/startup/GameScene.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/AssetPath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "engine/runtime/Engine.h"
#include "engine/testing/StateDump.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/dev/HudSwitches.h"
#include "game/app/hud/HudBuild.h"
#include "game/app/startup/HudWiring.h"
#include "game/economy/LevelUpPanel.h"
#include "game/app/settings/SettingsScene.h"
#include "game/economy/ShopScene.h"
#include "game/app/sound/SoundManager.h"
#include "game/app/sound/SoundRegister.h"
#include "game/app/shell/ShellLayout.h"
#include "game/app/sound/SoundTable.h"
#include "game/board/BoardScene.h"
#include "game/content/Content.h"
#include "game/content/ContentFile.h"
#include "game/core/PlayerData.h"
#include "game/economy/OfflinePanel.h"
#include "game/app/widgets/BoostsLayout.h"
#include "game/rewards/MoreCashPanel.h"
#include "game/rewards/SpeedUpPanel.h"
#include "game/services/AdsScene.h"
#include "game/track/BuildTrack.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
namespace ui = engine::ui;


GameObject& Picture(engine::Scene& scene, const char* name, const char* sprite, Vec3 at, int layer, int order = 0) {
  GameObject& go = scene.CreateObject(name);
  go.transform().SetLocalPosition(at);
  auto& r = go.AddComponent<engine::SpriteRenderer>();
  r.sprite = engine::Sprites::Get(sprite);
  r.sortingLayer = layer;
  r.sortingOrder = order;
  return go;
}

// Sound lives across scenes: one persistent manager, fed by a register of every clip.
void BuildSound(engine::Scene& scene) {
  if (SoundManager::Instance()) return;
  GameObject& go = scene.CreateObject("SoundManager");
  go.SetActive(false);  // the flag must be set before the manager wakes
  go.AddComponent<SoundManager>()._IsPersistent = true;
  SoundTable table = LoadSoundTable();
  go.AddComponent<SoundRegister>(std::move(table.soundItems), std::move(table.musicItems));
  go.SetActive(true);
}

// The board, from the content and the layout; the talk bubbles of its cats look like the shell's.
void BuildBoardArea(engine::Scene& scene) {
  BoardSceneOptions options;
  options.scriptKeys = !engine::Engine::Instance().options().script.empty();
  options.talk = GetShellLayout().talk;
  BuildBoard(scene, LoadBoardArt(Content::Dir() / "layout.json"), Content::Get(), options);
}

// The pictures of the first screen, rasterised side by side before the builder asks for them.
void PreloadPictures() {
  static const std::vector<std::string> kPictures = {"board/background", "track/track", "board/cell-tile", "ui/top-bar",
                                                     "ui/bottom-bar", "ui/counter-coins", "ui/box-ring-back",
                                                     "board/box-random"};
  std::string error;
  if (!engine::Sprites::Preload(kPictures, error)) throw ContentError("the first screen's pictures: " + error);
}

void BuildGameScene(engine::Scene& scene, const std::string& notice) {
  PreloadPictures();
  BuildSound(scene);
  BuildAds(scene);
  GameObject& cam = scene.CreateObject("Main Camera");
  auto& camera = cam.AddComponent<engine::Camera>();
  camera.backgroundColor = engine::Color::Hex(0xbfead2);

  Picture(scene, "Background", "board/background", {0, 0, 0}, -100);
  BuildTrack(scene);

  BuildBoardArea(scene);

  BuildHud(scene, [](GameObject& managers) {
    managers.AddComponent<HudWiring>();
    const std::vector<std::string>& extra = engine::Engine::Instance().options().extra;
    if (std::any_of(extra.begin(), extra.end(), [](const std::string& s) { return s.rfind("hud.", 0) == 0; }))
      managers.AddComponent<HudSwitches>(extra);
  });
  if (!notice.empty()) {
    GameObject& canvas_go = scene.CreateObject("NoticeCanvas");
    canvas_go.AddComponent<ui::Canvas>().sortOrder = 1;
    canvas_go.AddComponent<ui::RectTransform>().Stretch();
    ui::RectTransform& n = ui::CreateUiObject("Notice", canvas_go.transform());
    n.SetAnchor({0.5f, 1}).SetAnchoredPosition({0, -360}).SetSizeDelta({960, 120});
    n.gameObject().AddComponent<ui::Text>().SetText(notice).SetFontSize(34).SetColor(engine::Color::Hex(0x5b3a29));
  }
  BuildSettings(scene);
  BuildShop(scene);
  BuildLevelUp(scene);
  const BoostsLayout boosts = GameBoostsLayout();
  BuildSpeedUp(scene, boosts);
  BuildMoreCash(scene, boosts);
  BuildOffline(scene, boosts);
}

}  // namespace

void RegisterGameScene(const std::string& notice) {
  engine::SceneManager::Instance().Register("Scene-Dev", [notice] {
    engine::SceneDefinition d;
    d.build = [notice](engine::Scene& s) { BuildGameScene(s, notice); };
    return d;
  });
  engine::StateDump::AddFiller([](nlohmann::json& state) {
    state["player"] = {{"coins", {{"mantissa", PlayerData::Coins}, {"unit", PlayerData::CoinUnit}}},
                       {"diamonds", PlayerData::Diamonds},
                       {"level", PlayerData::Level},
                       {"exp", PlayerData::Exp},
                       {"last_level_unlocked", PlayerData::LastLevelUnlocked},
                       // Banked seconds of the timed boosts; never negative, whatever the clock does.
                       {"timers",
                        {{"speed_up", PlayerData::TotalTimeSpeedUp},
                         {"more_cash", PlayerData::TotalTimeMoreCash},
                         {"multi_reward_coins", PlayerData::TotalTimeMultiRewardCoins}}}};
  });
}
