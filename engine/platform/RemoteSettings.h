#pragma once
// The remote settings service: a key/value document fetched from a server, read through typed
// getters that take a default. A fetch runs on a worker thread with a time limit; the main thread
// polls for the result once a frame, so no frame ever waits for the network.
//
// HttpRemoteSettings fetches an http(s) address with libcurl, or reads a local file (a path or a
// file:// address); no other scheme, no redirect, and no body over kMaxBytes is accepted.
// FixedRemoteSettings hands the tests' own result to the next poll after a fetch.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include <nlohmann/json.hpp>

namespace engine::platform {

struct RemoteFetchResult {
  bool ok = false;
  std::string body;   // the document when ok
  std::string error;  // why not, for the log
};

// A fetched document's values. A key that is missing or of another type gives the default.
class RemoteValues {
 public:
  // False (and the values left empty) unless `text` is a JSON object.
  bool Parse(std::string_view text, std::string& error);
  std::int64_t GetLong(std::string_view key, std::int64_t fallback) const;
  bool GetBool(std::string_view key, bool fallback) const;
  const nlohmann::json& document() const { return document_; }

 private:
  nlohmann::json document_ = nlohmann::json::object();
};

class RemoteSettingsService {
 public:
  virtual ~RemoteSettingsService() = default;
  // Starts a fetch unless one is running.
  virtual void Fetch() = 0;
  // The finished fetch, once; nothing while it runs or when none was started.
  virtual std::optional<RemoteFetchResult> Poll() = 0;
  virtual bool Fetching() const = 0;
};

class HttpRemoteSettings : public RemoteSettingsService {
 public:
  static constexpr std::size_t kMaxBytes = 64 * 1024;

  HttpRemoteSettings(std::string source, std::chrono::milliseconds timeout);
  // Stops a running fetch at once (the transfer checks a stop flag) and joins the worker.
  ~HttpRemoteSettings() override;
  HttpRemoteSettings(const HttpRemoteSettings&) = delete;
  HttpRemoteSettings& operator=(const HttpRemoteSettings&) = delete;

  void Fetch() override;
  std::optional<RemoteFetchResult> Poll() override;
  bool Fetching() const override { return running_; }
  const std::string& source() const { return source_; }

  // The fetch itself, on the calling thread; `stop` ends a transfer early.
  static RemoteFetchResult FetchNow(const std::string& source, std::chrono::milliseconds timeout,
                                    const std::atomic<bool>& stop);

 private:
  std::string source_;
  std::chrono::milliseconds timeout_;
  std::thread worker_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> running_{false};
  std::mutex mutex_;
  std::optional<RemoteFetchResult> result_;
};

class FixedRemoteSettings : public RemoteSettingsService {
 public:
  explicit FixedRemoteSettings(RemoteFetchResult result) : result_(std::move(result)) {}
  void Fetch() override { due_ = true; ++fetches; }
  std::optional<RemoteFetchResult> Poll() override {
    if (!due_) return std::nullopt;
    due_ = false;
    return result_;
  }
  bool Fetching() const override { return due_; }
  void SetResult(RemoteFetchResult result) { result_ = std::move(result); }
  int fetches = 0;

 private:
  RemoteFetchResult result_;
  bool due_ = false;
};

}  // namespace engine::platform
