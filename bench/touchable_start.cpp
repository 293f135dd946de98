// Start-up as a player meets it, each start a process of its own, headless (offscreen window,
// software renderer) and paced by its own clock, on a fresh save:
// - process start to the first touchable frame of the game board: the first presented frame
//   after which the game's own frame state says the board takes touches (`/board/touch`), against
//   the loading screen's minimum plus its two fades; goal at most 1.15x;
// - process start to the game's first presented frame, against a bare SDL process that opens the
//   same window and renderer and presents once; goal at most 3x.
// Times are the monotonic clock every process shares: the benchmark's stamp before it starts the
// child against the stamps the game writes into its state (`first_present_ns` for its first
// present, `steady_ns` when the state is written). The first start has an empty picture cache
// (reported on its own, as a player's first start); the figures are the median of the 5 starts
// after it, with the pictures kept, game and bare taking turns.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/support/RunPlace.h"
#include "game/app/shell/LoadingManager.h"

namespace {

namespace fs = std::filesystem;
constexpr int kStarts = 5;

long long SteadyNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

fs::path WorkDir() { return bench::WorkDir("touchable-start"); }

// Runs a child to its end with stdout to `out` (empty: /dev/null); true when it exited with 0.
bool RunChild(const std::vector<std::string>& args, const fs::path& out = {}) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    if (std::FILE* f = std::freopen("/dev/null", "w", stderr)) (void)f;
    if (std::FILE* f = std::freopen(out.empty() ? "/dev/null" : out.c_str(), "w", stdout)) (void)f;
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

long long StampIn(const fs::path& state, const char* key = "steady_ns") {
  std::ifstream in(state);
  const nlohmann::json s = nlohmann::json::parse(in, nullptr, false);
  return !s.is_discarded() && s.contains(key) && s[key].get<long long>() > 0 ? s[key].get<long long>() : -1;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void BM_StartToTouchableBoard(benchmark::State& state) {
  char self[4096];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) {
    state.SkipWithError("cannot find this program to start the bare process");
    return;
  }
  self[n] = 0;
  const fs::path script = WorkDir() / "start.txt", first = WorkDir() / "first.json", touchable = WorkDir() / "touchable.json",
                 bare_out = WorkDir() / "bare.txt";
  std::ofstream(script) << "until 30 /frames_drawn 1\nstate " << first.string() << "\nuntil 30 /board/touch true\nstate "
                        << touchable.string() << "\nquit\n";
  std::vector<double> game_first, game_touchable, bare_first;
  double cold_first = 0, cold_touchable = 0;
  const fs::path cache = WorkDir() / "cache";
  fs::remove_all(cache);
  setenv("XDG_CACHE_HOME", cache.c_str(), 1);  // the children's picture cache
  for (auto _ : state) {
    for (int i = 0; i <= kStarts; ++i) {
      fs::remove(first);
      fs::remove(touchable);
      const long long t0 = SteadyNs();
      if (!RunChild({TIDEPOOL_GAME_BINARY, "--headless", "--reset", "--seed", "1", "--data-dir", (WorkDir() / "data").string(),
                     "--script", script.string()})) {
        state.SkipWithError("the game did not reach a touchable board");
        return;
      }
      const long long f = StampIn(first, "first_present_ns"), t = StampIn(touchable);
      if (f < 0 || t < 0) {
        state.SkipWithError("the game wrote no stamps");
        return;
      }
      if (i == 0) {
        cold_first = static_cast<double>(f - t0) * 1e-6;
        cold_touchable = static_cast<double>(t - t0) * 1e-6;
        continue;
      }
      game_first.push_back(static_cast<double>(f - t0) * 1e-6);
      game_touchable.push_back(static_cast<double>(t - t0) * 1e-6);

      const long long b0 = SteadyNs();
      if (!RunChild({self, "--bare-first-present"}, bare_out)) {
        state.SkipWithError("the bare process did not present");
        return;
      }
      std::ifstream in(bare_out);
      long long b = -1;
      in >> b;
      bare_first.push_back(static_cast<double>(b - b0) * 1e-6);
    }
  }
  const double loading_ms = (LoadingManager::kMinimumSeconds + 2 / LoadingManager::kFadeSpeed) * 1000;
  const double touch = Median(game_touchable), gf = Median(game_first), bf = Median(bare_first);
  state.counters["touchable_ms"] = touch;
  state.counters["loading_screen_ms"] = loading_ms;
  state.counters["touchable_vs_loading"] = touch / loading_ms;
  state.counters["first_present_ms"] = gf;
  state.counters["bare_first_present_ms"] = bf;
  state.counters["first_present_vs_bare"] = gf / bf;
  state.counters["cold_touchable_ms"] = cold_touchable;
  state.counters["cold_touchable_vs_loading"] = cold_touchable / loading_ms;
  state.counters["cold_first_present_ms"] = cold_first;
  std::printf("\nthe first start, no pictures kept: a touchable board %.0f ms (%.2fx the loading screen), first present %.1f ms\n",
              cold_touchable, cold_touchable / loading_ms, cold_first);
  std::printf("\nstart to a touchable board %.0f ms, the loading screen's minimum and fades %.0f ms: %.2fx (goal <= 1.15)\n"
              "start to the first present %.1f ms, a bare SDL process %.1f ms: %.2fx (goal <= 3)\n",
              touch, loading_ms, touch / loading_ms, gf, bf, gf / bf);
}
BENCHMARK(BM_StartToTouchableBoard)->Iterations(1)->Unit(benchmark::kMillisecond);

// The baseline child: the headless game's window and renderer, one clear and present, then the
// stamp on stdout.
int BareFirstPresent() {
  SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* w = SDL_CreateWindow("bare", 0, 0, 540, 960, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  if (!r) return 1;
  SDL_SetRenderDrawColor(r, 191, 234, 210, 255);
  SDL_RenderClear(r);
  SDL_RenderPresent(r);
  std::printf("%lld\n", SteadyNs());
  std::fflush(stdout);
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(w);
  SDL_Quit();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--bare-first-present") return BareFirstPresent();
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
