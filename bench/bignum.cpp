// Money arithmetic and texts: a fixed play-shaped sequence of additions, subtractions,
// comparisons, multiplications and money texts (bignum/Workload.h, seed 20190509) through our
// Helper + MoneyText, against the same sequence through break_infinity.js under Node, measured
// in the same run. Both must produce the same digest of texts and yes/no results.
// Goal: ours at most 0.1 of theirs (median time per operation).
//
// The baseline needs node and the npm package, which bignum/setup.sh installs into
// <build>/bench-cache (never into the source tree). Without them only our side is measured.
//   --texts-out FILE   also write every text and result of one pass (ours; FILE.js for theirs)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bignum/Workload.h"
#include "engine/core/Log.h"
#include "game/content/GameContent.h"
#include "game/core/Helper.h"
#include "game/core/MoneyText.h"

namespace {

namespace fs = std::filesystem;
constexpr std::uint64_t kSeed = 20190509;
constexpr int kMinutes = 240;  // four hours of play
// Both sides run this many timed passes: it is the iteration count of BM_Ours and an argument to
// the node script. Being odd, it gives Median a true middle value.
constexpr int kPasses = 15;

struct Fixture {
  GameContent content;
  bignum::Workload work;
  fs::path file;
};

// Built on the first call and then shared, so either benchmark can run alone and both use the same
// sequence: ours from memory, the node side from the text file written here.
Fixture& Get() {
  static Fixture f = [] {
    Fixture x;
    x.content = LoadGameContent(fs::path(TIDEPOOL_ASSET_DIR) / "content");
    x.work = bignum::Generate(x.content.items, kSeed, kMinutes);
    x.file = fs::path(TIDEPOOL_BENCH_CACHE_DIR) / "bignum-workload.txt";
    fs::create_directories(x.file.parent_path());
    if (!bignum::WriteText(x.work, x.file.string())) std::fprintf(stderr, "cannot write %s\n", x.file.c_str());
    return x;
  }();
  return f;
}

// An amount is v times 1000 to the power u, so {1.5, 2} stands for 1,500,000.
struct Amount {
  double v = 0;
  int u = 0;
};

// One pass over the sequence; `keep` collects the texts and results when given.
std::uint32_t RunOurs(const bignum::Workload& w, const Unit& units, StringFast& buffer, std::vector<std::string>* keep) {
  using bignum::Code;
  // Registers and digest start afresh on each call, so every pass over the same sequence gives the
  // same digest.
  Amount R[bignum::kRegisters];
  bignum::Digest digest;
  // Every text goes through the digest, which keeps the formatting work in the timed pass. Timed
  // passes give no `keep`, so they store no copies.
  auto text = [&](const std::string& s) {
    digest.Text(s);
    if (keep) keep->push_back(s);
  };
  auto result = [&](bool yes) {
    digest.Result(yes);
    if (keep) keep->push_back(yes ? "1" : "0");
  };
  for (const bignum::Op& op : w.ops) {
    Amount& r = R[op.r];
    // The generator also issues operations with both registers equal, such as a Product of Lap
    // into Lap, so s can be the same object as r and change with it.
    const Amount& s = R[op.s];
    switch (op.code) {
      case Code::Load: r = {op.a, op.unit}; break;
      case Code::Zero: r = {}; break;
      case Code::Add: Helper::AddValue(r.v, r.u, s.v, s.u, op.a); break;
      case Code::AddConst: Helper::AddValue(r.v, r.u, op.a, op.unit, op.b); break;
      case Code::Product: Helper::GetRealExchangeCoins(r.v, r.u, s.v, s.u, op.a, 0); break;
      case Code::RateTime: Helper::GetCashWithTime(r.v, r.u, s.v, s.u, op.a); break;
      case Code::Percent: Helper::AddPercents(r.v, r.u, op.a, r.u); break;
      // The check comes first and only a yes subtracts, writing back into r. A refusal leaves r as
      // it was but still enters the digest.
      case Code::Buy: {
        const bool yes = Helper::IsEqualOrSmaller(r.v, r.u, s.v, s.u);
        if (yes) Helper::MinusValue(r.v, r.u, s.v, s.u, r.v, r.u);
        result(yes);
        break;
      }
      case Code::Short: result(Helper::IsSmaller(r.v, r.u, s.v, s.u)); break;
      case Code::Text: text(MoneyText::AppendFromCashUnit(buffer, units, {r.v, r.u})); break;
      case Code::Decimals: text(MoneyText::AppendFromUnit(buffer, units, {r.v, r.u}, static_cast<int>(op.a))); break;
    }
  }
  return digest.h;
}

// Zero-padded to eight lowercase digits, so 6699 gives 00001a2b. The node side's digest is
// compared with this as a string, so both must keep the same format.
std::string Hex(std::uint32_t h) {
  char s[16];
  std::snprintf(s, sizeof s, "%08x", h);
  return s;
}

// Takes a copy, so the caller's order survives the sort. 15 values give index 7; an even count
// gives the upper of the two middle values, and an empty list gives 0.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// BM_Ours fills these and BM_BreakInfinity reads them, so BM_Ours must stay registered first. A
// time of 0 means our side was not measured, and the ratio counter is then left out.
double g_ours_ns = 0;
std::uint32_t g_ours_digest = 0;
std::string g_texts_out;

void BM_Ours(benchmark::State& state) {
  Fixture& f = Get();
  StringFast buffer(64);
  const auto n = static_cast<double>(f.work.ops.size());
  for (int i = 0; i < 5; ++i) g_ours_digest = RunOurs(f.work, f.content.units, buffer, nullptr);  // warm
  std::vector<double> ns;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    const std::uint32_t d = RunOurs(f.work, f.content.units, buffer, nullptr);
    const auto t1 = std::chrono::steady_clock::now();
    // Uses the digest, so the compiler cannot drop the pass as dead code.
    benchmark::DoNotOptimize(d);
    // The manual time is in seconds for the whole pass, while ns holds nanoseconds per operation:
    // 2 ms over 100,000 operations is 20 ns.
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    ns.push_back(std::chrono::duration<double, std::nano>(t1 - t0).count() / n);
  }
  g_ours_ns = Median(ns);
  state.counters["ops"] = n;
  state.counters["texts"] = f.work.texts;
  state.counters["ns_per_op"] = g_ours_ns;
  state.SetLabel("digest " + Hex(g_ours_digest));
  // Collecting the texts copies strings, so it gets a pass of its own after the timed loop.
  if (!g_texts_out.empty()) {
    std::vector<std::string> keep;
    RunOurs(f.work, f.content.units, buffer, &keep);
    std::ofstream out(g_texts_out);
    for (const auto& s : keep) out << s << '\n';
  }
}
BENCHMARK(BM_Ours)->UseManualTime()->Iterations(kPasses)->Unit(benchmark::kMillisecond);

fs::path ModuleDir() {
  // The override must name the package directory itself, the one that holds package.json.
  if (const char* env = std::getenv("TIDEPOOL_BREAK_INFINITY")) return env;
  return fs::path(TIDEPOOL_BENCH_CACHE_DIR) / "npm" / "node_modules" / "break_infinity.js";
}

// Theirs: installs the package when missing, runs the node side once (it times its own passes
// after a warm-up, as a JIT needs) and compares the digests.
void BM_BreakInfinity(benchmark::State& state) {
  Fixture& f = Get();
  const fs::path module = ModuleDir();
  if (!fs::exists(module / "package.json")) {
    // The output of the setup goes to stderr, so it does not mix with the results on stdout.
    const std::string setup = "bash '" + std::string(TIDEPOOL_BENCH_SOURCE_DIR) + "/bignum/setup.sh' '" +
                              std::string(TIDEPOOL_BENCH_CACHE_DIR) + "' >&2";
    if (std::system(setup.c_str()) != 0 || !fs::exists(module / "package.json")) {
      state.SkipWithError("break_infinity.js is not installed and bignum/setup.sh failed (needs node and npm)");
      for (auto _ : state) {
      }
      return;
    }
  }
  const fs::path units = fs::path(TIDEPOOL_ASSET_DIR) / "content" / "units.json";
  const fs::path out = fs::path(TIDEPOOL_BENCH_CACHE_DIR) / "bignum-node.json";
  std::string cmd = "node '" + std::string(TIDEPOOL_BENCH_SOURCE_DIR) + "/bignum/break_infinity_run.js' '" +
                    f.file.string() + "' '" + units.string() + "' '" + module.string() + "' " + std::to_string(kPasses);
  if (!g_texts_out.empty()) cmd += " '" + g_texts_out + ".js'";
  cmd += " > '" + out.string() + "'";
  nlohmann::json theirs;
  for (auto _ : state) {
    if (std::system(cmd.c_str()) != 0) {
      state.SkipWithError("the node side failed");
      return;
    }
    std::ifstream in(out);
    // With exceptions turned off, empty or broken output parses to a discarded value and ends in a
    // skip instead of a throw.
    theirs = nlohmann::json::parse(in, nullptr, false);
    if (theirs.is_discarded() || !theirs.contains("ns_per_op_median")) {
      state.SkipWithError("the node side printed no result");
      return;
    }
    // Turns the median back into seconds for one whole pass, so this row compares with BM_Ours:
    // 200 ns times 100,000 operations is 0.02 s.
    state.SetIterationTime(theirs["ns_per_op_median"].get<double>() * static_cast<double>(f.work.ops.size()) * 1e-9);
  }
  const double ns = theirs["ns_per_op_median"].get<double>();
  const bool same = theirs["digest"].get<std::string>() == Hex(g_ours_digest);
  state.counters["ns_per_op"] = ns;
  state.counters["same_results"] = same ? 1 : 0;
  // Below 1 means ours is faster: 20 ns against 250 ns gives 0.08, within the goal.
  if (g_ours_ns > 0) state.counters["ratio"] = g_ours_ns / ns;
  state.SetLabel("digest " + theirs["digest"].get<std::string>() + ", node " + theirs["node"].get<std::string>() +
                 ", break_infinity.js " + theirs["break_infinity"].get<std::string>());
  // Marks the run as failed, but the summary below is still printed with both times.
  if (!same) state.SkipWithError("the two sides computed different texts or results (run with --texts-out FILE)");
  std::printf("\nmoney workload: %zu operations (%d texts); ours %.1f ns, break_infinity.js %.1f ns per operation: "
              "ratio %.3f (goal <= 0.1); results %s\n",
              f.work.ops.size(), f.work.texts, g_ours_ns, ns, g_ours_ns > 0 ? g_ours_ns / ns : 0.0,
              same ? "identical" : "DIFFER");
}
BENCHMARK(BM_BreakInfinity)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetQuiet(true);
  // Our own option must be taken out before benchmark::Initialize, or it would be reported as
  // unrecognised. Without a value after it, it stays in and is rejected that way.
  for (int i = 1; i + 1 < argc; ++i)
    if (std::string(argv[i]) == "--texts-out") {
      g_texts_out = argv[i + 1];
      // Closes the gap of two and moves the final null along: with four arguments and the option
      // at 1, argv[3] goes to 1, the null at 4 goes to 2, and argc becomes 2.
      for (int k = i; k + 2 < argc + 1; ++k) argv[k] = argv[k + 2];
      argc -= 2;
      break;
    }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
