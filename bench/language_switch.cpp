// What a tap on a flag costs: switching the language (every text re-read, the new face loaded,
// RefreshLanguage posted) and drawing the next frame of the open language dialog, whose texts
// all re-render, against drawing a frame of the same dialog with nothing changed. Alternates
// English and Chinese, so every switch changes the font file too. Reports `x_baseline`, the
// switch frame over the unchanged frame, both measured in this run.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>

#include "engine/core/AssetPath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/TextCache.h"
#include "engine/ui/UiTree.h"
#include "game/app/language/ApplicationLanguage.h"
#include "game/app/settings/SettingsScene.h"
#include "game/app/settings/UILanguageManager.h"
#include "game/core/EventDispatchers.h"
#include "game/core/PlayerData.h"
#include "game/core/Prefs.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace ui = engine::ui;

struct Software {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ~Software() {
    ui::TextCache::Instance().Clear();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
};

// The language dialog open over an empty scene, with the real tables and an in-memory save.
struct World {
  std::optional<engine::PreferenceStore> store;
  ApplicationLanguage* language = nullptr;
  World() {
    auto opened = engine::PreferenceStore::OpenInMemory();
    store.emplace(std::move(*opened.store));
    Prefs::Use(&*store);
    PlayerData::Load();
    engine::GameObject::Create("bus").AddComponent<ActionEventDispatcher>();
    language = &engine::GameObject::Create("language").AddComponent<ApplicationLanguage>();
    BuildSettings(engine::SceneManager::Instance().activeScene());
    UILanguageManager::Instance()->EnableHud();
  }
  ~World() {
    engine::SceneManager::Instance().UnloadAll();
    Prefs::Use(nullptr);
  }
};

double Seconds(Clock::time_point start, benchmark::State& state) {
  return std::chrono::duration<double>(Clock::now() - start).count() / static_cast<double>(state.iterations());
}

double unchanged_frame = 0;

void BM_DialogFrame(benchmark::State& state) {
  const bool switching = state.range(0) != 0;
  Software sw;
  World world;
  const ui::CanvasMetrics metrics = ui::ComputeCanvasMetrics({540, 960});
  ui::UiQuads quads;
  ui::DrawCanvases(metrics, sw.renderer, quads);  // the first frame renders every text
  bool chinese = false;
  const auto start = Clock::now();
  for (auto _ : state) {
    if (switching) {
      chinese = !chinese;
      world.language->ChangeLanguage(chinese ? "zh-CHS" : "en");
    }
    quads.clear();
    ui::DrawCanvases(metrics, sw.renderer, quads);
    benchmark::DoNotOptimize(quads.data());
  }
  const double frame = Seconds(start, state);
  if (!switching) unchanged_frame = frame;
  if (switching && unchanged_frame > 0) state.counters["x_baseline"] = frame / unchanged_frame;
  state.counters["ms"] = frame * 1000;
}
// 0: a frame of the open dialog with nothing changed (the baseline); 1: a language switch and
// the frame after it.
BENCHMARK(BM_DialogFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetQuiet(true);
  engine::AssetPath::AddRoot(TIDEPOOL_ASSET_DIR);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  ui::TextCache::Instance().Clear();
  ui::FontLibrary::CloseAllFaces();
  return 0;
}
