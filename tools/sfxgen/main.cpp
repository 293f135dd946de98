// sfxgen: renders every sound effect and music loop of the game into <out>/sound/ as 16-bit
// WAV files, writes sounds.json (id -> clip files) and prints the levels of each clip.
// Fails when a clip clips or its true peak is not under the limit.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <thread>

#include "tools/sfxgen/Catalogue.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  fs::path out_dir;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
      out_dir = argv[++i];
    } else {
      std::fprintf(stderr, "usage: sfxgen --out DIR   (writes DIR/sound/*.wav and DIR/sound/sounds.json)\n");
      return 2;
    }
  }
  if (out_dir.empty()) {
    std::fprintf(stderr, "sfxgen: --out DIR is required\n");
    return 2;
  }
  const fs::path sound_dir = out_dir / "sound";
  const fs::path manifest = sound_dir / "sounds.json";
  std::error_code ec;
  fs::create_directories(sound_dir, ec);
  if (ec) {
    std::fprintf(stderr, "sfxgen: cannot create %s: %s\n", sound_dir.c_str(), ec.message().c_str());
    return 1;
  }
  // The manifest is the build's record of a good run: drop it first so a failed run reruns.
  fs::remove(manifest, ec);

  const std::vector<sfx::Recipe> recipes = sfx::Catalogue();
  std::set<std::string> files;
  for (const sfx::Recipe& r : recipes)
    if (!files.insert(r.file).second) {
      std::fprintf(stderr, "sfxgen: clip file %s is used twice\n", r.file.c_str());
      return 1;
    }

  const std::vector<sfx::RenderedClip> clips = sfx::RenderAll(recipes, std::thread::hardware_concurrency());
  bool ok = true;
  std::printf("%-34s %-24s %3s %8s %9s %9s %9s %8s\n", "file", "id", "ch", "seconds", "peak dB", "TP dBTP",
              "RMS dB", "LUFS");
  for (size_t i = 0; i < recipes.size(); ++i) {
    const sfx::Recipe& r = recipes[i];
    const sfx::RenderedClip& c = clips[i];
    const sfx::Levels& lv = c.levels;
    double seconds = sfx::Seconds(static_cast<int>(c.channels[0].size()));
    double lufs = r.music ? lv.integrated_lufs : lv.momentary_max_lufs;
    std::printf("%-34s %-24s %3zu %8.3f %9.2f %9.2f %9.2f %8.2f\n", r.file.c_str(), r.id.c_str(), c.channels.size(),
                seconds, lv.peak_db, lv.true_peak_db, lv.rms_db, lufs);
    if (c.clipped > 0 || lv.true_peak_db >= sfx::kTruePeakLimit) {
      std::fprintf(stderr, "sfxgen: %s clips (%d samples over full scale, true peak %.2f dBTP)\n", r.file.c_str(),
                   c.clipped, lv.true_peak_db);
      ok = false;
    }
    if (!sfx::WriteFile(sound_dir / r.file, c.wav)) {
      std::fprintf(stderr, "sfxgen: cannot write %s\n", (sound_dir / r.file).c_str());
      ok = false;
    }
  }
  if (!ok) return 1;
  std::string json = sfx::ManifestJson(recipes);
  if (!sfx::WriteFile(manifest, sfx::Bytes(json.begin(), json.end()))) {
    std::fprintf(stderr, "sfxgen: cannot write %s\n", manifest.c_str());
    return 1;
  }
  std::printf("sfxgen: %zu clips in %s (effects at %.0f LUFS momentary max, music at %.0f LUFS integrated)\n",
              recipes.size(), sound_dir.c_str(), sfx::kEffectLufs, sfx::kMusicLufs);
  return 0;
}
