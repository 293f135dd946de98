// The whole game scene drawn, as a player sees it: started as the game starts (the first scene,
// the loading screen, the game scene it loads), with the HUD, the backgrounds, the track and the
// board, into a headless 1080x1920 window. The busiest board: a full 4 x 5 board at player level
// 28 with fifteen cats out on the track under speed-up, against the same full board with nobody
// on the track and no speed-up (its resting frame), in the same run. Each frame is logic plus
// drawing (the interface, collecting, sorting, rasterising, presenting), timed on its own: p50 and
// p99, software and accelerated. Goal: p99 under 16.7 ms on the software renderer.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/AssetPath.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprites.h"
#include "engine/render/Window.h"
#include "engine/routine/Scheduler.h"
#include "engine/runtime/Engine.h"
#include "engine/skeleton/SkeletonDraw.h"
#include "engine/skeleton/SkeletonLibrary.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiFrame.h"
#include "game/app/shell/LoadingManager.h"
#include "game/app/startup/StartUp.h"
#include "game/content/Content.h"
#include "game/core/PlayerData.h"
#include "game/core/Prefs.h"
#include "game/track/GameMovingManager.h"

namespace {

using namespace engine;

constexpr float kDt = 1.0f / 60;
constexpr int kFrames = 600;
constexpr int kWarmUp = 600;          // 10 s: the runners are spread round the track and paying laps
constexpr int kLongestLoad = 60 * 30;  // frames the loading screen may take before the run gives up

void WholeFrame() {
  Engine::StepFrame(kDt, {}, [] {
    ui::Draw();
    Renderer::Instance().Render(Camera::main());
    Renderer::Instance().Present();
  });
}

struct WholeGame {
  std::optional<PreferenceStore> store;
  bool ready = false;

  explicit WholeGame(bool busy) {
    Log::SetQuiet(true);
    AssetPath::ClearRoots();
    AssetPath::AddRoot(TIDEPOOL_ASSET_DIR);
    AssetPath::AddRoot(TIDEPOOL_GENERATED_DIR);
    store.emplace(std::move(*PreferenceStore::OpenInMemory().store));
    Prefs::Use(&*store);
    Content::Set(LoadGameContent(AssetPath::Resolve("content")));
    PlayerData::Load();
    PlayerData::Level = 28;
    PlayerData::SaveLevel();
    PlayerData::SaveTutorial(TutorialEnums::TutorialId::HowToPlayGame, true);
    PlayerData::TotalTimeSpeedUp = busy ? 100000 : 0;
    PlayerData::SaveTotalTimeSpeedUp();
    int n = 0;
    for (int x = 0; x < 4; ++x)
      for (int y = 0; y < 5; ++y, ++n) {
        PlayerData::SaveItemStatic(1 + n, x, y);
        if (busy && n < 15) PlayerData::SaveItemMoving(1 + n, x, y);
      }
    Random::Seed(1);
    Time::Reset();
    SetSkeletonRenderHooks({[](std::string_view image, Vec2 size) { return Sprites::GetSized(image, size); }, &DrawList::Add});
    AudioSystem::Init(AudioMode::Silent);
    std::string error;
    if (!BootGame(LaunchOptions{}, SaveNotice{}, error)) return;
    // Through the loading screen, as a start goes.
    for (int i = 0; i < kLongestLoad && !ready; ++i) {
      WholeFrame();
      const LoadingManager* loading = LoadingManager::Instance();
      ready = SceneManager::Instance().activeScene().name() == "Scene-Dev" && loading && !loading->IsLoading();
    }
  }
  ~WholeGame() {
    Input::Reset();
    SceneManager::Instance().UnloadAll();
    TweenManager::Instance().Clear();
    Scheduler::Instance().Clear();
    SkeletonLibrary::Clear();
    Sprites::Clear();
    ui::Shutdown();
    AudioSystem::Shutdown();
    Prefs::Use(nullptr);
    Content::Set(GameContent{});
  }
};

std::map<std::string, std::pair<double, double>> g_rest;  // renderer -> p50, p99 of the resting scene
std::map<std::string, std::pair<double, double>> g_busy;  // the same of the busy scene

void Measure(benchmark::State& state, bool busy, WindowOptions::Renderer kind, bool layer = true) {
  std::string mode = kind == WindowOptions::Renderer::Software ? "software" : "accelerated";
  if (!layer) mode += ", every layer drawn every frame";
  Renderer::Instance().SetStaticLayer(layer);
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
    WholeGame game(busy);
    if (!game.ready) {
      state.SkipWithError("the game scene did not come up");
      return;
    }
    for (int i = 0; i < kWarmUp; ++i) WholeFrame();
    std::vector<double> ms;
    ms.reserve(kFrames);
    const std::uint64_t redraws_before = Renderer::Instance().staticLayer().redraws();
    std::size_t held = 0, quads = 0;
    for (auto _ : state) {
      for (int i = 0; i < kFrames; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        WholeFrame();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        const Renderer::Stats& st = Renderer::Instance().stats();
        held += st.layerQuads;
        quads += st.worldQuads + st.screenQuads;
      }
    }
    state.counters["runners"] = GameMovingManager::Instance() ? GameMovingManager::Instance()->Count() : 0;
    std::sort(ms.begin(), ms.end());
    const double p50 = ms[ms.size() / 2], p99 = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    state.counters["layer_redraws"] = static_cast<double>(Renderer::Instance().staticLayer().redraws() - redraws_before);
    state.counters["held_quads"] = static_cast<double>(held) / kFrames;
    state.counters["quads"] = static_cast<double>(quads) / kFrames;
    state.counters["p50_ms"] = p50;
    state.counters["p99_ms"] = p99;
    state.counters["over_16_7ms"] = static_cast<double>(std::count_if(ms.begin(), ms.end(), [](double v) { return v > 16.7; })) /
                                    static_cast<double>(ms.size());
    std::printf("\nwhole scene, %s board, %s renderer (%s): p50 %.2f ms, p99 %.2f ms\n", busy ? "busy" : "resting", mode.c_str(),
                window.rendererName().c_str(), p50, p99);
    if (busy) g_busy[mode] = {p50, p99};
    if (!layer) {
      if (const auto with = g_busy.find("software"); with != g_busy.end()) {
        state.counters["layer_p50_vs_none"] = with->second.first / p50;
        state.counters["layer_p99_vs_none"] = with->second.second / p99;
      }
    } else if (!busy) {
      g_rest[mode] = {p50, p99};
    } else if (const auto rest = g_rest.find(mode); rest != g_rest.end()) {
      state.counters["p50_vs_rest"] = p50 / rest->second.first;
      state.counters["p99_vs_rest"] = p99 / rest->second.second;
      state.counters["rest_p50_ms"] = rest->second.first;
      state.counters["rest_p99_ms"] = rest->second.second;
    }
  }
  window.Close();
  Renderer::Instance().SetStaticLayer(true);
}

void BM_SceneAtRestSoftware(benchmark::State& state) { Measure(state, false, WindowOptions::Renderer::Software); }
void BM_SceneBusySoftware(benchmark::State& state) { Measure(state, true, WindowOptions::Renderer::Software); }
// The same busy board without the static layer: what holding the unchanging layers in a texture saves.
void BM_SceneBusySoftwareNoLayer(benchmark::State& state) { Measure(state, true, WindowOptions::Renderer::Software, false); }
void BM_SceneAtRestAccelerated(benchmark::State& state) { Measure(state, false, WindowOptions::Renderer::Accelerated); }
void BM_SceneBusyAccelerated(benchmark::State& state) { Measure(state, true, WindowOptions::Renderer::Accelerated); }
BENCHMARK(BM_SceneAtRestSoftware)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneBusySoftware)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneBusySoftwareNoLayer)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneAtRestAccelerated)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneBusyAccelerated)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
