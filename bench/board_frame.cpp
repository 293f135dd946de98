// The board's frame: a full 4 x 5 board of cats (every one with a hat and glasses) run through
// the real frame step, at rest and while a cat is carried, against the same twenty figures
// animating on their own (what the board adds to its figures). Also counts heap allocations per
// frame once running, which must stay at zero.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <optional>

#include "engine/runtime/Engine.h"
#include "engine/core/AssetPath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/routine/Scheduler.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/TweenManager.h"
#include "game/app/figures/CatFigures.h"
#include "game/board/BoardScene.h"
#include "game/board/GameManager.h"
#include "game/content/Content.h"
#include "game/content/GameConfig.h"
#include "game/core/PlayerData.h"
#include "game/core/Prefs.h"

#include "bench/support/AllocationCounter.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// One engine frame; `input` runs where the engine injects script input.
template <class Input = void (*)()>
void Step(Input input = [] {}) {
  engine::Engine::StepFrame(kFrame, input);
}

struct Game {
  std::optional<engine::PreferenceStore> store;
  GameManager* board = nullptr;

  Game() {
    engine::Log::SetQuiet(true);
    engine::AssetPath::AddRoot(TIDEPOOL_ASSET_DIR);
    store.emplace(std::move(*engine::PreferenceStore::OpenInMemory().store));
    Prefs::Use(&*store);
    Content::Set(LoadGameContent(engine::AssetPath::Resolve("content")));
    PlayerData::Load();
    PlayerData::Level = 16;  // the whole board in play
    PlayerData::SaveTutorial(TutorialEnums::TutorialId::HowToPlayGame, true);
    GameConfig::_MaxLevelItem = Content::Get().items.GetMaxLevel();
    for (int x = 0; x < 4; ++x)
      for (int y = 0; y < 5; ++y) {
        PlayerData::SaveItemStatic(1 + x + 4 * y, x, y);
        PlayerData::SaveItemHead(x % 3, x, y);
        PlayerData::SaveItemGlass(y % 3, x, y);
      }
    engine::Scene& scene = engine::SceneManager::Instance().activeScene();
    scene.CreateObject("Camera").AddComponent<engine::Camera>();
    board = &BuildBoard(scene, LoadBoardArt(engine::AssetPath::Resolve("content") / "layout.json"), Content::Get());
    for (int i = 0; i < 120; ++i) Step();  // start-up, appear pops, caches at their size
  }
  ~Game() {
    engine::Input::Reset();
    engine::SceneManager::Instance().UnloadAll();
    engine::TweenManager::Instance().Clear();
    engine::Scheduler::Instance().Clear();
    Prefs::Use(nullptr);
  }
};

void Report(benchmark::State& state, long long before, long long frames) {
  state.counters["allocations_per_frame"] = static_cast<double>(g_allocations.load() - before) / static_cast<double>(frames ? frames : 1);
}

void BM_BoardAtRest(benchmark::State& state) {
  Game game;
  const long long before = g_allocations.load();
  long long frames = 0;
  for (auto _ : state) {
    Step();
    ++frames;
  }
  Report(state, before, frames);
}
BENCHMARK(BM_BoardAtRest);

// A cat carried round and round over the board: highlights on, the piece follows the finger.
void BM_BoardCarrying(benchmark::State& state) {
  Game game;
  const engine::Vec3 c = game.board->GetPositionWithIndex(1, 2);
  const auto pixel = [](engine::Vec3 w) { return engine::Vec2{540 + w.x * 100, 960 - w.y * 100}; };
  Step([&] { engine::Input::InjectPointerDown(pixel(c)); });
  long long frames = 0;
  long long before = 0;
  for (auto _ : state) {
    const float a = static_cast<float>(frames) * 0.05f;
    Step([&] { engine::Input::InjectPointerMove(pixel(c + engine::Vec3{std::cos(a), std::sin(a), 0})); });
    if (++frames == 60) before = g_allocations.load();  // the drag has started and settled
  }
  state.counters["carrying"] = game.board->_IsDrag ? 1 : 0;
  Report(state, before, frames > 60 ? frames - 60 : 1);
}
BENCHMARK(BM_BoardCarrying);

// The baseline: twenty figures of the same sets, playing idles, with nothing of the board.
void BM_FiguresAlone(benchmark::State& state) {
  engine::Log::SetQuiet(true);
  engine::AssetPath::AddRoot(TIDEPOOL_ASSET_DIR);
  engine::Scene& scene = engine::SceneManager::Instance().activeScene();
  for (int i = 0; i < 20; ++i) {
    auto& f = scene.CreateObject("cat").AddComponent<engine::SkeletonAnimation>(CatFigures::Get(i < 16 ? CatFigures::Set::I : CatFigures::Set::II));
    f.SetSkin(CatsEnums::GetKey(CatsEnums::Cat(1 + i)));
    f.SetAnimation(0, CatsEnums::AnimationKey[static_cast<std::size_t>(i)], true);
  }
  for (int i = 0; i < 120; ++i) Step();
  const long long before = g_allocations.load();
  long long frames = 0;
  for (auto _ : state) {
    Step();
    ++frames;
  }
  Report(state, before, frames);
  engine::SceneManager::Instance().UnloadAll();
}
BENCHMARK(BM_FiguresAlone);

}  // namespace

BENCHMARK_MAIN();
