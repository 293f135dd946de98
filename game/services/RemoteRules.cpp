/*
 * Validates a remote settings document as a whole, then reads single values out of an accepted
 * one. Check parses into a local object and hands it over only after each rule has passed, so a
 * refused document leaves the caller's values untouched. The readers further down supply defaults
 * for absent keys and lean on those checks for ranges and entry shapes. ShouldPrompt compares the
 * remote version with two codes that arrive as text, both read through ParseCode.
 */
#include "game/services/RemoteRules.h"

#include <charconv>

namespace RemoteRules {

namespace {

// Stops at the first bad entry. An empty list passes, and ids are not compared with each other, so
// duplicates pass too.
bool CheckMessages(const nlohmann::json& list, std::string& error) {
  if (!list.is_array() || list.size() > kMaxMessages) {
    error = "\"messages\" is not a list of at most " + std::to_string(kMaxMessages);
    return false;
  }
  for (const nlohmann::json& m : list) {
    // The order of the tests matters: presence comes before the const operator[], which must not
    // be given a missing key, and the type comes before get, which throws on a mismatch. Sizes are
    // bytes, not letters: 200 two-byte UTF-8 letters already fill the 400 of a text.
    const bool ok = m.is_object() && m.contains("id") && m["id"].is_string() && m.contains("text") &&
                    m["text"].is_string() && !m["id"].get<std::string>().empty() &&
                    m["id"].get<std::string>().size() <= 64 && !m["text"].get<std::string>().empty() &&
                    m["text"].get<std::string>().size() <= kMaxMessageBytes;
    if (!ok) {
      error = "a \"messages\" entry needs a short \"id\" and \"text\"";
      return false;
    }
  }
  return true;
}

}  // namespace

bool Check(std::string_view text, engine::platform::RemoteValues& values, std::string& error) {
  engine::platform::RemoteValues parsed;
  if (!parsed.Parse(text, error)) return false;
  // Refers into `parsed`, so it must not be read after the move at the end.
  const nlohmann::json& doc = parsed.document();
  // -1 stands for "not a whole number that fits": every key below needs 0 or more.
  const auto whole = [&](const char* key) { return parsed.GetLong(key, -1); };
  if (const auto it = doc.find("notification_time"); it != doc.end()) {
    // The limit is 604800 seconds, seven days: 604800 passes and 604801 is refused.
    if (whole("notification_time") < 0 || whole("notification_time") > kMaxNotificationTime) {
      error = "\"notification_time\" is not a whole number of seconds from 0 to " +
              std::to_string(kMaxNotificationTime);
      return false;
    }
  }
  if (const auto it = doc.find("update_version"); it != doc.end()) {
    if (whole("update_version") < 0) {
      error = "\"update_version\" is not a whole number of 0 or more";
      return false;
    }
  }
  if (const auto it = doc.find("update_skip"); it != doc.end() && !it->is_boolean()) {
    error = "\"update_skip\" is not true or false";
    return false;
  }
  // A key that is present but null is refused as well, since null is not an array.
  if (const auto it = doc.find("messages"); it != doc.end() && !CheckMessages(*it, error)) return false;
  values = std::move(parsed);
  return true;
}

std::int32_t NotificationTime(const engine::platform::RemoteValues& values) {
  // The narrowing cannot lose anything for a checked document, whose largest value is 604800.
  return static_cast<std::int32_t>(values.GetLong("notification_time", kDefaultNotificationTime));
}
std::int64_t UpdateVersion(const engine::platform::RemoteValues& values) { return values.GetLong("update_version", 0); }
bool UpdateSkip(const engine::platform::RemoteValues& values) { return values.GetBool("update_skip", false); }

std::vector<PushMessage> Messages(const engine::platform::RemoteValues& values) {
  std::vector<PushMessage> out;
  const nlohmann::json& doc = values.document();
  const auto it = doc.find("messages");
  if (it == doc.end() || !it->is_array()) return out;
  // Keeps the document's order. value() throws on an entry that is not an object, so this relies
  // on Check having accepted the list.
  for (const nlohmann::json& m : *it) out.push_back({m.value("id", ""), m.value("text", "")});
  return out;
}

std::optional<std::int64_t> ParseCode(std::string_view text) {
  std::int64_t v = 0;
  // from_chars would read a leading minus itself, so signs are turned away first.
  if (text.empty() || text.front() == '-' || text.front() == '+') return std::nullopt;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The end test refuses trailing text: "12a" reads 12 but stops at the "a". Leading zeros are
  // fine: "007" gives 7.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return v;
}

// With remote 120, build 118 and dismissed 119 the prompt shows; once 120 is dismissed, 120 < 120
// fails and it stays away. An absent remote version reads as 0, which no parsed build code is
// below.
bool ShouldPrompt(std::int64_t remoteVersion, std::string_view bundleCode, std::string_view lastDismissed) {
  const std::optional<std::int64_t> bundle = ParseCode(bundleCode);
  if (!bundle) return false;
  const std::int64_t last = ParseCode(lastDismissed).value_or(0);
  return *bundle < remoteVersion && last < remoteVersion;
}

}  // namespace RemoteRules
