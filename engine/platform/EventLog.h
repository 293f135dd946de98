#pragma once
// The desktop's analytics sink: one JSON object a line in a file of the data folder, never sent
// anywhere. When a line would take the file past its cap the file moves to "<name>.1" (replacing
// the older one), so the log never holds more than two caps on disk. The last events stay in
// memory for the state dump.
#include <cstddef>
#include <deque>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace engine::platform {

class EventLog {
 public:
  static constexpr std::size_t kDefaultCapBytes = 256 * 1024;
  static constexpr std::size_t kKeptInMemory = 16;

  // An empty path keeps the events in memory only (tests, a data folder that cannot be written).
  explicit EventLog(std::filesystem::path file = {}, std::size_t capBytes = kDefaultCapBytes);

  // Adds "t" (UTC seconds) when missing; false when the line could not be written to the file.
  bool Append(nlohmann::json event);
  const std::deque<nlohmann::json>& recent() const { return recent_; }
  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
  std::size_t cap_;
  std::deque<nlohmann::json> recent_;
  bool warned_ = false;
};

}  // namespace engine::platform
