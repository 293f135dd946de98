/*
 * Stamps each event, keeps the latest in memory and appends it to a size-capped file as one line.
 */
#include "engine/platform/EventLog.h"

#include <chrono>
#include <fstream>
#include <system_error>

#include "engine/core/Log.h"

namespace engine::platform {

EventLog::EventLog(std::filesystem::path file, std::size_t capBytes) : file_(std::move(file)), cap_(capBytes) {}

bool EventLog::Append(nlohmann::json event) {
  if (!event.contains("t"))
    event["t"] = std::chrono::duration_cast<std::chrono::seconds>(
                     std::chrono::system_clock::now().time_since_epoch()).count();
  recent_.push_back(event);
  if (recent_.size() > kKeptInMemory) recent_.pop_front();
  if (file_.empty()) return true;

  // With `replace`, invalid UTF-8 becomes a replacement character, where the default handler would
  // throw.
  const std::string line = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  std::error_code ec;
  const auto size = std::filesystem::file_size(file_, ec);
  // A missing file sets `ec` and skips the move. With a cap of 262144 bytes, a file of 262100 and
  // a line of 60 make 262160, so the file moves first.
  if (!ec && size + line.size() > cap_) {
    std::filesystem::path older = file_;
    older += ".1";
    std::filesystem::rename(file_, older, ec);
  }
  std::ofstream out(file_, std::ios::app | std::ios::binary);
  out << line;
  out.flush();
  if (!out) {
    if (!warned_) Log::Warning("cannot write the event log " + file_.string());
    // Later failures still return false but log nothing more.
    warned_ = true;
    return false;
  }
  return true;
}

}  // namespace engine::platform
