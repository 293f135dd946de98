#pragma once
// What the game accepts from the remote settings document, and the update prompt's condition.
// A document is taken whole or not at all: every known key that is present must have its type
// and a sane range, and the push message list must be well formed; otherwise the last good
// document (or the defaults) stays in place. No value is ever used as an address, a command or
// a file name.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/RemoteSettings.h"

namespace RemoteRules {

inline constexpr std::int32_t kDefaultNotificationTime = 36000;
inline constexpr std::int64_t kMaxNotificationTime = 7 * 24 * 3600;
inline constexpr std::size_t kMaxMessages = 20;
inline constexpr std::size_t kMaxMessageBytes = 400;

struct PushMessage {
  std::string id;
  std::string text;
};

// True when `text` is a document the game takes; otherwise `error` says which key is at fault.
bool Check(std::string_view text, engine::platform::RemoteValues& values, std::string& error);

std::int32_t NotificationTime(const engine::platform::RemoteValues& values);
std::int64_t UpdateVersion(const engine::platform::RemoteValues& values);
bool UpdateSkip(const engine::platform::RemoteValues& values);
std::vector<PushMessage> Messages(const engine::platform::RemoteValues& values);

// A decimal version code, or nothing (empty, signs, spaces or digits beyond 64 bits).
std::optional<std::int64_t> ParseCode(std::string_view text);
// The prompt shows when the build is older than the remote version and that version was not
// dismissed; a build code that does not parse never prompts, a dismissed one that does not counts as 0.
bool ShouldPrompt(std::int64_t remoteVersion, std::string_view bundleCode, std::string_view lastDismissed);

}  // namespace RemoteRules
