/*
 * Writes analytics events to the event log and plays the cloud's callbacks on the desktop. Checks
 * and token handlers wait in members until Update runs them, while Deliver passes a message on at
 * once.
 */
#include "engine/platform/CloudService.h"

namespace engine::platform {

const char* DependencyStatusName(DependencyStatus status) {
  return status == DependencyStatus::Available ? "available" : "unavailable";
}

nlohmann::json EventLine(std::string_view backend, std::string_view name, const std::vector<EventParameter>& parameters) {
  nlohmann::json params = nlohmann::json::object();
  // The visit keeps each value's own type in the JSON; a repeated name keeps the last value.
  for (const EventParameter& p : parameters)
    std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
  nlohmann::json line = {{"backend", backend}, {"event", name}};
  if (!parameters.empty()) line["params"] = std::move(params);
  return line;
}

void EventLogCloud::LogEvent(std::string_view name, const std::vector<EventParameter>& parameters) {
  log_.Append(EventLine("cloud", name, parameters));
}

void EventLogCloud::SetPushHandlers(MessageHandler onMessage, TokenHandler onToken) {
  on_message_ = std::move(onMessage);
  on_token_ = std::move(onToken);
  // Each registration makes one token call due, or none when the handler is empty.
  token_due_ = static_cast<bool>(on_token_);
}

void EventLogCloud::Update() {
  // The event log is the desktop's back-end: it is there whenever the game runs.
  if (CheckDone done = std::move(pending_)) {
    // Cleared before the call, so `done` may ask for another check, which then runs in the next
    // Update.
    pending_ = nullptr;
    done(DependencyStatus::Available);
  }
  if (token_due_ && on_token_) {
    token_due_ = false;
    on_token_();
  }
}

void EventLogCloud::Deliver(std::string_view sender, std::string_view text) {
  if (on_message_) on_message_(sender, text);
}

}  // namespace engine::platform
