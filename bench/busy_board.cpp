// A busy board: the real board full (4 x 5 cats, player level 28) with fifteen of its cats out on
// the track under speed-up, restored from the save as at a start, their laps paying with every
// effect (end line shake, coin pile, gold burst, rising texts, the coin save), and the five
// resting cats paying idle ticks, for 10,000 headless frames at a fixed 1/60 s.
//
// Reported: us_per_frame of game logic (scene updates, routines, tweens, late updates, deferred
// destruction; no drawing), allocs_per_frame after a warm-up (goal: none), the laps paid, and
// the frame set against the same full board with nobody on the track, measured in the same run.
//
// Drawn: the whole frame, logic and drawing (collecting, sorting, rasterising, presenting) into a
// headless 1080x1920 window, software and accelerated, each frame timed on its own: p50 and p99
// of the busy board against the same board at rest (its static frame). Goal: p99 under 16.7 ms
// on the software renderer. The board and the track with their effects; the HUD is not built.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <chrono>
#include <cstdlib>
#include <new>
#include <algorithm>
#include <map>
#include <optional>
#include <string>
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
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/routine/Scheduler.h"
#include "engine/tween/TweenManager.h"
#include "game/board/BoardScene.h"
#include "game/content/Content.h"
#include "game/content/GameConfig.h"
#include "game/core/ActionManagerExtension.h"
#include "game/core/PlayerData.h"
#include "game/core/Prefs.h"
#include "game/track/BuildTrack.h"
#include "game/track/GameMovingManager.h"

#include "bench/support/AllocationCounter.h"

namespace {

using namespace engine;

constexpr float kDt = 1.0f / 60;
constexpr int kFrames = 10000;
constexpr int kWarmUpFrames = 3600;  // 60 s: every runner has paid laps, every pool and record has grown
double g_restUs = 0;
int g_laps = 0;

void Frame() {
  Engine::StepFrame(kDt);
}

struct Game {
  std::optional<PreferenceStore> store;

  explicit Game(bool busy) {
    Log::SetQuiet(true);
    AssetPath::ClearRoots();
    AssetPath::AddRoot(TIDEPOOL_ASSET_DIR);
    store.emplace(std::move(*PreferenceStore::OpenInMemory().store));
    Prefs::Use(&*store);
    Content::Set(LoadGameContent(AssetPath::Resolve("content")));
    PlayerData::Load();
    PlayerData::Level = 28;  // the whole board and fifteen bases
    PlayerData::SaveTutorial(TutorialEnums::TutorialId::HowToPlayGame, true);
    PlayerData::TotalTimeSpeedUp = busy ? 480 : 0;
    GameConfig::_MaxLevelItem = Content::Get().items.GetMaxLevel();
    Random::Seed(1);
    Time::Reset();
    int n = 0;
    for (int x = 0; x < 4; ++x)
      for (int y = 0; y < 5; ++y, ++n) {
        PlayerData::SaveItemStatic(1 + n, x, y);
        if (busy && n < 15) PlayerData::SaveItemMoving(1 + n, x, y);
      }
    Scene& scene = SceneManager::Instance().activeScene();
    scene.CreateObject("Camera").AddComponent<Camera>();
    BuildTrack(scene);
    BuildBoard(scene, LoadBoardArt(AssetPath::Resolve("content") / "layout.json"), Content::Get());
    Frame();
    if (!busy) return;
    GameMovingManager* moving = GameMovingManager::Instance();
    moving->onLap = [inner = moving->onLap](const ItemNodeData& d) {
      ++g_laps;
      inner(d);
    };
  }
  ~Game() {
    Input::Reset();
    SceneManager::Instance().UnloadAll();
    TweenManager::Instance().Clear();
    Scheduler::Instance().Clear();
    Prefs::Use(nullptr);
    Content::Set(GameContent{});
  }
};

void Measure(benchmark::State& state, bool busy) {
  Game game(busy);
  for (int i = 0; i < kWarmUpFrames; ++i) Frame();
  state.counters["runners"] = GameMovingManager::Instance()->Count();
  g_laps = 0;
  long long allocations = 0;
  double seconds = 0;
  for (auto _ : state) {
    const long long a0 = g_allocations.load(std::memory_order_relaxed);
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i) Frame();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    allocations += g_allocations.load(std::memory_order_relaxed) - a0;
  }
  const double frames = static_cast<double>(kFrames) * static_cast<double>(state.iterations());
  const double us = seconds * 1e6 / frames;
  state.counters["us_per_frame"] = us;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
  if (busy) {
    state.counters["laps"] = g_laps;
    state.counters["vs_board_at_rest"] = g_restUs > 0 ? us / g_restUs : 0;
  } else {
    g_restUs = us;
  }
}

void BM_BoardAtRest(benchmark::State& state) { Measure(state, false); }
void BM_BusyBoard(benchmark::State& state) { Measure(state, true); }
BENCHMARK(BM_BoardAtRest)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BusyBoard)->Iterations(1)->Unit(benchmark::kMillisecond);

constexpr int kDrawnFrames = 600;
constexpr int kDrawnWarmUp = 120;  // every picture rasterised and packed before timing
std::map<std::string, std::pair<double, double>> g_restDrawn;  // renderer -> p50, p99 of the board at rest

void DrawnFrame() {
  Engine::StepFrame(kDt, {}, [] {
    Renderer::Instance().Render(Camera::main());
    Renderer::Instance().Present();
  });
}

void MeasureDrawn(benchmark::State& state, bool busy, WindowOptions::Renderer kind) {
  const std::string mode = kind == WindowOptions::Renderer::Software ? "software" : "accelerated";
  Window window;
  WindowOptions o;
  o.width = 1080;
  o.height = 1920;
  o.headless = true;
  o.renderer = kind;
  std::string error;
  if (!window.Open(o, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  {
    Game game(busy);
    for (int i = 0; i < kWarmUpFrames; ++i) Frame();
    for (int i = 0; i < kDrawnWarmUp; ++i) DrawnFrame();
    std::vector<double> ms;
    ms.reserve(kDrawnFrames);
    for (auto _ : state) {
      for (int i = 0; i < kDrawnFrames; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        DrawnFrame();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
      }
    }
    std::sort(ms.begin(), ms.end());
    const double p50 = ms[ms.size() / 2], p99 = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    state.counters["p50_ms"] = p50;
    state.counters["p99_ms"] = p99;
    state.counters["over_16_7ms"] = static_cast<double>(std::count_if(ms.begin(), ms.end(), [](double v) { return v > 16.7; })) /
                                    static_cast<double>(ms.size());
    std::printf("\n%s board, %s renderer (%s): p50 %.2f ms, p99 %.2f ms\n", busy ? "busy" : "resting", mode.c_str(),
                window.rendererName().c_str(), p50, p99);
    if (!busy) {
      g_restDrawn[mode] = {p50, p99};
    } else if (const auto rest = g_restDrawn.find(mode); rest != g_restDrawn.end()) {
      state.counters["p50_vs_rest"] = p50 / rest->second.first;
      state.counters["p99_vs_rest"] = p99 / rest->second.second;
      state.counters["rest_p50_ms"] = rest->second.first;
      state.counters["rest_p99_ms"] = rest->second.second;
    }
  }
  window.Close();
}

void BM_DrawnAtRestSoftware(benchmark::State& state) { MeasureDrawn(state, false, WindowOptions::Renderer::Software); }
void BM_DrawnBusySoftware(benchmark::State& state) { MeasureDrawn(state, true, WindowOptions::Renderer::Software); }
void BM_DrawnAtRestAccelerated(benchmark::State& state) { MeasureDrawn(state, false, WindowOptions::Renderer::Accelerated); }
void BM_DrawnBusyAccelerated(benchmark::State& state) { MeasureDrawn(state, true, WindowOptions::Renderer::Accelerated); }
BENCHMARK(BM_DrawnAtRestSoftware)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawnBusySoftware)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawnAtRestAccelerated)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawnBusyAccelerated)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
