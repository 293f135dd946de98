// A busy track: fifteen runners of the content's first fifteen levels under speed-up, their
// laps paying with every effect (end line shake, coin pile, gold burst, rising texts), and five
// resting cats paying idle ticks with rising texts, for 10,000 headless frames at a fixed 1/60 s.
//
// Reported: us_per_frame of game logic (scene updates, routines, tweens, late updates, deferred
// destruction; no drawing), allocs_per_frame after a warm-up (goal: none), the laps paid, and
// the frame set against the same built track with nobody on it, measured in the same run.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/AssetPath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/routine/Scheduler.h"
#include "engine/tween/TweenManager.h"
#include "game/app/PoolManager.h"
#include "game/content/Content.h"
#include "game/content/ContentFile.h"
#include "game/core/ActionManagerExtension.h"
#include "game/core/PlayerData.h"
#include "game/track/BasePlaneMoving.h"
#include "game/track/BuildTrack.h"
#include "game/track/EarningRules.h"
#include "game/track/GameIdleAction.h"
#include "game/track/GameMovingManager.h"
#include "game/track/Payouts.h"
#include "game/track/TrackEffects.h"

// ---- allocation counting: every global operator new in this program goes through here ----
namespace {
std::atomic<long long> g_allocations{0};
[[gnu::noinline]] void* Allocate(std::size_t size) noexcept {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
[[gnu::noinline]] void Release(void* p) noexcept { std::free(p); }
}  // namespace

void* operator new(std::size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Release(p); }

namespace {

using namespace engine;

constexpr float kDt = 1.0f / 60;
constexpr int kFrames = 10000;
constexpr int kWarmUpFrames = 3600;  // 60 s: every runner has paid laps, every pool and record has grown
double g_emptyUs = 0;
int g_laps = 0;

// A resting cat of the board as far as its idle earning goes.
class RestingCat : public IIdle {
 public:
  RestingCat(const ItemNodeData& d, Vec3 at) : data_(d), at_(at) {}
  void IdleRegister() override {}
  void IdleUnRegister() override {}
  void EarnCoins() override { PayIdleReward(data_, at_); }
  void RefreshAnimation() override {}
  Vec3 GetPosition() const override { return at_; }
  bool IsStop() const override { return false; }

 private:
  ItemNodeData data_;
  Vec3 at_;
};

void Frame() {
  Time::Advance(kDt);
  auto& scenes = SceneManager::Instance();
  scenes.Update();
  Scheduler::Instance().Update();
  TweenManager::Instance().Update(Time::deltaTime(), Time::unscaledDeltaTime());
  scenes.LateUpdate();
  scenes.EndOfFrame();
}

struct Track {
  std::vector<RestingCat> cats;
  explicit Track(bool busy) {
    Log::SetQuiet(true);
    AssetPath::ClearRoots();
    AssetPath::AddRoot(TIDEPOOL_ASSET_DIR);
    Content::Set(LoadGameContent(AssetPath::Resolve("content")));
    Random::Seed(1);
    Time::Reset();
    PlayerData::Coins = 0;
    PlayerData::CoinUnit = 0;
    PlayerData::Level = 28;  // fifteen bases
    TweenManager::Instance().Reserve(256);
    BuildTrack(SceneManager::Instance().activeScene());
    Frame();
    if (!busy) return;
    ActionManagerExtension::PostActionEvent(nullptr, ActionEnums::ActionID::SpeedUp, true);
    const auto& items = Content::Get().items;
    for (int level = 1; level <= 15; ++level) {
      GameObject* go = PoolExtension::GetPool(PoolEnums::PoolId::BaseItemMoving, true);
      if (!go) break;
      BasePlaneMoving* runner = go->GetComponent<BasePlaneMoving>();
      const ItemNodeData& d = *items.GetDataItemWithLevel(level);
      runner->SetItemData(d, Content::Get().skins.GetId(level));
      runner->Register(-1);
    }
    GameMovingManager::Instance()->onLap = [inner = GameMovingManager::Instance()->onLap](const ItemNodeData& d) {
      ++g_laps;
      inner(d);
    };
    cats.reserve(5);
    for (int i = 0; i < 5; ++i) cats.emplace_back(*items.GetDataItemWithLevel(1 + i), Vec3{-3.0f + 1.5f * i, -3, 0});
    for (RestingCat& c : cats) GameIdleAction::Instance()->RegisterIdle(c, EarningRules::IdleInterval(*items.GetDataItemWithLevel(1)));
  }
  ~Track() {
    SceneManager::Instance().UnloadAll();
    TweenManager::Instance().Clear();
    Scheduler::Instance().Clear();
    Content::Set(GameContent{});
  }
};

void Measure(benchmark::State& state, bool busy) {
  Track track(busy);
  for (int i = 0; i < kWarmUpFrames; ++i) Frame();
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
    state.counters["vs_empty_track"] = g_emptyUs > 0 ? us / g_emptyUs : 0;
  } else {
    g_emptyUs = us;
  }
}

void BM_EmptyTrack(benchmark::State& state) { Measure(state, false); }
void BM_BusyBoard(benchmark::State& state) { Measure(state, true); }
BENCHMARK(BM_EmptyTrack)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BusyBoard)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
