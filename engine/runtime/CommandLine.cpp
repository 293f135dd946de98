/*
 * Turns the program's arguments into launch options in one pass from left to right, and supplies
 * the help text and the default data folder. Parsing acts on nothing: it only fills the result,
 * which carries a help flag and an error text for the caller to act on. The first bad argument
 * ends the pass, so the options read before it stay set and those after it are never looked at.
 * The data folder is settled last, once it is known whether an option named one.
 */
#include "engine/runtime/CommandLine.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace engine {
namespace {

// Succeeds only when the whole text is one number that fits T: "12" passes, while "12px", " 12",
// "+12" and an empty text fail. The result does not depend on the locale. With trailing characters
// `out` has already been written when this returns false, so callers must not use it then.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// A window side: no display shows more (a 4K screen turned portrait is 2160x3840), and a frame of
// 4096x4096 already takes 64 MiB.
constexpr int kMinSide = 64, kMaxSide = 4096;
// Shorter frames than a millisecond make a script's waits take millions of frames.
constexpr float kMinFixedDt = 0.001f, kMaxFixedDt = 1.0f;

// Splits at the first 'x', so "540x960" gives 540 and 960, while "540x960x2" fails because "960x2"
// is not a number. `w` and `h` may be changed even on failure.
bool ParseSize(std::string_view text, int& w, int& h) {
  const auto x = text.find('x');
  if (x == std::string_view::npos) return false;
  return ParseNumber(text.substr(0, x), w) && ParseNumber(text.substr(x + 1), h) && w >= kMinSide && h >= kMinSide &&
         w <= kMaxSide && h <= kMaxSide;
}

}  // namespace

// The limits and defaults in this text are written by hand; change them together with the
// constants above, the defaults in LaunchOptions and the messages in ParseCommandLine.
std::string Usage() {
  return "usage: tidepool [options]\n"
         "  --data-dir DIR   where the save and the log live (default $XDG_DATA_HOME/tidepool)\n"
         "  --headless       no window on screen, no sound (offscreen rendering)\n"
         "  --size WxH       window size in pixels, each side 64 to 4096 (default 540x960)\n"
         "  --script FILE    run the commands in FILE (a regular file of at most 1 MiB) against the\n"
         "                   game, then exit\n"
         "  --simulate FILE  play the scripted player described in FILE (JSON) in a throw-away data\n"
         "                   folder, with nothing drawn, and print its milestones\n"
         "  --fixed-dt S     advance every frame by exactly S seconds, 0.001 to 1\n"
         "  --seed N         seed of every random draw\n"
         "  --reset          start from a fresh save (the old one is deleted)\n"
         "  --lang CODE      interface language: en, fr, de, ru, vi, zh-CHS\n"
         "  --gallery FILE   render the art review sheet into FILE (PNG) and exit\n"
         "  --export FILE    write the save as a text code into FILE and exit\n"
         "  --import FILE    replace the save by the code in FILE (the old save is backed up first)\n"
         "                   and exit; a code that does not check out changes nothing\n"
         "  --set NAME=VALUE a developer switch (for example ads=never)\n"
         "  --help           show this text\n";
}

std::filesystem::path DefaultDataDir() {
  // A variable that is set but empty counts as unset; otherwise the result would be a path
  // relative to the working directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "tidepool";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "tidepool";
  return std::filesystem::current_path() / "tidepool-data";
}

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv) {
  ParsedCommandLine result;
  LaunchOptions& o = result.options;
  // Hands back a copy of the result as filled so far, with the message added; a failed parse may
  // therefore leave the data folder empty.
  auto fail = [&](std::string message) {
    result.error = std::move(message);
    return result;
  };
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Takes the next argument as the option's value, whatever it looks like, and moves `i` onto it
    // so that the loop does not read it again as an option. At the end of the list it returns
    // false and moves nothing.
    auto value = [&](std::string_view& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string_view v;
    if (arg == "--help" || arg == "-h") {
      result.showHelp = true;
    } else if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--reset") {
      o.reset = true;
    } else if (arg == "--size") {
      if (!value(v) || !ParseSize(v, o.width, o.height))
        return fail("--size needs WIDTHxHEIGHT, each side 64 to 4096 pixels, for example 540x960");
    } else if (arg == "--script") {
      if (!value(v)) return fail("--script needs a file");
      o.script = std::string(v);
    } else if (arg == "--simulate") {
      if (!value(v) || v.empty()) return fail("--simulate needs a player file");
      o.simulate = std::string(v);
    } else if (arg == "--fixed-dt") {
      float dt = 0;
      // The range test is written as a negation so that "nan", which parses as a float, is refused
      // too: every comparison with it is false.
      if (!value(v) || !ParseNumber(v, dt) || !(dt >= kMinFixedDt && dt <= kMaxFixedDt))
        return fail("--fixed-dt needs seconds between 0.001 and 1, for example 0.016667");
      o.fixedDt = dt;
    } else if (arg == "--seed") {
      std::uint64_t seed = 0;
      // Parsing into an unsigned 64-bit type refuses "-1" and anything above 18446744073709551615
      // instead of wrapping it.
      if (!value(v) || !ParseNumber(v, seed)) return fail("--seed needs a whole number");
      o.seed = seed;
    } else if (arg == "--data-dir") {
      if (!value(v) || v.empty()) return fail("--data-dir needs a folder");
      o.dataDir = std::string(v);
    } else if (arg == "--lang") {
      if (!value(v) || v.empty()) return fail("--lang needs a language code: en, fr, de, ru, vi, zh-CHS");
      o.language = std::string(v);
    } else if (arg == "--gallery") {
      if (!value(v) || v.empty()) return fail("--gallery needs a PNG file");
      o.gallery = std::string(v);
    } else if (arg == "--export") {
      if (!value(v) || v.empty()) return fail("--export needs a file to write the save's code to");
      o.exportFile = std::string(v);
    } else if (arg == "--import") {
      if (!value(v) || v.empty()) return fail("--import needs a file holding a save code");
      o.importFile = std::string(v);
    } else if (arg == "--set") {
      if (!value(v) || v.find('=') == std::string_view::npos) return fail("--set needs NAME=VALUE");
      // Switches pile up in the order given, repeats included, whereas a repeated single-value
      // option keeps its last value.
      o.extra.emplace_back(v);
    } else {
      return fail("unknown option '" + std::string(arg) + "'");
    }
  }
  if (o.dataDir.empty()) o.dataDir = DefaultDataDir();
  return result;
}

}  // namespace engine
