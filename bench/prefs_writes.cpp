// Latency of one saved value change, the way the game saves (every change written at once):
// PreferenceStore::SetInt/SetString against a bare SQLite upsert loop on the same table with the
// same pragmas, and against rewriting a whole JSON save of 200 keys, like for like: both with an
// fsync per change (the upsert with synchronous=FULL, which syncs the WAL on every commit) and
// both without (the store's own synchronous=NORMAL, which syncs the WAL only at checkpoints).
// Each "Time" below is one store write plus one bare write; the counters and the summary at the
// end hold the per-write p50/p99 of each side.
// Goals: the store within 1.3x of the bare loop; at least 20x faster than the JSON rewrite.
// The game's saves run as the store does (no fsync per write): the pair without fsync is the one
// a player meets; the pair with fsync shows what durability per write would cost on either side.
//
// Runs in <cwd>/bench-prefs-<pid> (or $TIDEPOOL_BENCH_DIR) so that fsync meets a real disk.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;
constexpr int kKeys = 200;
constexpr int kSqliteIterations = 20000;
constexpr int kFileIterations = 400;

fs::path BenchDir() {
  static const fs::path dir = [] {
    const char* env = std::getenv("TIDEPOOL_BENCH_DIR");
    fs::path d = env ? fs::path(env) : fs::current_path() / ("bench-prefs-" + std::to_string(::getpid()));
    fs::create_directories(d);
    return d;
  }();
  return dir;
}

// Keys shaped like the game's and values that change on every write.
const std::vector<std::string>& Keys() {
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> k;
    for (int i = 0; i < kKeys; ++i) k.push_back("ItemStatic-" + std::to_string(i % 20) + "-" + std::to_string(i / 20));
    return k;
  }();
  return keys;
}
const std::vector<std::string>& Texts() {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> t;
    for (int i = 0; i < 1024; ++i) t.push_back(std::to_string(12.5 + i * 1.25));
    return t;
  }();
  return texts;
}

struct Percentiles {
  double p50 = 0, p99 = 0;
};
Percentiles Of(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  return {samples[samples.size() / 2], samples[std::min(samples.size() - 1, samples.size() * 99 / 100)]};
}
// Every sample of every repetition, per case, for the ratios at the end.
std::map<std::string, std::vector<double>>& Pooled() {
  static std::map<std::string, std::vector<double>> pooled;
  return pooled;
}

// Times each call of `op` on its own; reports p50/p99 in microseconds.
template <class Op>
void Measure(benchmark::State& state, const std::string& name, Op&& op) {
  std::vector<double> samples;
  samples.reserve(static_cast<std::size_t>(state.max_iterations));
  int i = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    op(i++);
    auto t1 = std::chrono::steady_clock::now();
    samples.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
  }
  std::vector<double>& pool = Pooled()[name];
  pool.insert(pool.end(), samples.begin(), samples.end());
  Percentiles p = Of(std::move(samples));
  state.counters["p50_us"] = p.p50;
  state.counters["p99_us"] = p.p99;
}

engine::PreferenceStore OpenStore(const char* folder) {
  fs::path dir = BenchDir() / folder;
  engine::PreferenceStore::DeleteDatabase(dir);
  engine::PrefsOpenResult r = engine::PreferenceStore::Open(dir);
  if (!r.store) {
    std::fprintf(stderr, "%s\n", r.message.c_str());
    std::exit(1);
  }
  for (int k = 0; k < kKeys; ++k) r.store->SetInt(Keys()[k], -1);
  return std::move(*r.store);
}

// The same table and pragmas as the store, one prepared upsert, nothing else.
struct RawDb {
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  explicit RawDb(const char* folder, bool syncEveryCommit = false) {
    fs::path dir = BenchDir() / folder;
    fs::create_directories(dir);
    engine::PreferenceStore::DeleteDatabase(dir);
    sqlite3_open_v2((dir / "save.db").c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                    nullptr);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=256; PRAGMA journal_size_limit=1048576;"
                     "CREATE TABLE prefs(key TEXT PRIMARY KEY, value); PRAGMA user_version = 1;",
                 nullptr, nullptr, nullptr);
    sqlite3_exec(db, syncEveryCommit ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    sqlite3_prepare_v3(db, "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                       -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
    for (int k = 0; k < kKeys; ++k) {
      BindKey(k);
      sqlite3_bind_int64(upsert, 2, -1);
      Step();
    }
  }
  ~RawDb() {
    sqlite3_finalize(upsert);
    sqlite3_close_v2(db);
  }
  void BindKey(int k) {
    const std::string& key = Keys()[k % kKeys];
    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  }
  bool Step() {
    int rc = sqlite3_step(upsert);
    sqlite3_reset(upsert);
    return rc == SQLITE_DONE;
  }
};

// Store and bare loop write in turns (the order flipping every iteration), so that both meet the
// same moments of the machine and the ratio is not at the mercy of disk noise.
template <class StoreOp, class RawOp>
void Paired(benchmark::State& state, const char* storeName, const char* rawName, StoreOp&& storeOp, RawOp&& rawOp) {
  std::vector<double> storeSamples, rawSamples;
  storeSamples.reserve(static_cast<std::size_t>(state.max_iterations));
  rawSamples.reserve(static_cast<std::size_t>(state.max_iterations));
  auto timed = [](auto&& op, int i, std::vector<double>& out) {
    auto t0 = std::chrono::steady_clock::now();
    bool ok = op(i);
    out.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    return ok;
  };
  int i = 0;
  for (auto _ : state) {
    bool ok = i % 2 ? timed(storeOp, i, storeSamples) && timed(rawOp, i, rawSamples)
                    : timed(rawOp, i, rawSamples) && timed(storeOp, i, storeSamples);
    if (!ok) state.SkipWithError("write failed");
    ++i;
  }
  Pooled()[storeName].insert(Pooled()[storeName].end(), storeSamples.begin(), storeSamples.end());
  Pooled()[rawName].insert(Pooled()[rawName].end(), rawSamples.begin(), rawSamples.end());
  Percentiles st = Of(std::move(storeSamples)), raw = Of(std::move(rawSamples));
  state.counters["store_p50_us"] = st.p50;
  state.counters["store_p99_us"] = st.p99;
  state.counters["raw_p50_us"] = raw.p50;
  state.counters["raw_p99_us"] = raw.p99;
}

void BM_SetIntVsRawUpsert(benchmark::State& state) {
  engine::PreferenceStore store = OpenStore("store-int");
  RawDb raw("raw-int");
  Paired(
      state, "SetInt", "RawInt", [&](int i) { return store.SetInt(Keys()[i % kKeys], i); },
      [&](int i) {
        raw.BindKey(i);
        sqlite3_bind_int64(raw.upsert, 2, i);
        return raw.Step();
      });
}

void BM_SetStringVsRawUpsert(benchmark::State& state) {
  engine::PreferenceStore store = OpenStore("store-string");
  RawDb raw("raw-string");
  Paired(
      state, "SetString", "RawString",
      [&](int i) { return store.SetString(Keys()[i % kKeys], Texts()[i % Texts().size()]); },
      [&](int i) {
        raw.BindKey(i);
        const std::string& t = Texts()[i % Texts().size()];
        sqlite3_bind_text(raw.upsert, 2, t.data(), static_cast<int>(t.size()), SQLITE_STATIC);
        return raw.Step();
      });
}

// The store's table and journal with an fsync at every commit: the like of the JSON rewrite
// with fsync.
void BM_RawUpsertFsync(benchmark::State& state) {
  RawDb raw("raw-fsync", true);
  Measure(state, "RawIntFsync", [&](int i) {
    raw.BindKey(i);
    sqlite3_bind_int64(raw.upsert, 2, i);
    if (!raw.Step()) state.SkipWithError("write failed");
  });
}

// A save file rewritten whole on each change: write a temporary, fsync it, rename it over the
// save (without the rename a crash mid-write would tear the only copy).
void RewriteJson(benchmark::State& state, const char* name, bool sync) {
  fs::path dir = BenchDir() / (std::string("json-") + (sync ? "fsync" : "nosync"));
  fs::create_directories(dir);
  nlohmann::json save = nlohmann::json::object();
  for (int k = 0; k < kKeys; ++k) {
    if (k % 2)
      save[Keys()[k]] = -1;
    else
      save[Keys()[k]] = Texts()[k];
  }
  const fs::path file = dir / "save.json", temp = dir / "save.json.tmp";
  Measure(state, name, [&](int i) {
    save[Keys()[i % kKeys]] = i;
    const std::string text = save.dump();
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = fd >= 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    if (sync && ok) ok = ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    if (!ok || std::rename(temp.c_str(), file.c_str()) != 0) state.SkipWithError("write failed");
  });
}
void BM_JsonRewriteFsync(benchmark::State& state) { RewriteJson(state, "JsonFsync", true); }
void BM_JsonRewriteNoFsync(benchmark::State& state) { RewriteJson(state, "JsonNoFsync", false); }

BENCHMARK(BM_SetIntVsRawUpsert)->Iterations(kSqliteIterations)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetStringVsRawUpsert)->Iterations(kSqliteIterations)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawUpsertFsync)->Iterations(kFileIterations)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_JsonRewriteFsync)->Iterations(kFileIterations)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_JsonRewriteNoFsync)->Iterations(kFileIterations)->Unit(benchmark::kMicrosecond);

void PrintRatios() {
  std::map<std::string, Percentiles> r;
  std::printf("\nAll repetitions pooled (microseconds per write):\n");
  for (const auto& [name, samples] : Pooled()) {
    r[name] = Of(samples);
    std::printf("%-12s n=%6zu  p50 %8.2f  p99 %8.2f\n", name.c_str(), samples.size(), r[name].p50, r[name].p99);
  }
  auto ratio = [&](const char* label, const char* a, const char* b, const char* goal) {
    if (!r.count(a) || !r.count(b)) return;
    std::printf("%-34s p50 %6.2fx   p99 %6.2fx   (%s)\n", label, r[a].p50 / r[b].p50, r[a].p99 / r[b].p99, goal);
  };
  std::printf("\nRatios measured in this run:\n");
  ratio("SetInt / raw upsert", "SetInt", "RawInt", "goal <= 1.3x");
  ratio("SetString / raw upsert", "SetString", "RawString", "goal <= 1.3x");
  ratio("both with fsync: JSON / upsert", "JsonFsync", "RawIntFsync", "goal >= 20x");
  ratio("both without fsync: JSON / SetInt", "JsonNoFsync", "SetInt", "goal >= 20x");
}

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetQuiet(true);
  // Repetitions in random order, so that a noisy moment of the machine does not land on one case.
  std::vector<char*> args(argv, argv + argc);
  char interleave[] = "--benchmark_enable_random_interleaving=true";
  char repetitions[] = "--benchmark_repetitions=5";
  args.insert(args.begin() + 1, {interleave, repetitions});  // later command-line flags win
  argc = static_cast<int>(args.size());
  argv = args.data();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintRatios();
  if (!std::getenv("TIDEPOOL_BENCH_DIR")) fs::remove_all(BenchDir());
  return 0;
}
