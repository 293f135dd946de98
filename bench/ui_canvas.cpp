// Cost of the interface per frame: laying out and drawing a HUD-sized canvas (and routing the
// pointer through it) against only writing the same number of quads, and the cost of a counter
// text that changes every frame against one that does not. Each benchmark reports `x_baseline`,
// its time per iteration over its baseline's, both measured in this run.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextCache.h"
#include "engine/ui/UiTree.h"

namespace {

using namespace engine;
using namespace engine::ui;
using Clock = std::chrono::steady_clock;

// Formats into a fixed buffer (no allocation, as a counter should be updated).
template <class... Args>
const char* Format(char (&buffer)[32], const char* format, Args... args) {
  std::snprintf(buffer, sizeof buffer, format, args...);
  return buffer;
}

struct Software {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ~Software() {
    TextCache::Instance().Clear();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
};

// A top bar of counters, a bottom bar of buttons with labels and badges, a radial timer and a
// panel of 40 list rows: about 150 widgets.
Text* BuildHud() {
  GameObject& canvasObject = GameObject::Create("HUD");
  canvasObject.AddComponent<RectTransform>();
  canvasObject.AddComponent<Canvas>();
  Transform& root = canvasObject.transform();
  auto box = [](Transform& parent, Vec2 anchor, Vec2 pos, Vec2 size) -> RectTransform& {
    RectTransform& rt = CreateUiObject("W", parent);
    rt.SetAnchor(anchor).SetAnchoredPosition(pos).SetSizeDelta(size);
    return rt;
  };
  Text* coins = nullptr;
  char buffer[32];
  for (int i = 0; i < 3; ++i) {
    RectTransform& counter = box(root, {0.5f, 1}, {-300.0f + 300 * i, -80}, {280, 100});
    counter.gameObject().AddComponent<Image>();
    RectTransform& label = box(counter.transform(), {0.5f, 0.5f}, {20, 0}, {200, 80});
    Text& t = label.gameObject().AddComponent<Text>();
    t.SetText(Format(buffer, "$%d", 1234 * (i + 1))).SetOutline(4, Color::Black());
    if (i == 0) coins = &t;
  }
  for (int i = 0; i < 7; ++i) {
    RectTransform& b = box(root, {0.5f, 0}, {-450.0f + 150 * i, 90}, {130, 130});
    b.gameObject().AddComponent<Image>();
    b.gameObject().AddComponent<Button>().SetName(Format(buffer, "B%d", i));
    box(b.transform(), {0.5f, 0.5f}, {0, 10}, {90, 90}).gameObject().AddComponent<Image>();
    box(b.transform(), {1, 1}, {-10, -10}, {30, 30}).gameObject().AddComponent<Image>();
    box(b.transform(), {0.5f, 0}, {0, 10}, {120, 30}).gameObject().AddComponent<Text>().SetText("Shop").SetFontSize(24);
  }
  box(root, {0.5f, 0}, {0, 300}, {200, 200}).gameObject().AddComponent<Image>().SetFilled(FillMethod::Radial360, FillOrigin::Top).SetFillAmount(0.6f);
  RectTransform& panel = box(root, {0.5f, 0.5f}, {0, 0}, {900, 1200});
  panel.gameObject().AddComponent<Image>();
  for (int i = 0; i < 40; ++i) {
    RectTransform& row = box(panel.transform(), {0.5f, 1}, {0, -40.0f - 28 * i}, {860, 26});
    row.gameObject().AddComponent<Image>();
    box(row.transform(), {0, 0.5f}, {60, 0}, {100, 24}).gameObject().AddComponent<Text>().SetText(Format(buffer, "Cat %d", i)).SetFontSize(20);
  }
  return coins;
}

double SecondsPerIteration(Clock::time_point start, benchmark::State& state) {
  return std::chrono::duration<double>(Clock::now() - start).count() / static_cast<double>(state.iterations());
}

// The floor: writing as many screen quads as the HUD draws.
double QuadFloor(std::size_t count, int rounds) {
  std::vector<DrawList::Quad> out;
  out.reserve(count);
  const auto start = Clock::now();
  for (int r = 0; r < rounds; ++r) {
    out.clear();
    for (std::size_t i = 0; i < count; ++i) {
      DrawList::Quad& q = out.emplace_back();
      q.corners[0] = {static_cast<float>(i), 1};
      q.corners[2] = {static_cast<float>(i) + 1, 2};
    }
    benchmark::DoNotOptimize(out.data());
  }
  return std::chrono::duration<double>(Clock::now() - start).count() / rounds;
}

void BM_HudFrame(benchmark::State& state) {
  Software sw;
  BuildHud();
  const CanvasMetrics metrics = ComputeCanvasMetrics({540, 960});
  UiQuads quads;
  DrawCanvases(metrics, sw.renderer, quads);  // first frame renders the texts
  const std::size_t count = quads.size();
  const auto start = Clock::now();
  for (auto _ : state) {
    Input::BeginFrame();
    EventSystem::Instance().Process(metrics);
    quads.clear();
    DrawCanvases(metrics, sw.renderer, quads);
    benchmark::DoNotOptimize(quads.data());
  }
  const double perFrame = SecondsPerIteration(start, state);
  state.counters["quads"] = static_cast<double>(count);
  state.counters["x_baseline"] = perFrame / QuadFloor(count, 2000);
  SceneManager::Instance().activeScene().DestroyAll();
}
BENCHMARK(BM_HudFrame)->Unit(benchmark::kMicrosecond);

void BM_CounterText(benchmark::State& state) {
  const bool changing = state.range(0) != 0;
  Software sw;
  GameObject& canvasObject = GameObject::Create("HUD");
  canvasObject.AddComponent<RectTransform>();
  canvasObject.AddComponent<Canvas>();
  RectTransform& label = CreateUiObject("Coins", canvasObject.transform());
  label.SetSizeDelta({600, 120});
  Text& text = label.gameObject().AddComponent<Text>();
  text.SetText("$1,000").SetFontSize(80).SetOutline(6, Color::Black());
  const CanvasMetrics metrics = ComputeCanvasMetrics({540, 960});
  UiQuads quads;
  char value[32];
  long n = 0;
  const auto start = Clock::now();
  for (auto _ : state) {
    if (changing) {
      text.SetText(Format(value, "$%ld", 1000 + (n++ % 100000)));
    }
    quads.clear();
    DrawCanvases(metrics, sw.renderer, quads);
    benchmark::DoNotOptimize(quads.data());
  }
  const double perFrame = SecondsPerIteration(start, state);
  static double unchanged = 0;
  if (!changing) unchanged = perFrame;
  if (changing && unchanged > 0) state.counters["x_baseline"] = perFrame / unchanged;
  SceneManager::Instance().activeScene().DestroyAll();
}
// 0: the same text every frame (the baseline); 1: a new number every frame.
BENCHMARK(BM_CounterText)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  Log::SetQuiet(true);
  if (!FontLibrary::Instance().SetLanguage("en")) return 1;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  TextCache::Instance().Clear();
  FontLibrary::Instance().CloseFaces();
  return 0;
}
