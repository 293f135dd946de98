#pragma once
// The cloud service as the game sees it: a dependency check that must pass first, analytics
// events with typed parameters, and push messaging (a registration token and messages).
// Results are handed over from Update, which the owner calls once a frame on the main thread.
//
// The desktop's EventLogCloud writes events to the data folder's event log and takes its push
// messages from the remote settings document (the game hands them over); MemoryCloud is the
// tests' stand-in, which records what it is sent.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/platform/EventLog.h"

namespace engine::platform {

struct EventParameter {
  std::string name;
  std::variant<double, std::int64_t, std::string> value;
};

enum class DependencyStatus : std::uint8_t { Available, Unavailable };
const char* DependencyStatusName(DependencyStatus status);

class CloudService {
 public:
  using CheckDone = std::function<void(DependencyStatus)>;
  using MessageHandler = std::function<void(std::string_view sender, std::string_view text)>;
  using TokenHandler = std::function<void()>;

  virtual ~CloudService() = default;
  // Starts the check; `done` runs once, from a later Update.
  virtual void CheckDependencies(CheckDone done) = 0;
  // An event with no parameters is logged bare.
  virtual void LogEvent(std::string_view name, const std::vector<EventParameter>& parameters) = 0;
  // Replaces the handlers (empty ones remove them); the token arrives from a later Update.
  virtual void SetPushHandlers(MessageHandler onMessage, TokenHandler onToken) = 0;
  virtual void Update() = 0;
};

// One event as a log line: {"backend", "event", "params": {name: value}}.
nlohmann::json EventLine(std::string_view backend, std::string_view name, const std::vector<EventParameter>& parameters);

class EventLogCloud : public CloudService {
 public:
  explicit EventLogCloud(EventLog& log) : log_(log) {}
  void CheckDependencies(CheckDone done) override { pending_ = std::move(done); }
  void LogEvent(std::string_view name, const std::vector<EventParameter>& parameters) override;
  void SetPushHandlers(MessageHandler onMessage, TokenHandler onToken) override;
  void Update() override;
  // A push message as the desktop receives it (from the remote document).
  void Deliver(std::string_view sender, std::string_view text);

 private:
  EventLog& log_;
  CheckDone pending_;
  MessageHandler on_message_;
  TokenHandler on_token_;
  bool token_due_ = false;
};

class MemoryCloud : public CloudService {
 public:
  struct Event {
    std::string name;
    std::vector<EventParameter> parameters;
  };
  DependencyStatus status = DependencyStatus::Available;
  std::vector<Event> events;
  int checks = 0;
  MessageHandler on_message;
  TokenHandler on_token;

  void CheckDependencies(CheckDone done) override {
    ++checks;
    pending_ = std::move(done);
  }
  void LogEvent(std::string_view name, const std::vector<EventParameter>& parameters) override {
    events.push_back({std::string(name), parameters});
  }
  void SetPushHandlers(MessageHandler onMessage, TokenHandler onToken) override {
    on_message = std::move(onMessage);
    on_token = std::move(onToken);
  }
  void Update() override {
    if (CheckDone done = std::move(pending_)) {
      pending_ = nullptr;
      done(status);
    }
  }

 private:
  CheckDone pending_;
};

}  // namespace engine::platform
