/*
 * Turns the `ads=` launch switch into an AdAvailability, and a value back into its word for logs.
 */
#include "engine/platform/AdStandInOptions.h"

namespace engine::platform {

std::optional<AdAvailability> ParseAdAvailability(std::string_view text) {
  // The match is exact, so "Always" is refused.
  if (text == "always") return AdAvailability::Always;
  if (text == "never") return AdAvailability::Never;
  if (text == "flaky") return AdAvailability::Flaky;
  return std::nullopt;
}

const char* AdAvailabilityName(AdAvailability availability) {
  switch (availability) {
    case AdAvailability::Always: return "always";
    case AdAvailability::Never: return "never";
    case AdAvailability::Flaky: return "flaky";
  }
  return "always";
}

bool ReadAdStandInOptions(const std::vector<std::string>& extra, std::optional<std::uint64_t> seed,
                          AdStandInOptions& out, std::string& error) {
  constexpr std::string_view kKey = "ads=";
  if (seed) out.seed = *seed;
  // The last switch wins, as with any repeated option.
  for (const std::string& item : extra) {
    const std::string_view s = item;
    // On an item shorter than the key, substr returns what there is, so the comparison just fails.
    // A bare "ads=" passes with an empty value and is then refused.
    if (s.substr(0, kKey.size()) != kKey) continue;
    const std::optional<AdAvailability> a = ParseAdAvailability(s.substr(kKey.size()));
    if (!a) {
      // By now `out` may already hold the seed and an earlier switch's value.
      error = "--set " + item + ": ads must be always, never or flaky";
      return false;
    }
    out.availability = *a;
  }
  return true;
}

}  // namespace engine::platform
