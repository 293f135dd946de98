#pragma once
// The command line of the game binary.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct LaunchOptions {
  bool headless = false;
  int width = 540, height = 960;
  std::filesystem::path script;
  std::filesystem::path simulate;      // play the player described in this file at speed, then report
  std::optional<float> fixedDt;        // seconds per frame, exact
  std::optional<std::uint64_t> seed;
  std::filesystem::path dataDir;       // resolved: --data-dir or $XDG_DATA_HOME/tidepool
  bool reset = false;
  std::string language;                // empty: the device's
  std::filesystem::path gallery;       // render the review sheet into this PNG and exit
  bool gpuWhenHeadless = false;        // headless runs draw with the GPU renderer when one opens
  std::optional<int> frameRate;        // holds for the run over the player's setting (the game sets it from --set fps)
  std::vector<std::string> extra;      // NAME=VALUE switches a game may read (--set NAME=VALUE)
  std::filesystem::path exportFile;    // write the save's code here and exit
  std::filesystem::path importFile;    // replace the save by the code in this file and exit
  // The colour of the first scene's first frame (0xRRGGBB), shown as soon as the window opens,
  // before the first scene is built; none: the window stays as the system made it until then.
  std::optional<std::uint32_t> openingColour;
};

struct ParsedCommandLine {
  LaunchOptions options;
  bool showHelp = false;
  std::string error;  // non-empty: print it with the usage and exit 2
};

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv);
std::string Usage();
// $XDG_DATA_HOME/tidepool, else $HOME/.local/share/tidepool, else ./tidepool-data.
std::filesystem::path DefaultDataDir();

}  // namespace engine
