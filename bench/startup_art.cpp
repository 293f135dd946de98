// Start-up at 1080 x 1920 inside one process, against a bare SDL window's first present in the
// same run. One iteration: window, content, the first scene (the loading screen and the shell's
// managers) and its first presented frame; then the game scene as the loading screen's wait makes
// it (its preload steps: the figure sets, the first screen's pictures rasterised and packed) and
// its build. Argument 0: no picture cache (every picture rasterised, a player's first start);
// 1: the pictures kept by a start before (every later start).
// Baseline: video init, a window and renderer of the same size, clear, present.
//
// Counters (milliseconds unless named otherwise):
//   bare_ms, game_ms, ratio    the two first presents and game / bare
//   open_ms, content_ms,       game_ms in steps: window and audio, content tables, building the
//   build_ms, frame_ms         the first scene, its first frame
//   scene_ms                   the game scene: preload steps and build (the loading screen's wait)
//   raster_ms                  SVG rasterisation inside game_ms (Sprites' own count, summed over
//                              the threads that rasterise the scene's pictures side by side)
//   sound_ms, figures_ms       the sound table and the two figure sets, each loaded alone again
//   sprites, texels_M          pictures loaded by the first frame and the texels rasterised
//   clips, clips_first         clips the sound table holds, and those the first screen plays
// Audio mixes on the dummy driver, so clips are decoded as on a device.
// Run: SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ./bench_startup_art
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/AssetPath.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/PictureCache.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"
#include "engine/render/Sprites.h"
#include "engine/render/Window.h"
#include "engine/skeleton/SkeletonDraw.h"
#include "engine/skeleton/SkeletonLibrary.h"
#include "engine/ui/UiFrame.h"
#include "game/app/figures/CatFigures.h"
#include "game/app/startup/GameScene.h"
#include "game/app/sound/SoundTable.h"
#include "game/app/startup/StartUp.h"
#include "game/content/Content.h"

namespace kept_pictures {
// The picture cache of the run: off, or in a folder of its own filled by one untimed start.
struct Folder {
  explicit Folder(bool on) {
    if (!on) return;
    dir = std::filesystem::temp_directory_path() / ("tidepool-bench-pictures-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    engine::PictureCache::SetDir(dir);
    warm = true;
  }
  ~Folder() {
    engine::PictureCache::SetDir({});
    std::error_code ec;
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
  }
  std::filesystem::path dir;
  bool warm = false;
};
}  // namespace kept_pictures

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWidth = 1080, kHeight = 1920;

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

void Sync(SDL_Renderer* r) {
  Uint32 pixel;
  SDL_Rect one{0, 0, 1, 1};
  SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
}

double BareFirstPresent() {
  const auto t0 = Clock::now();
  SDL_InitSubSystem(SDL_INIT_VIDEO);
  SDL_Window* w = SDL_CreateWindow("bare", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
  SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
  SDL_SetRenderDrawColor(r, 191, 234, 210, 255);
  SDL_RenderClear(r);
  SDL_RenderPresent(r);
  Sync(r);
  const double ms = Ms(t0, Clock::now());
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(w);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return ms;
}

void BM_GameSceneStartup(benchmark::State& state) {
  engine::Log::SetQuiet(true);
  engine::AssetPath::AddRoot(TIDEPOOL_ASSET_DIR);
  engine::AssetPath::AddRoot(TIDEPOOL_GENERATED_DIR);
  kept_pictures::Folder cache(state.range(0) == 1);
  double bare = 0, game = 0, raster = 0, sound = 0, figures = 0, open = 0, content = 0, boot = 0, frame = 0, scene = 0;
  std::size_t sprites = 0, texels = 0, clips = 0, clipsFirst = 0;
  int n = 0;
  for (auto _ : state) {
    bare += BareFirstPresent();

    const auto t0 = Clock::now();
    engine::Window window;
    engine::WindowOptions o;
    o.width = kWidth;
    o.height = kHeight;
    o.headless = true;
    std::string error;
    if (!window.Open(o, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    // As the engine's frame loop installs them.
    engine::SetSkeletonRenderHooks({[](std::string_view image, engine::Vec2 size) { return engine::Sprites::GetSized(image, size); }, &engine::DrawList::Add});
    engine::AudioSystem::Init(engine::AudioMode::Mixing);
    const auto tContent = Clock::now();
    Content::Set(LoadGameContent(engine::AssetPath::Resolve("content")));
    const auto tBoot = Clock::now();
    if (!BootGame(engine::LaunchOptions{}, SaveNotice{}, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    const auto tFrame = Clock::now();
    engine::SceneManager& scenes = engine::SceneManager::Instance();
    engine::Renderer& renderer = engine::Renderer::Instance();
    engine::Engine::StepFrame(0, {}, [&] {
      engine::ui::Draw();
      renderer.Render(engine::Camera::main());
      renderer.Present();
    });
    Sync(window.renderer());
    const auto tEnd = Clock::now();
    if (!scenes.LoadSceneImmediate("Scene-Dev")) {
      state.SkipWithError("no game scene");
      return;
    }
    scene += Ms(tEnd, Clock::now());
    game += Ms(t0, tEnd);
    open += Ms(t0, tContent);
    content += Ms(tContent, tBoot);
    boot += Ms(tBoot, tFrame);
    frame += Ms(tFrame, tEnd);

    const engine::Sprites::Stats s = engine::Sprites::stats();
    raster += s.rasteriseSeconds * 1000;
    sprites = s.sprites;
    texels = s.rasterisedTexels;
    std::vector<engine::VoiceInfo> voices;
    engine::AudioSystem::Voices(voices);
    clipsFirst = voices.size();

    // The two loads the scene made, each again on its own.
    const auto t1 = Clock::now();
    SoundTable table = LoadSoundTable();
    const auto t2 = Clock::now();
    clips = table.soundItems.size() + table.musicItems.size();
    engine::SkeletonLibrary::Clear();
    CatFigures::Get(CatFigures::Set::I);
    CatFigures::Get(CatFigures::Set::II);
    const auto t3 = Clock::now();
    sound += Ms(t1, t2);
    figures += Ms(t2, t3);

    scenes.UnloadAll();
    engine::SkeletonLibrary::Clear();
    engine::Sprites::Clear();
    engine::ui::Shutdown();
    engine::AudioSystem::Shutdown();
    window.Close();
    ++n;
    if (cache.warm) {  // that start filled the cache; the figures are the starts after it
      cache.warm = false;
      bare = game = raster = sound = figures = open = content = boot = frame = scene = 0;
      n = 0;
    }
  }
  if (n == 0) return;
  state.counters["bare_ms"] = bare / n;
  state.counters["game_ms"] = game / n;
  state.counters["ratio"] = bare > 0 ? game / bare : 0;
  state.counters["raster_ms"] = raster / n;
  state.counters["open_ms"] = open / n;
  state.counters["content_ms"] = content / n;
  state.counters["build_ms"] = boot / n;
  state.counters["frame_ms"] = frame / n;
  state.counters["scene_ms"] = scene / n;
  state.counters["sound_ms"] = sound / n;
  state.counters["figures_ms"] = figures / n;
  state.counters["sprites"] = static_cast<double>(sprites);
  state.counters["texels_M"] = static_cast<double>(texels) / 1e6;
  state.counters["clips"] = static_cast<double>(clips);
  state.counters["clips_first"] = static_cast<double>(clipsFirst);
}
BENCHMARK(BM_GameSceneStartup)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
