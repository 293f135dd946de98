// Sprite drawing through the engine against a bare SDL program in the same run, and the time to
// the first presented frame. Drawing baseline: the same picture as a plain SDL texture, the same N
// quads at the same pixel size, one SDL_RenderGeometry call per frame. First-frame baseline:
// video init, window, renderer, one texture, one SDL_RenderCopy, present. Both draw into the same headless
// window, once with the software renderer (what headless runs use) and once accelerated.
// Run: SDL_VIDEODRIVER=offscreen ./bench_render_sprites
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlPtr.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "engine/render/Window.h"

#include "bench/support/AllocationCounter.h"

namespace {

using namespace engine;
using Mode = WindowOptions::Renderer;

constexpr int kWidth = 540, kHeight = 960;  // canvas scale 0.5
constexpr int kPicture = 48;                // texels, drawn 1:1: 96 reference pixels
constexpr const char* kSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96" viewBox="0 0 96 96">)"
    R"(<circle cx="48" cy="48" r="42" fill="#f2994a" stroke="#5b3a29" stroke-width="6"/></svg>)";

SurfacePtr Picture() {
  SDL_RWops* rw = SDL_RWFromConstMem(kSvg, static_cast<int>(std::char_traits<char>::length(kSvg)));
  SurfacePtr s(IMG_LoadSizedSVG_RW(rw, kPicture, kPicture));
  SDL_RWclose(rw);
  return s;
}

std::vector<Vec2> Positions(int n) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> x(24, kWidth - 24), y(24, kHeight - 24);
  std::vector<Vec2> p(static_cast<std::size_t>(n));
  for (Vec2& v : p) v = {x(rng), y(rng)};
  return p;
}

// One window for the drawing benchmarks, reopened when the renderer kind changes.
struct Stage {
  Window window;
  Mode mode = Mode::Auto;
  void Use(Mode m) {
    if (window.isOpen() && mode == m) return;
    window.Close();
    Sprites::Clear();
    WindowOptions o;
    o.width = kWidth;
    o.height = kHeight;
    o.headless = true;
    o.renderer = m;
    std::string error;
    if (!window.Open(o, error)) {
      std::fprintf(stderr, "cannot open the window: %s\n", error.c_str());
      std::exit(1);
    }
    mode = m;
  }
  // Waits for the frame to be finished, the same way for both sides.
  void Sync() {
    Uint32 pixel;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(window.renderer(), &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
  }
};
Stage& GetStage() {
  static Stage stage;
  return stage;
}

// The bare SDL side: its own texture of the same picture, vertices rebuilt every frame.
struct BareScene {
  TexturePtr texture;
  std::vector<Vec2> positions;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  BareScene(SDL_Renderer* r, int n) : positions(Positions(n)), vertices(static_cast<std::size_t>(n) * 4) {
    SurfacePtr pic = Picture();
    texture.reset(SDL_CreateTextureFromSurface(r, pic.get()));
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    for (int q = 0; q < n; ++q)
      for (int i : {0, 1, 3, 1, 2, 3}) indices.push_back(q * 4 + i);  // the order SDL's software renderer blits
  }
  void Frame(SDL_Renderer* r) {
    SDL_SetRenderDrawColor(r, 255, 246, 229, 255);
    SDL_RenderClear(r);
    const float h = kPicture / 2.0f;
    for (std::size_t q = 0; q < positions.size(); ++q) {
      const Vec2 c = positions[q];
      SDL_Vertex* o = &vertices[q * 4];
      o[0] = {{c.x - h, c.y + h}, {255, 255, 255, 255}, {0, 1}};
      o[1] = {{c.x + h, c.y + h}, {255, 255, 255, 255}, {1, 1}};
      o[2] = {{c.x + h, c.y - h}, {255, 255, 255, 255}, {1, 0}};
      o[3] = {{c.x - h, c.y - h}, {255, 255, 255, 255}, {0, 0}};
    }
    SDL_RenderGeometry(r, texture.get(), vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
    SDL_RenderPresent(r);
  }
};

// The engine side: N sprite renderers on one atlas page, random sorting orders.
struct EngineScene {
  std::unique_ptr<Scene> scene = std::make_unique<Scene>("bench");
  Camera* camera;
  explicit EngineScene(int n) {
    SurfacePtr pic = Picture();
    const Sprite* sprite = Sprites::FromSurface("bench-disc", pic.get(), {2.0f * kPicture, 2.0f * kPicture});
    camera = &scene->CreateObject("camera").AddComponent<Camera>();
    std::mt19937 rng(9);
    for (const Vec2& p : Positions(n)) {
      SpriteRenderer& s = scene->CreateObject("s").AddComponent<SpriteRenderer>();
      s.sprite = sprite;
      s.sortingOrder = static_cast<int>(rng() % 8);  // the sort has work to do; still one batch
      s.transform().SetPosition(camera->ScreenToWorld(p));
    }
  }
  void Frame() {
    Renderer& renderer = Renderer::Instance();
    renderer.BeginFrame();
    renderer.Render(camera);
    renderer.Present();
  }
};

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// Bare and engine frames alternate inside one loop, so that a busy machine slows both alike;
// the medians of their frame times give the ratio.
void BM_Draw(benchmark::State& state, Mode mode) {
  Stage& stage = GetStage();
  stage.Use(mode);
  SDL_Renderer* r = stage.window.renderer();
  const int n = static_cast<int>(state.range(0));
  BareScene bare(r, n);
  EngineScene engine(n);
  for (int i = 0; i < 3; ++i) {  // buffers reach their steady size
    bare.Frame(r);
    engine.Frame();
    stage.Sync();
  }
  std::vector<double> bare_ms, engine_ms;
  bare_ms.reserve(100000);
  engine_ms.reserve(100000);
  long long engine_allocations = 0;
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    bare.Frame(r);
    stage.Sync();
    const auto t1 = Clock::now();
    const long long a0 = g_allocations.load();
    engine.Frame();
    engine_allocations += g_allocations.load() - a0;
    stage.Sync();
    const auto t2 = Clock::now();
    bare_ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    engine_ms.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
  }
  const double b = Median(bare_ms), e = Median(engine_ms);
  state.counters["bare_ms"] = b;
  state.counters["engine_ms"] = e;
  state.counters["ratio"] = b > 0 ? e / b : 0;
  state.counters["allocs/frame"] = static_cast<double>(engine_allocations) / static_cast<double>(std::max<std::size_t>(1, engine_ms.size()));
  state.counters["draw_calls"] = static_cast<double>(Renderer::Instance().stats().drawCalls);
}

// Start to first presented frame, each from a stopped video system.
void BM_FirstFrameBare(benchmark::State& state, Mode mode) {
  GetStage().window.Close();
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    SDL_Window* w = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (mode == Mode::Software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* r = SDL_CreateRenderer(w, -1, mode == Mode::Software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED);
    SurfacePtr pic = Picture();
    SDL_Texture* tex = SDL_CreateTextureFromSurface(r, pic.get());
    SDL_SetRenderDrawColor(r, 255, 246, 229, 255);
    SDL_RenderClear(r);
    const SDL_Rect dst{100, 100, kPicture, kPicture};
    SDL_RenderCopy(r, tex, nullptr, &dst);
    SDL_RenderPresent(r);
    const auto t1 = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    SDL_DestroyTexture(tex);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
}

void BM_FirstFrameEngine(benchmark::State& state, Mode mode) {
  GetStage().window.Close();
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    Window window;
    WindowOptions o;
    o.width = kWidth;
    o.height = kHeight;
    o.headless = true;
    o.renderer = mode;
    std::string error;
    if (!window.Open(o, error)) {
      state.SkipWithError(error.c_str());
      break;
    }
    auto scene = std::make_unique<Scene>("first");
    Camera& cam = scene->CreateObject("camera").AddComponent<Camera>();
    SurfacePtr pic = Picture();
    SpriteRenderer& s = scene->CreateObject("s").AddComponent<SpriteRenderer>();
    s.sprite = Sprites::FromSurface("bench-first", pic.get());
    Renderer& renderer = Renderer::Instance();
    renderer.BeginFrame();
    renderer.Render(&cam);
    renderer.Present();
    const auto t1 = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    scene.reset();
    Sprites::Clear();
    window.Close();
  }
}

void Register() {
  for (Mode mode : {Mode::Software, Mode::Accelerated}) {
    const std::string m = mode == Mode::Software ? "software" : "accelerated";
    for (int n : {500, 2000}) {
      benchmark::RegisterBenchmark(("draw/" + m).c_str(), BM_Draw, mode)->Arg(n)->Unit(benchmark::kMillisecond)->MinTime(2.0);
    }
    benchmark::RegisterBenchmark(("first_frame/" + m + "/bare").c_str(), BM_FirstFrameBare, mode)
        ->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("first_frame/" + m + "/engine").c_str(), BM_FirstFrameEngine, mode)
        ->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
  }
}

// Prints the usual table, then engine / bare for every pair measured.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
      const auto bare = r.counters.find("bare_ms"), engine = r.counters.find("engine_ms");
      if (bare != r.counters.end() && engine != r.counters.end()) {
        times_[r.benchmark_name() + "/bare"] = bare->second.value;
        times_[r.benchmark_name() + "/engine"] = engine->second.value;
      } else {
        times_[r.benchmark_name()] = r.GetAdjustedRealTime();
      }
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n%-58s %10s %10s %7s\n", "engine vs bare SDL (median frame)", "bare ms", "engine ms", "ratio");
    for (const auto& [name, bare] : times_) {
      const auto at = name.find("/bare");
      if (at == std::string::npos) continue;
      std::string engine = name;
      engine.replace(at, 5, "/engine");
      const auto it = times_.find(engine);
      if (it == times_.end()) continue;
      std::string label = name;
      label.erase(at, 5);
      std::printf("%-58s %10.3f %10.3f %7.3f\n", label.c_str(), bare, it->second, it->second / bare);
    }
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
  Log::SetQuiet(true);
  Register();
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  GetStage().window.Close();
  Sprites::Clear();
  benchmark::Shutdown();
  return 0;
}
