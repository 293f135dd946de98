#pragma once
// A save as a text code a player can copy, mail or keep in a file and read back on another
// machine: "TIDEPOOL-SAVE-<version>:" then the save's keys and values (JSON, deflated, base64url)
// then ":" and the CRC-32 of those bytes in hex. Decoding checks every byte before anything is used:
// the version, the alphabet, the checksum, the sizes, and each key and value's shape.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

using SaveValue = std::variant<std::int32_t, std::string>;
using SaveEntries = std::vector<std::pair<std::string, SaveValue>>;  // sorted by key, no key twice

namespace SaveCode {

inline constexpr int kVersion = 1;
inline constexpr std::size_t kMaxCodeBytes = 1 << 20;       // what a code file may hold
inline constexpr std::size_t kMaxPayloadBytes = 8u << 20;   // inflated: a code cannot unpack past this
inline constexpr std::size_t kMaxKeyBytes = 128;
inline constexpr std::size_t kMaxValueBytes = 64u << 10;

std::string Encode(const SaveEntries& entries);

// What kind of fault refused a code, for telling a player in their own words.
enum class Fault { None, NotACode, OtherVersion, Damaged };

// True when `text` (spaces and line breaks around it aside) starts as a code of this game does,
// of any version: text that does not is no attempt at a code at all.
bool LooksLikeCode(std::string_view text);

// The entries of a code, or false with `why` in plain words (the first fault found). Spaces and
// line breaks around and inside the code are ignored (a code wrapped by a mail program).
bool Decode(std::string_view code, SaveEntries& entries, std::string& why);
bool Decode(std::string_view code, SaveEntries& entries, std::string& why, Fault& fault);

}  // namespace SaveCode
}  // namespace engine
