// The real game binary as a process, headless and paced by its own clock (no --fixed-dt):
// - CPU time per minute of play at 30 fps (the battery-saving rate, `--set fps=30`) against
//   60 fps, the runs taking turns so that a busy machine slows both alike, the start-up's CPU
//   time (a run that quits at once) taken off both. Goal <= 0.55.
// - Peak memory (max RSS) of the game at 1080x1920 with a full board (4 x 5 cats at player
//   level 28, fifteen of them on the track under speed-up, from a save written before the start)
//   against a bare SDL program that opens the same offscreen window and software renderer and
//   presents frames for as long. Goal <= 1.5x.
// CPU time and max RSS come from wait4() of each child. TIDEPOOL_BENCH_SECONDS sets the wall
// time of one run (default 10).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/support/BareWindow.h"
#include "engine/core/AssetPath.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/content/Content.h"
#include "game/core/PlayerData.h"
#include "game/core/Prefs.h"
#include "bench/support/RunPlace.h"

namespace {

namespace fs = std::filesystem;

struct ChildResult {
  bool ok = false;
  int exitCode = -1;
  double cpuSeconds = 0;
  double maxRssMb = 0;
  double wallSeconds = 0;
};

ChildResult RunChild(const std::vector<std::string>& args) {
  ChildResult r;
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const auto t0 = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid < 0) return r;
  if (pid == 0) {
    // The game's own log stays out of the benchmark's table.
    if (std::FILE* null = std::freopen("/dev/null", "w", stderr)) (void)null;
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return r;
  r.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  r.ok = WIFEXITED(status);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                 static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
  r.maxRssMb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // KiB on Linux
  return r;
}

using bench::RunSeconds;
fs::path WorkDir() { return bench::WorkDir("game-process"); }

// A script that lets the game run for `seconds` of its own time, then writes its state.
fs::path WaitScript(double seconds, const fs::path& state) {
  const fs::path file = WorkDir() / "wait.txt";
  std::ofstream(file) << "wait " << seconds << "\nstate " << state.string() << "\nquit\n";
  return file;
}

struct GameRun {
  ChildResult child;
  double frames = 0;
  int cats = 0;  // cats the state shows on the board
};

// The save of a full board: every cell holds a cat, fifteen run laps under speed-up.
bool WriteFullBoardSave(const fs::path& dir) {
  engine::Log::SetQuiet(true);
  fs::remove_all(dir);
  engine::PrefsOpenResult opened = engine::PreferenceStore::Open(dir);
  if (!opened.store) return false;
  engine::AssetPath::AddRoot(TIDEPOOL_ASSET_DIR);
  Content::Set(LoadGameContent(engine::AssetPath::Resolve("content")));
  Prefs::Use(&*opened.store);
  PlayerData::Load();
  PlayerData::Level = 28;
  PlayerData::SaveLevel();
  PlayerData::SaveTutorial(TutorialEnums::TutorialId::HowToPlayGame, true);
  PlayerData::TotalTimeSpeedUp = 100000;
  PlayerData::SaveTotalTimeSpeedUp();
  int n = 0;
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 5; ++y, ++n) {
      PlayerData::SaveItemStatic(1 + n, x, y);
      if (n < 15) PlayerData::SaveItemMoving(1 + n, x, y);
    }
  Prefs::Use(nullptr);
  Content::Set(GameContent{});
  return true;
}

GameRun RunGame(double seconds, const std::vector<std::string>& extra, bool fullBoard = false) {
  const fs::path state = WorkDir() / "state.json", data = WorkDir() / (fullBoard ? "full" : "data");
  fs::remove(state);
  std::vector<std::string> args{TIDEPOOL_GAME_BINARY, "--headless", "--seed", "1", "--data-dir", data.string(), "--script",
                                WaitScript(seconds, state).string()};
  if (!fullBoard) args.push_back("--reset");
  args.insert(args.end(), extra.begin(), extra.end());
  GameRun run;
  run.child = RunChild(args);
  std::ifstream in(state);
  const nlohmann::json s = nlohmann::json::parse(in, nullptr, false);
  if (!s.is_discarded() && s.contains("frame")) run.frames = s["frame"].get<double>();
  if (!s.is_discarded() && s.contains("/board/cells"_json_pointer))
    for (const auto& cell : s["board"]["cells"])
      if (cell.value("kind", "") == "cat") ++run.cats;
  return run;
}

void BM_CpuPerMinute30Vs60(benchmark::State& state) {
  const double seconds = RunSeconds();
  const int rounds = 2;
  // Start-up (content, pictures, fonts) costs the same at both rates: a run that quits at once
  // measures it, and it is taken off both.
  double cpu60 = 0, cpu30 = 0, startup = 0, frames60 = 0, frames30 = 0;
  for (auto _ : state) {
    for (int i = 0; i < rounds; ++i) {
      // Alternate which rate goes first, so neither always meets the same moment of the machine.
      for (int k = 0; k < 3; ++k) {
        const int kind = (i + k) % 3;  // 0: 60 fps, 1: 30 fps, 2: start-up only
        std::vector<std::string> extra;
        if (kind == 1) extra = {"--set", "fps=30"};
        const GameRun run = RunGame(kind == 2 ? 0 : seconds, extra);
        if (!run.child.ok || run.child.exitCode != 0) {
          state.SkipWithError("the game did not run to the end of its script");
          return;
        }
        (kind == 0 ? cpu60 : kind == 1 ? cpu30 : startup) += run.child.cpuSeconds;
        if (kind == 0) frames60 += run.frames;
        if (kind == 1) frames30 += run.frames;
      }
    }
  }
  const double play = seconds * rounds;
  const double per_min_60 = (cpu60 - startup) / play * 60, per_min_30 = (cpu30 - startup) / play * 60;
  state.counters["cpu_s_per_min_60"] = per_min_60;
  state.counters["cpu_s_per_min_30"] = per_min_30;
  state.counters["startup_cpu_s"] = startup / rounds;
  state.counters["fps_60"] = frames60 / play;
  state.counters["fps_30"] = frames30 / play;
  state.counters["ratio"] = per_min_30 / per_min_60;
  std::printf("\nCPU per minute of play: %.2f s at 60 fps (%.1f frames/s), %.2f s at 30 fps (%.1f frames/s): "
              "ratio %.3f (goal <= 0.55); start-up %.2f s CPU, taken off both\n",
              per_min_60, frames60 / play, per_min_30, frames30 / play, per_min_30 / per_min_60, startup / rounds);
}
BENCHMARK(BM_CpuPerMinute30Vs60)->Iterations(1)->Unit(benchmark::kSecond);

void BM_PeakMemory1080x1920(benchmark::State& state) {
  const double seconds = std::max(2.0, RunSeconds() / 2);
  ChildResult bare;
  GameRun game;
  for (auto _ : state) {
    if (!WriteFullBoardSave(WorkDir() / "full")) {
      state.SkipWithError("cannot write the full board's save");
      return;
    }
    game = RunGame(seconds, {"--size", "1080x1920"}, true);
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) {
      state.SkipWithError("cannot find this program to start the bare window");
      return;
    }
    self[n] = 0;
    bare = RunChild({self, "--bare-window", "1080", "1920", std::to_string(seconds)});
  }
  if (!game.child.ok || game.child.exitCode != 0 || !bare.ok || bare.exitCode != 0) {
    state.SkipWithError("a child did not run to its end");
    return;
  }
  state.counters["game_max_rss_mb"] = game.child.maxRssMb;
  state.counters["bare_max_rss_mb"] = bare.maxRssMb;
  state.counters["ratio"] = game.child.maxRssMb / bare.maxRssMb;
  state.counters["cats_on_board"] = game.cats;
  std::printf("\npeak memory at 1080x1920 (%d cats in the state): game %.1f MB, bare SDL window %.1f MB: ratio %.2f\n", game.cats, game.child.maxRssMb,
              bare.maxRssMb, game.child.maxRssMb / bare.maxRssMb);
}
BENCHMARK(BM_PeakMemory1080x1920)->Iterations(1)->Unit(benchmark::kSecond);

// The baseline child: an offscreen window and software renderer of the game's size, cleared
// and presented at 60 fps for `seconds`.
int BareWindow(int width, int height, double seconds) {
  SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  return bench::PresentBareWindow(width, height, 60, true, [end] { return std::chrono::steady_clock::now() < end; });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::string(argv[1]) == "--bare-window")
    return BareWindow(std::atoi(argv[2]), std::atoi(argv[3]), std::atof(argv[4]));
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  fs::remove_all(WorkDir(), ec);
  return 0;
}
