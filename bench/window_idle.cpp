// The game idle in a real window (an X server of its own, Xvfb), against a bare SDL program that
// opens the same window with the same kind of renderer and only clears and presents, at the same
// rate, measured in turns in the same run:
// - at 60 fps (`--set fps=60`) and at 30 fps (`--set fps=30`); goal at most 2x the bare window;
// - in the background (the pause step, as a minimised window or a phone's home button); goal near 0.
// CPU comes from /proc/PID/stat over TIDEPOOL_BENCH_SECONDS (default 10) after the start-up and
// the idle delay have passed; the game runs without a script, as a player starts it, on an empty
// board of a fresh save. Needs Xvfb; without it the benchmark says so.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/BareWindow.h"
#include "bench/support/RunPlace.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::duration;
using std::chrono::steady_clock;

constexpr int kWidth = 540, kHeight = 960;
constexpr double kSettleSeconds = 7;  // start-up, the loading screen, and the idle delay after it

using bench::RunSeconds;
fs::path WorkDir() { return bench::WorkDir("window-idle"); }

pid_t Spawn(const std::vector<std::string>& args, const std::string& display) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
    unsetenv("SDL_VIDEODRIVER");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (std::FILE* null = std::freopen("/dev/null", "w", stderr)) (void)null;
    if (std::FILE* null = std::freopen("/dev/null", "w", stdout)) (void)null;
    execvp(argv[0], argv.data());
    _exit(127);
  }
  return pid;
}

bool Stop(pid_t pid) {
  kill(pid, SIGTERM);
  int status = 0;
  for (int i = 0; i < 100; ++i) {
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return false;
}

// User and system CPU seconds of a running process; negative when it is gone.
double CpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto close = all.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream rest(all.substr(close + 2));
  std::string field;
  double utime = 0, stime = 0;
  for (int i = 3; i <= 15 && rest >> field; ++i) {
    if (i == 14) utime = std::atof(field.c_str());
    if (i == 15) stime = std::atof(field.c_str());
  }
  return (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Percent of one core over `seconds`; negative when the process ended meanwhile.
double CpuPercent(pid_t pid, double seconds) {
  const double a = CpuSeconds(pid);
  std::this_thread::sleep_for(duration<double>(seconds));
  const double b = CpuSeconds(pid);
  if (a < 0 || b < 0) return -1;
  return (b - a) / seconds * 100;
}

bool OnPath(const char* tool) {
  const std::string cmd = std::string("command -v ") + tool + " >/dev/null 2>&1";
  return std::system(cmd.c_str()) == 0;
}

// An X server of the benchmark's own on the first free display number from 150.
struct XServer {
  pid_t pid = -1;
  std::string display;
  XServer() {
    for (int n = 150; n < 200; ++n) {
      if (fs::exists("/tmp/.X11-unix/X" + std::to_string(n)) || fs::exists("/tmp/.X" + std::to_string(n) + "-lock")) continue;
      display = ":" + std::to_string(n);
      pid = Spawn({"Xvfb", display, "-screen", "0", std::to_string(kWidth) + "x" + std::to_string(kHeight) + "x24"}, "");
      for (int i = 0; i < 50 && !fs::exists("/tmp/.X11-unix/X" + std::to_string(n)); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      return;
    }
  }
  ~XServer() {
    if (pid > 0) Stop(pid);
  }
};

std::string SelfPath() {
  char self[4096];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return {};
  self[n] = 0;
  return self;
}

pid_t StartGame(const XServer& x, int fps) {
  fs::remove_all(WorkDir() / "data");
  return Spawn({TIDEPOOL_GAME_BINARY, "--reset", "--seed", "1", "--data-dir", (WorkDir() / "data").string(), "--size",
                std::to_string(kWidth) + "x" + std::to_string(kHeight), "--set", "fps=" + std::to_string(fps)},
               x.display);
}

// The game goes to the background the way a minimised window or a phone's home button sends it
// there (the pause step), through a script that waits out the start-up first.
pid_t StartGameInTheBackground(const XServer& x) {
  fs::remove_all(WorkDir() / "data");
  const fs::path script = WorkDir() / "background.txt";
  std::ofstream(script) << "wait " << kSettleSeconds - 1 << "\nbackground\nwait 100000\n";
  return Spawn({TIDEPOOL_GAME_BINARY, "--reset", "--seed", "1", "--data-dir", (WorkDir() / "data").string(), "--size",
                std::to_string(kWidth) + "x" + std::to_string(kHeight), "--script", script.string()},
               x.display);
}

struct Measured {
  double game = 0, bare = 0;
  int runs = 0;
};

void BM_IdleInAWindow(benchmark::State& state) {
  if (!OnPath("Xvfb")) {
    state.SkipWithError("needs Xvfb (apt-get install xvfb)");
    return;
  }
  const double seconds = RunSeconds();
  const std::string self = SelfPath();
  XServer x;
  if (x.pid <= 0) {
    state.SkipWithError("cannot start Xvfb");
    return;
  }
  Measured at60, at30, background;
  for (auto _ : state) {
    for (int round = 0; round < 2; ++round) {
      for (int k = 0; k < 5; ++k) {
        const int kind = (round + k) % 5;  // 0/1: game/bare at 60, 2/3: game/bare at 30, 4: game in the background
        const int fps = kind < 2 || kind == 4 ? 60 : 30;
        const bool bare = kind == 1 || kind == 3;
        const pid_t pid = bare        ? Spawn({self, "--bare-window", std::to_string(fps)}, x.display)
                          : kind == 4 ? StartGameInTheBackground(x)
                                      : StartGame(x, fps);
        std::this_thread::sleep_for(duration<double>(bare ? 1.0 : kSettleSeconds));
        const double cpu = CpuPercent(pid, seconds);
        const bool clean = Stop(pid);
        if (cpu < 0 || !clean) {
          state.SkipWithError(bare ? "the bare window did not run to its end" : "the game did not run to its end");
          return;
        }
        Measured& m = kind < 2 ? at60 : kind < 4 ? at30 : background;
        (bare ? m.bare : m.game) += cpu;
        if (!bare) ++m.runs;
      }
    }
  }
  for (Measured* m : {&at60, &at30, &background}) {
    m->game /= m->runs;
    m->bare /= m->runs;
  }
  background.bare = at60.bare;  // a bare window does not pause: the figure is set against it at 60
  state.counters["game_60"] = at60.game;
  state.counters["bare_60"] = at60.bare;
  state.counters["ratio_60"] = at60.game / at60.bare;
  state.counters["game_30"] = at30.game;
  state.counters["bare_30"] = at30.bare;
  state.counters["ratio_30"] = at30.game / at30.bare;
  state.counters["game_background"] = background.game;
  state.counters["ratio_background"] = background.game / at60.bare;
  std::printf("\nCPU idle in a window (percent of one core): 60 fps game %.1f, bare %.1f (%.2fx); 30 fps game %.1f, "
              "bare %.1f (%.2fx); background %.1f (%.3fx the bare window at 60)\n",
              at60.game, at60.bare, at60.game / at60.bare, at30.game, at30.bare, at30.game / at30.bare, background.game,
              background.game / at60.bare);
}
BENCHMARK(BM_IdleInAWindow)->Iterations(1)->Unit(benchmark::kSecond);

// The baseline child: the game's window size and kind of renderer (accelerated, no vsync; the
// game paces itself), cleared and presented at `fps` until SIGTERM.
volatile sig_atomic_t g_stop = 0;

int BareWindow(int fps) {
  SDL_Init(SDL_INIT_VIDEO);
  signal(SIGTERM, [](int) { g_stop = 1; });  // after SDL's own, which it installs on init
  return bench::PresentBareWindow(kWidth, kHeight, fps, false, [] { return g_stop == 0; });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--bare-window") return BareWindow(std::atoi(argv[2]));
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  fs::remove_all(WorkDir(), ec);
  return 0;
}
