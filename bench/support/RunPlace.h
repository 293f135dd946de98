#pragma once
// Where and how long the benchmarks that start processes run: a folder of this process under the
// build's bench cache, and TIDEPOOL_BENCH_SECONDS (default 10) of wall time per run.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace bench {

inline double RunSeconds() {
  const char* env = std::getenv("TIDEPOOL_BENCH_SECONDS");
  const double s = env ? std::atof(env) : 10;
  return s > 0.5 ? s : 10;
}

// Made on first use; the program removes it at its end.
inline std::filesystem::path WorkDir(const std::string& name) {
  static const std::filesystem::path dir = [&] {
    std::filesystem::path d = std::filesystem::path(TIDEPOOL_BENCH_CACHE_DIR) / (name + "-" + std::to_string(getpid()));
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

}  // namespace bench
