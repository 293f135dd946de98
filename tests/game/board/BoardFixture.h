#pragma once
// A live board in a test scene: the real content (tables that a test may change before the
// board starts), the real art, a camera of known size (no window: the drawable is the 1080 x 1920
// reference canvas, so world (0, 0) is pixel (540, 960) at 100 pixels a unit), a save in memory,
// and the engine's frame driven by hand with injected pointer input.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/core/AssetPath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Scheduler.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiFrame.h"
#include "game/app/pools/PoolManager.h"
#include "game/board/BasePlaneComponent.h"
#include "game/board/BoardArt.h"
#include "game/board/BoardScene.h"
#include "game/board/BoxBehaviour.h"
#include "game/board/GameManager.h"
#include "game/board/NodeGridComponent.h"
#include "game/content/Content.h"
#include "game/content/GameConfig.h"
#include "game/content/GameContent.h"
#include "game/core/EventDispatchers.h"
#include "game/core/PlayerData.h"
#include "game/core/Prefs.h"
#include "tests/game/board/BoardLinksStandIn.h"
#include "engine/testing/StateDump.h"
#include "engine/testing/Targets.h"

namespace boardtest {

inline const GameContent& RealContent() {
  static const GameContent content = LoadGameContent(std::filesystem::path(TIDEPOOL_ASSET_DIR) / "content");
  return content;
}

// A cat or box to put on the board before it starts, written to the save as a player's would be.
struct Saved {
  int x, y, level;
  int hat = -1, glasses = -1;
};

class BoardTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60;

  void SetUp() override {
    engine::Log::SetQuiet(true);
    engine::AssetPath::ClearRoots();
    engine::AssetPath::AddRoot(TIDEPOOL_ASSET_DIR);
    ResetEngine();
    engine::Random::Seed(7);
    auto opened = engine::PreferenceStore::OpenInMemory();
    ASSERT_TRUE(opened.store);
    store.emplace(std::move(*opened.store));
    Prefs::Use(&*store);
    PlayerData::Load();
    PlayerData::SaveTutorial(TutorialEnums::TutorialId::HowToPlayGame, true);
    links = BoardLinksStandIn{};
    links.Install();
    content = RealContent();
  }
  void TearDown() override {
    ResetEngine();
    links.Remove();
    Prefs::Use(nullptr);
    engine::AssetPath::ClearRoots();
  }
  static void ResetEngine() {
    engine::SceneManager::Instance().UnloadAll();
    engine::TweenManager::Instance().Clear();
    engine::Scheduler::Instance().Clear();
    engine::Input::Reset();
    engine::Time::Reset();
  }

  // Writes the cats to the save, installs the content and builds and starts the board.
  GameManager& Start(const std::vector<Saved>& saved = {}, const BoardSceneOptions& options = {}) {
    for (const Saved& s : saved) {
      PlayerData::SaveItemStatic(s.level, s.x, s.y);
      PlayerData::SaveItemHead(s.hat, s.x, s.y);
      PlayerData::SaveItemGlass(s.glasses, s.x, s.y);
    }
    Content::Set(content);
    GameConfig::_MaxLevelItem = Content::Get().items.GetMaxLevel();
    GameConfig::_MaxLevel = Content::Get().levels.GetMaxLevel();
    engine::Scene& scene = engine::SceneManager::Instance().activeScene();
    scene.CreateObject("Camera").AddComponent<engine::Camera>();
    scene.CreateObject("ActionEventDispatcher").AddComponent<ActionEventDispatcher>();
    board = &BuildBoard(scene, LoadBoardArt(std::filesystem::path(TIDEPOOL_ASSET_DIR) / "content" / "layout.json"), Content::Get(),
                        options);
    Frame();
    Run(0.3f);  // the appear pops
    return *board;
  }

  // One engine frame; `input` is injected the way the script runner does it, after the frame's
  // input step began.
  void Frame(const std::function<void()>& input = {}, float dt = kFrame) {
    engine::Engine::StepFrame(dt, input);
  }
  void Run(float seconds) {
    for (float t = 0; t < seconds - 1e-5f; t += kFrame) Frame();
  }

  static engine::Vec2 Pixel(engine::Vec3 world) { return {540 + world.x * 100, 960 - world.y * 100}; }
  engine::Vec3 CellCentre(int x, int y) const { return board->GetPositionWithIndex(x, y); }

  void Press(engine::Vec3 at) {
    Frame([at] { engine::Input::InjectPointerDown(Pixel(at)); });
  }
  void MoveTo(engine::Vec3 at) {
    Frame([at] { engine::Input::InjectPointerMove(Pixel(at)); });
  }
  void Release(engine::Vec3 at) {
    Frame([at] { engine::Input::InjectPointerUp(Pixel(at)); });
  }
  // Press on `from`, move there in a few steps, let go at `to`.
  void Drag(engine::Vec3 from, engine::Vec3 to, int steps = 6) {
    Press(from);
    for (int i = 1; i <= steps; ++i) MoveTo(engine::Vec3::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
    Release(to);
  }
  void DragCell(int fx, int fy, engine::Vec3 to) { Drag(CellCentre(fx, fy), to); }
  void Tap(engine::Vec3 at) {
    Press(at);
    Release(at);
  }

  NodeComponent* At(int x, int y) const { return board->GetNodeInGrid(x, y); }
  BasePlaneComponent* CatAt(int x, int y) const { return dynamic_cast<BasePlaneComponent*>(At(x, y)); }
  BoxBehaviour* BoxAt(int x, int y) const { return dynamic_cast<BoxBehaviour*>(At(x, y)); }
  NodeGridComponent* Tile(int x, int y) const { return board->GetGridTile(x, y); }
  int LevelAt(int x, int y) const {
    const NodeComponent* n = At(x, y);
    return n ? n->GetLevel() : -1;
  }
  static int SavedLevel(int x, int y) { return PlayerData::LoadLevelItemStatic(x, y); }
  // Sets the player level and the table row it reads, so that `cells` are in play.
  void SetCellsInPlay(int cells) {
    for (auto& row : content.levels._LevelProperties)
      if (row.Level == PlayerData::Level) row.MaxItem = cells;
  }

  GameContent content;
  BoardLinksStandIn links;  // the board's links while no track, HUD, rewards or tour is built
  GameManager* board = nullptr;
  std::optional<engine::PreferenceStore> store;
};

}  // namespace boardtest
