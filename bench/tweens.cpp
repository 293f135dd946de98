// Frame cost of the tween manager and the routine scheduler, and the heap allocations they make
// per frame once running (goal: none).
//
// Reported per benchmark: ns_per_tween (or ns_per_routine) and allocs_per_frame. At the end the
// tween update is set against a hand-written loop doing the same transform writes, measured in
// the same run.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/routine/Scheduler.h"
#include "engine/tween/Tweens.h"

#include "bench/support/AllocationCounter.h"

namespace {

using namespace engine;

// The benchmarks pass this fixed step instead of measured time, so a simulated frame covers 1/60 s
// however fast the machine runs.
constexpr float kDt = 1.0f / 60;
// BM_TweenMoves and BM_DirectMoves leave their last result here for main to compare after the run;
// zero means that the benchmark did not run.
double g_tweenNs = 0, g_directNs = 0;

// Gives a benchmark its own nodes on top of the shared managers. Those are singletons that outlive
// a run, so tweens are cleared on entry and again on exit, or one benchmark's load would be timed
// in the next.
struct Stage {
  std::vector<GameObject*> nodes;
  explicit Stage(int count) {
    Log::SetQuiet(true);
    TweenManager::Instance().Clear();
    TweenManager::Instance().Reserve(static_cast<std::size_t>(count) * 2);
    nodes.reserve(static_cast<std::size_t>(count));
    // The stage keeps plain pointers and never deletes the nodes; they go with UnloadAll in the
    // destructor.
    for (int i = 0; i < count; ++i) nodes.push_back(&GameObject::Create("n"));
  }
  ~Stage() {
    // Tweens and routines go before the scene, because their callbacks and coroutine frames hold
    // references to the nodes' transforms and components.
    TweenManager::Instance().Clear();
    Scheduler::Instance().Clear();
    SceneManager::Instance().UnloadAll();
  }
};

// The points are unevenly spaced: the straight gaps between them are 1, 5, 3, 6 and 2.5 units.
const std::vector<Vec3> kTrack = {{0, 0, 0}, {1, 0, 0}, {6, 0, 0}, {6, 3, 0}, {0, 3, 0}, {-2, 1.5f, 0}};

// The game's mix of running motion: runners on endless paths of one shared track with a lap
// callback, pulsing and moving nodes, value fades with a setter, and endless punches.
void StartMix(Stage& scene, int* laps, float* sink, int only = -1) {
  // Built once per call and used by the default case alone; case 0 hands over the raw points for
  // every node instead.
  const auto track = MakePath(kTrack);
  for (std::size_t i = 0; i < scene.nodes.size(); ++i) {
    Transform& tf = scene.nodes[i]->transform();
    // With `only` negative, the index picks the kind: i = 10 gives 5, the shared track, and i = 13
    // gives 3, a value fade, so each kind gets a fifth of the nodes. Case 0 is reached only by
    // asking for it.
    switch (only >= 0 ? static_cast<std::size_t>(only) : i % 5 == 0 ? 5 : i % 5) {
      case 0: {
        PathOptions options;
        options.orientToPath = true;
        // Durations spread over seven values from 2.0 to 2.6 s, so the laps do not all end in the
        // same frame; i = 9 gives 2.2 s.
        DOLocalPath(tf, kTrack, 2.0f + static_cast<float>(i % 7) * 0.1f, options)
            .SetEase(Ease::Linear)
            .SetLoops(-1)
            .OnStepComplete([laps] { ++*laps; });
        break;
      }
      case 1: DOScale(tf, 1.2f, 0.5f).SetEase(Ease::OutBack).SetLoops(-1, LoopType::Yoyo); break;
      case 2: DOLocalMove(tf, {3, 1, 0}, 0.7f).SetLoops(-1, LoopType::Yoyo); break;
      case 3:
        // All fades share one sink, and the setter adds to it instead of overwriting it. The
        // lambdas keep the caller's address, so the sink must outlive every Update, as must
        // `laps`.
        To(scene.nodes[i], [sink] { return *sink; }, [sink](float v) { *sink += v; }, 1.0f, 0.35f)
            .SetLoops(-1, LoopType::Yoyo)
            .SetUnscaledTime();
        break;
      case 4: DOPunchScale(tf, {0.1f, 0.1f, 0.1f}, 0.2f).SetLoops(-1); break;
      default: {
        // Runners as the game makes them: one shared track.
        PathOptions options;
        options.orientToPath = true;
        DOLocalPath(tf, track, 2.0f + static_cast<float>(i % 7) * 0.1f, options)
            .SetEase(Ease::Linear)
            .SetLoops(-1)
            .OnStepComplete([laps] { ++*laps; });
        break;
      }
    }
  }
}

// Times Update with its own clock reads, so ns_per_tween leaves out the loop's bookkeeping. A
// frame of 200 us with 1,000 tweens would give 200 ns.
void BM_TweenUpdate(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Stage scene(count);
  int laps = 0;
  float sink = 0;
  StartMix(scene, &laps, &sink);
  // Ten frames are about 0.167 s, less than the shortest loop of 0.2 s, so loop ends and lap
  // callbacks fall in the measured frames.
  for (int i = 0; i < 10; ++i) TweenManager::Instance().Update(kDt, kDt);  // warm up
  long long frames = 0, allocations = 0;
  double seconds = 0;
  for (auto _ : state) {
    // The counter is read outside the two clock reads, which keeps its cost out of the time.
    // Relaxed order is enough, since only the difference between two counts matters.
    const long long a0 = g_allocations.load(std::memory_order_relaxed);
    const auto t0 = std::chrono::steady_clock::now();
    TweenManager::Instance().Update(kDt, kDt);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    allocations += g_allocations.load(std::memory_order_relaxed) - a0;
    ++frames;
  }
  const double allocs = static_cast<double>(allocations) / static_cast<double>(frames);
  const double ns = seconds * 1e9 / static_cast<double>(frames) / count;
  state.counters["ns_per_tween"] = ns;
  state.counters["allocs_per_frame"] = allocs;
  // A total that includes the warm-up and grows with the number of iterations, not a rate.
  state.counters["laps"] = laps;
  benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_TweenUpdate)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// 10,000 tweens of one kind: 0 paths each with its own length table (the tables miss the cache),
// 1 scale pulses, 2 moves, 3 value fades, 4 punches, 5 paths sharing one track.
void BM_TweenKind(benchmark::State& state) {
  constexpr int kCount = 10000;
  Stage scene(kCount);
  int laps = 0;
  float sink = 0;
  StartMix(scene, &laps, &sink, static_cast<int>(state.range(0)));
  for (int i = 0; i < 10; ++i) TweenManager::Instance().Update(kDt, kDt);
  long long frames = 0, allocations = 0;
  double seconds = 0;
  for (auto _ : state) {
    const long long a0 = g_allocations.load(std::memory_order_relaxed);
    const auto t0 = std::chrono::steady_clock::now();
    TweenManager::Instance().Update(kDt, kDt);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    allocations += g_allocations.load(std::memory_order_relaxed) - a0;
    ++frames;
  }
  state.counters["ns_per_tween"] = seconds * 1e9 / static_cast<double>(frames) / kCount;
  benchmark::DoNotOptimize(sink);
}
// Both ends are included, giving six runs that must match the cases in StartMix; a value above 5
// would only repeat the shared track.
BENCHMARK(BM_TweenKind)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

// Moves only: the cheapest tween, for comparison with the hand-written loop below.
void BM_TweenMoves(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Stage scene(count);
  // Target, duration and yoyo must stay equal to those in BM_DirectMoves, or the ratio printed by
  // main compares different work.
  for (GameObject* n : scene.nodes) DOLocalMove(n->transform(), {3, 1, 0}, 0.7f).SetLoops(-1, LoopType::Yoyo);
  TweenManager::Instance().Update(kDt, kDt);
  long long frames = 0, allocations = 0;
  double seconds = 0;
  for (auto _ : state) {
    const long long a0 = g_allocations.load(std::memory_order_relaxed);
    const auto t0 = std::chrono::steady_clock::now();
    TweenManager::Instance().Update(kDt, kDt);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    allocations += g_allocations.load(std::memory_order_relaxed) - a0;
    ++frames;
  }
  const double ns = seconds * 1e9 / static_cast<double>(frames) / count;
  // The library may call this function several times while it settles the iteration count; the
  // last call's figure stays.
  g_tweenNs = ns;
  state.counters["ns_per_tween"] = ns;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_TweenMoves)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Baseline: the same yoyo OutQuad moves written by hand over the same transforms.
void BM_DirectMoves(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Stage scene(count);
  std::vector<double> elapsed(static_cast<std::size_t>(count), 0.0);
  const Vec3 from{0, 0, 0}, to{3, 1, 0};
  long long frames = 0;
  double seconds = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < scene.nodes.size(); ++i) {
      double& e = elapsed[i];
      e += kDt;
      // At e = 0.9 one loop is complete and t is 0.2 / 0.7 = 0.286. Loop 1 is odd and runs
      // backwards, so t becomes 0.714, OutQuad gives k = 0.918 and x lands at 2.76.
      const double loops = std::floor(e / 0.7);
      float t = static_cast<float>((e - loops * 0.7) / 0.7);
      if (static_cast<long long>(loops) & 1) t = 1 - t;
      const float k = EaseValue(Ease::OutQuad, t);
      scene.nodes[i]->transform().SetLocalPosition(from + (to - from) * k);
    }
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    ++frames;
  }
  const double ns = seconds * 1e9 / static_cast<double>(frames) / count;
  g_directNs = ns;
  state.counters["ns_per_tween"] = ns;
}
// Keep this count equal to BM_TweenMoves' and to the 10,000 written into main's message.
BENCHMARK(BM_DirectMoves)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Steady churn: short tweens ending and new ones starting every frame from their callbacks.
void BM_TweenChurn(benchmark::State& state) {
  Stage scene(1000);
  // A lambda cannot name itself, so a static function does the restarting. Go returns once the
  // tween is registered; the next call comes from that tween's completion, so the chain does not
  // recurse endlessly.
  struct Restart {
    static void Go(Transform& tf) {
      DOScale(tf, 1.3f, 0.1f).OnComplete([&tf] { Go(tf); });
    }
  };
  for (GameObject* n : scene.nodes) Restart::Go(n->transform());
  // Half a second, about five lifetimes of a 0.1 s tween, so restarts are under way before
  // counting begins.
  for (int i = 0; i < 30; ++i) TweenManager::Instance().Update(kDt, kDt);
  long long frames = 0, allocations = 0;
  for (auto _ : state) {
    const long long a0 = g_allocations.load(std::memory_order_relaxed);
    TweenManager::Instance().Update(kDt, kDt);
    allocations += g_allocations.load(std::memory_order_relaxed) - a0;
    ++frames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  // Calculated, not counted: 1000 / 60 / 0.1 is about 167. All nodes start together with equal
  // durations, so restarts come in bursts and this is a nominal average.
  state.counters["created_per_frame"] = 1000.0 * kDt / 0.1;
}
BENCHMARK(BM_TweenChurn)->Unit(benchmark::kMicrosecond);

struct Ticker : Component {
  long long ticks = 0;
};

// Never finishes by itself; it lives until the scheduler drops it. The coroutine frame keeps a
// reference to the ticker, which must therefore outlive it. The two waits are different types,
// hence the two co_await branches.
Routine Tick(Ticker& t, float every, bool realtime) {
  for (;;) {
    ++t.ticks;
    if (realtime) co_await WaitForSecondsRealtime{every};
    else co_await WaitForSeconds{every};
  }
}

void BM_RoutineUpdate(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Stage scene(count);
  // The game clock is global and Stage does not reset it.
  Time::Reset();
  std::vector<Ticker*> tickers;
  for (std::size_t i = 0; i < scene.nodes.size(); ++i) {
    Ticker& t = scene.nodes[i]->AddComponent<Ticker>();
    // The two remainders vary independently: of every six routines, two wait 0 s and four wait 0.5
    // s, and each group is split evenly between real and game time.
    StartRoutine(t, Tick(t, i % 3 == 0 ? 0.0f : 0.5f, i % 2 == 0));
  }
  for (int i = 0; i < 10; ++i) {
    Time::Advance(kDt);
    Scheduler::Instance().Update();
  }
  long long frames = 0, allocations = 0;
  double seconds = 0;
  for (auto _ : state) {
    // The scheduler's Update takes no step, so the clock must move first; doing it here keeps its
    // cost out of both figures.
    Time::Advance(kDt);
    const long long a0 = g_allocations.load(std::memory_order_relaxed);
    const auto t0 = std::chrono::steady_clock::now();
    Scheduler::Instance().Update();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    allocations += g_allocations.load(std::memory_order_relaxed) - a0;
    ++frames;
  }
  // Divided by all routines, including those still waiting in a frame, so this is not the cost of
  // one resumption.
  state.counters["ns_per_routine"] = seconds * 1e9 / static_cast<double>(frames) / count;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_RoutineUpdate)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // A filtered run can leave either figure at zero; the check then drops the line and avoids
  // dividing by zero.
  if (g_tweenNs > 0 && g_directNs > 0)
    std::printf("10,000 moves: tween manager %.1f ns per tween, hand-written loop %.1f ns: ratio %.2f\n", g_tweenNs,
                g_directNs, g_tweenNs / g_directNs);
  return 0;
}
