// Skeletal figures per frame: playback, pose and draw submission for a board-full of figures,
// against submitting the same number of ready-made draw items (the floor any figure pays).
// Also counts heap allocations per frame once running, which must stay at zero.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonJson.h"

#include "bench/support/AllocationCounter.h"

namespace {

using namespace engine;

// A cat-sized figure: 14 bones in a body/head/tail/leg tree, one slot each, every bone keyed
// with Bezier rotations, an attachment swap and a colour key, two events per loop.
std::string FigureJson() {
  const char* bones[][2] = {{"root", ""},        {"body", "root"},   {"head", "body"},   {"ear-l", "head"},
                            {"ear-r", "head"},   {"eyes", "head"},   {"hat", "head"},    {"glasses", "head"},
                            {"tail-1", "body"},  {"tail-2", "tail-1"}, {"leg-fl", "body"}, {"leg-fr", "body"},
                            {"leg-bl", "body"},  {"leg-br", "body"}};
  std::string j = R"({"skeleton": {"name": "bench"}, "bones": [)";
  for (std::size_t i = 0; i < std::size(bones); ++i) {
    j += i ? "," : "";
    j += std::string(R"({"name": ")") + bones[i][0] + "\"";
    if (*bones[i][1]) j += std::string(R"(, "parent": ")") + bones[i][1] + "\"";
    j += R"(, "x": 6, "y": 20, "rotation": 5})";
  }
  j += R"(], "slots": [)";
  for (std::size_t i = 1; i < std::size(bones); ++i)
    j += std::string(i > 1 ? "," : "") + R"({"name": ")" + bones[i][0] + R"(", "bone": ")" + bones[i][0] +
         R"(", "attachment": "a"})";
  j += R"(], "skins": {"default": {)";
  for (std::size_t i = 1; i < std::size(bones); ++i)
    j += std::string(i > 1 ? "," : "") + "\"" + bones[i][0] +
         R"(": {"a": {"image": "a.svg", "width": 40, "height": 30}, "b": {"image": "b.svg", "width": 40, "height": 30}})";
  j += R"(}}, "events": {"step": {}, "blink": {}}, "animations": {"idle": {"bones": {)";
  for (std::size_t i = 0; i < std::size(bones); ++i)
    j += std::string(i ? "," : "") + "\"" + bones[i][0] +
         R"(": {"rotate": [{"time": 0, "angle": 0, "curve": [0.25, 0, 0.75, 1]}, {"time": 0.5, "angle": 8, "curve": [0.25, 0, 0.75, 1]}, {"time": 1, "angle": 0}],
              "translate": [{"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 2, "y": 1}]})";
  j += R"(}, "slots": {"eyes": {"attachment": [{"time": 0, "name": "a"}, {"time": 0.9, "name": "b"}],
                                 "color": [{"time": 0, "color": "ffffffff"}, {"time": 1, "color": "ffeeddff"}]}},
          "events": [{"time": 0.25, "name": "step"}, {"time": 0.75, "name": "blink"}]}}})";
  return j;
}

std::vector<DrawItem>& Queue() {
  static std::vector<DrawItem> items;
  return items;
}
void Submit(const DrawItem& item) { Queue().push_back(item); }

constexpr int kFigures = 60;  // a full board and track

struct Board {
  std::shared_ptr<const SkeletonData> data = std::make_shared<const SkeletonData>(ParseSkeletonData(FigureJson(), "bench"));
  Scene scene{"bench"};
  Sprite sprite;
  int events = 0;

  Board() {
    SetSkeletonRenderHooks({[this](std::string_view, Vec2) { return &sprite; }, &Submit});
    Queue().reserve(kFigures * data->slots.size());
    for (int i = 0; i < kFigures; ++i) {
      auto& figure = scene.CreateObject("cat").AddComponent<SkeletonAnimation>(data);
      figure.transform().SetLocalPosition({static_cast<float>(i % 6) * 150, static_cast<float>(i / 6) * 150});
      figure.onEvent = [this](const AnimationNotice&) { ++events; };
      figure.SetAnimation(0, "idle", true);
      figure.SetTimeScale(0.8f + 0.01f * static_cast<float>(i));
    }
  }
  ~Board() { SetSkeletonRenderHooks({}); }
  void Frame() {
    Queue().clear();
    Time::Advance(1.0f / 60);
    scene.Update();
    scene.LateUpdate();
  }
};

void BM_SkeletonFrame(benchmark::State& state) {
  Board board;
  for (int i = 0; i < 120; ++i) board.Frame();  // warm: caches and buffers at their size
  const long long before = g_allocations.load();
  long long frames = 0;
  for (auto _ : state) {
    board.Frame();
    ++frames;
  }
  state.counters["allocations_per_frame"] =
      static_cast<double>(g_allocations.load() - before) / static_cast<double>(frames ? frames : 1);
  state.counters["items_per_frame"] = static_cast<double>(Queue().size());
  benchmark::DoNotOptimize(board.events);
}
BENCHMARK(BM_SkeletonFrame);

// The baseline: the same sprites drawn as plain sprites, i.e. each object's world matrix times
// a fixed local matrix per item, submitted through the same hook.
void BM_StaticSpritesFrame(benchmark::State& state) {
  Board board;
  board.Frame();
  std::vector<DrawItem> local = Queue();  // world matrices of the first frame, used as locals
  std::vector<Transform*> owners;
  for (const auto& root : board.scene.roots())
    for (std::size_t i = 0; i < board.data->slots.size(); ++i) owners.push_back(&root->transform());
  for (auto _ : state) {
    Queue().clear();
    for (std::size_t i = 0; i < local.size(); ++i) {
      DrawItem item = local[i];
      item.world = owners[i]->WorldMatrix() * local[i].world;
      Submit(item);
    }
    benchmark::DoNotOptimize(Queue().data());
  }
  state.counters["items_per_frame"] = static_cast<double>(local.size());
}
BENCHMARK(BM_StaticSpritesFrame);

}  // namespace

BENCHMARK_MAIN();
