#pragma once
// How the desktop ad stand-in behaves: whether ads are there to show, how long they last.
// Chosen on the command line with `--set ads=always|never|flaky`.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::platform {

enum class AdAvailability : std::uint8_t {
  Always,  // every load fills
  Never,   // no load ever fills
  Flaky,   // each load fills with even odds, drawn from a seeded generator
};

struct AdStandInOptions {
  AdAvailability availability = AdAvailability::Always;
  std::uint64_t seed = 1;            // of the flaky draws; its own stream, apart from the game's
  float videoSeconds = 5;            // a rewarded video's countdown before it can be closed
  float interstitialSeconds = 3;
  float loadSeconds = 0.5f;          // a load's delay before it fills or fails
  float flakySeconds = 5;            // flaky: a rewarded video is drawn again this often
  bool overlay = true;               // draw the videos and the banner (tests of the logic leave it off)
};

std::optional<AdAvailability> ParseAdAvailability(std::string_view text);
const char* AdAvailabilityName(AdAvailability availability);

// The options from the launch switches ("ads=VALUE" in `extra`; the seed from --seed). False,
// with a message naming the switch, when the value is not one of the three.
bool ReadAdStandInOptions(const std::vector<std::string>& extra, std::optional<std::uint64_t> seed,
                          AdStandInOptions& out, std::string& error);

}  // namespace engine::platform
