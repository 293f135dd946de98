// The economy simulator's speed: seconds of play simulated per second of CPU, the game binary run
// with `--simulate` on the bundled typical player for TIDEPOOL_BENCH_SIM_DAYS calendar days
// (default 0.25), the CPU time of a run that ends after its start-up taken off. Goal: 10,000x.
// Two ways of waiting: frame by frame at the player's step (the default), and the frames up to the
// next act in one long frame that stops short of anything the game has timed (`--set sim.waits=step`).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

// CPU seconds of the child, or a negative figure when it failed.
double RunChild(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    if (std::FILE* null = std::freopen("/dev/null", "w", stdout)) (void)null;
    if (std::FILE* null = std::freopen("/dev/null", "w", stderr)) (void)null;
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double PlayedSeconds(const fs::path& summary) {
  std::ifstream in(summary);
  const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  return j.is_object() ? j.value("played_s", 0.0) : 0.0;
}

void BM_SimulatedTypicalPlayer(benchmark::State& state, const char* waits) {
  const char* env = std::getenv("TIDEPOOL_BENCH_SIM_DAYS");
  const std::string days = env && *env ? env : "0.25";
  const fs::path out = fs::temp_directory_path() / ("tidepool-bench-sim-" + std::to_string(getpid()));
  const std::string player = std::string(TIDEPOOL_BENCH_SOURCE_DIR) + "/../assets/sim/typical.json";
  auto run = [&](const std::string& d) {
    return RunChild({TIDEPOOL_GAME_BINARY, "--simulate", player, "--set", "sim.days=" + d, "--set", "sim.out=" + out.string(),
                     "--set", std::string("sim.waits=") + waits});
  };
  for (auto _ : state) {
    const double startCpu = run("0.0002");  // ends with the first session, right after start-up
    const double startPlayed = PlayedSeconds(out / "typical.summary.json");
    const double cpu = run(days);
    const double played = PlayedSeconds(out / "typical.summary.json");
    if (startCpu < 0 || cpu < 0 || played <= startPlayed) {
      state.SkipWithError("the simulation did not run");
      break;
    }
    const double ratio = (played - startPlayed) / (cpu - startCpu);
    state.counters["played_s"] = played;
    state.counters["cpu_s"] = cpu;
    state.counters["startup_cpu_s"] = startCpu;
    state.counters["x_real_time"] = ratio;
    state.counters["vs_goal_10000x"] = ratio / 10000;
    std::printf("\nsimulated %.0f s of play in %.2f s of CPU (%.2f s of it start-up): %.0fx real time, %.3f of the 10,000x goal\n",
                played, cpu, startCpu, ratio, ratio / 10000);
  }
  std::error_code ec;
  fs::remove_all(out, ec);
}
BENCHMARK_CAPTURE(BM_SimulatedTypicalPlayer, frames, "frames")->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_SimulatedTypicalPlayer, long_frames, "step")->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
