#include "game/app/startup/GameScene.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <utility>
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
#include "game/app/figures/CatFigures.h"
#include "game/app/hud/HudBuild.h"
#include "game/app/startup/HudWiring.h"
#include "game/app/startup/SaveReloader.h"
#include "game/app/startup/ServicesWiring.h"
#include "game/app/startup/StartupNotice.h"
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
#include "game/missions/MissionScene.h"
#include "game/app/widgets/BoostsLayout.h"
#include "game/rewards/BonusPanels.h"
#include "game/app/widgets/DialogBackdrop.h"
#include "game/rewards/MoreCashPanel.h"
#include "game/rewards/SpeedUpPanel.h"
#include "game/rewards/WheelPanel.h"
#include "game/services/AdsScene.h"
#include "game/services/ServiceManager.h"
#include "game/services/ServicesScene.h"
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

// The folders the game scene's pictures come from: nearly every picture in them is on the first
// screen or in its dialogs, so they are rasterised whole while the loading screen waits.
constexpr const char* kFirstScreenFolders[] = {"board", "track", "ui", "fx", "accessories", "flags", "rewards"};
// Pictures per preload step. A step holds one frame of the loading screen (its bar stands still
// meanwhile), and only one step runs a frame, so steps are few: more frames than steps would
// outlast the screen's minimum on a slow or busy machine.
constexpr std::size_t kPicturesPerStep = 16;

std::vector<std::string> FirstScreenPictures() {
  std::vector<std::string> names;
  for (const char* folder : kFirstScreenFolders) {
    std::error_code ec;
    const std::filesystem::path dir = engine::AssetPath::Resolve(std::string("svg/") + folder);
    std::vector<std::string> in_folder;
    for (const auto& file : std::filesystem::directory_iterator(dir, ec))
      if (file.path().extension() == ".svg") in_folder.push_back(std::string(folder) + "/" + file.path().stem().string());
    std::sort(in_folder.begin(), in_folder.end());  // the same atlas layout on every start
    names.insert(names.end(), in_folder.begin(), in_folder.end());
  }
  return names;
}

// What the loading screen's wait does for the game scene: the cat figure sets parsed, then the
// first screen's pictures rasterised a few at a time (side by side on the cores), so that building
// the scene when the screen lifts finds everything ready.
std::vector<std::function<void()>> PreloadSteps() {
  std::vector<std::function<void()>> steps;
  steps.emplace_back([] {
    CatFigures::Get(CatFigures::Set::I);
    CatFigures::Get(CatFigures::Set::II);
  });
  auto pictures = std::make_shared<std::vector<std::string>>(FirstScreenPictures());
  for (std::size_t first = 0; first < pictures->size(); first += kPicturesPerStep)
    steps.emplace_back([pictures, first] {
      const std::size_t n = std::min(kPicturesPerStep, pictures->size() - first);
      std::string error;
      engine::Sprites::Preload(std::span(pictures->data() + first, n), error);  // a broken one is logged; the builder decides
    });
  return steps;
}

// `--set tour=on|off`; a scripted run leaves the tour out unless it asks for it.
MissionSceneOptions MissionOptions() {
  const engine::LaunchOptions& launch = engine::Engine::Instance().options();
  MissionSceneOptions options;
  options.tour = launch.script.empty();
  for (const std::string& s : launch.extra) {
    if (s == "tour=on") options.tour = true;
    if (s == "tour=off") options.tour = false;
  }
  return options;
}

// `firstBuild`: the scene built at start, not one rebuilt on a swapped save (whose launch
// switches already played).
void BuildGameScene(engine::Scene& scene, const SaveNotice& notice, bool firstBuild) {
  BuildSound(scene);
  BuildAds(scene);
  BuildServices(scene);
  if (ServiceManager* services = ServiceManager::Instance())
    if (!services->gameObject().GetComponent<ServicesWiring>()) services->gameObject().AddComponent<ServicesWiring>();
  GameObject& cam = scene.CreateObject("Main Camera");
  auto& camera = cam.AddComponent<engine::Camera>();
  camera.backgroundColor = engine::Color::Hex(0xbfead2);

  Picture(scene, "Background", "board/background", {0, 0, 0}, -100);
  BuildTrack(scene);

  BuildBoardArea(scene);

  BuildHud(scene, [firstBuild](GameObject& managers) {
    managers.AddComponent<HudWiring>();
    const std::vector<std::string>& extra = engine::Engine::Instance().options().extra;
    if (firstBuild && std::any_of(extra.begin(), extra.end(), [](const std::string& s) { return s.rfind("hud.", 0) == 0; }))
      managers.AddComponent<HudSwitches>(extra);
  });
  if (notice.kind != SaveNotice::Kind::None) scene.CreateObject("StartupNotice").AddComponent<StartupNotice>(notice);
  BuildSettings(scene);
  BuildShop(scene);
  BuildLevelUp(scene);
  const BoostsLayout boosts = GameBoostsLayout();
  BuildSpeedUp(scene, boosts);
  BuildMoreCash(scene, boosts);
  BuildOffline(scene, boosts);
  BuildBonusRewards(scene, boosts);
  BuildWheelLucky(scene, boosts);
  BuildMissions(scene, MissionOptions());
  scene.CreateObject("DialogBackOut").AddComponent<DialogBackOut>();
}

// The sound last asked for: a refusal is heard as well as read.
void AddSoundFiller() {
  engine::StateDump::AddFiller([](nlohmann::json& state) {
    const SoundManager* sound = SoundManager::Instance();
    state["sound"] = {{"last", sound ? std::string(AudioEnums::SoundKey[static_cast<int>(sound->LastSound())]) : "None"}};
  });
}

}  // namespace

void RegisterGameScene(const SaveNotice& notice) {
  // The launch's notice goes with the first build; a rebuild tells what its swap did.
  struct Builds {
    SaveNotice launchNotice;
    bool built = false;
    SaveReloader reloader;
  };
  auto builds = std::make_shared<Builds>();
  builds->launchNotice = notice;
  engine::SceneManager::Instance().Register("Scene-Dev", [builds] {
    engine::SceneDefinition d;
    d.preload = PreloadSteps();
    d.build = [builds](engine::Scene& s) {
      const bool first = !std::exchange(builds->built, true);
      const SaveNotice swapped = builds->reloader.ApplyPending();
      BuildGameScene(s, first ? builds->launchNotice : swapped, first);
    };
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
  AddSoundFiller();
}
