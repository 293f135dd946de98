/*
 * Fetches a small JSON document on a worker thread and reads typed values from it. Fetch starts
 * the worker, which runs FetchNow and stores its outcome under the mutex; Poll takes that outcome
 * out on the caller's thread, and RemoteValues::Parse can then read the body. The atomic running_
 * flag allows one worker at a time, and stop_ lets the destructor cut a transfer short before it
 * joins.
 */
#include "engine/platform/RemoteSettings.h"

#include <curl/curl.h>

#include <cstdint>

#include <fstream>
#include <mutex>

namespace engine::platform {

// ---- values ----

bool RemoteValues::Parse(std::string_view text, std::string& error) {
  // Emptied before parsing, so a failed parse does not leave the previous document's values
  // readable.
  document_ = nlohmann::json::object();
  // The false turns exceptions off; bad input comes back as a discarded value instead.
  nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (parsed.is_discarded()) {
    error = "not JSON";
    return false;
  }
  if (!parsed.is_object()) {
    error = "not a JSON object";
    return false;
  }
  document_ = std::move(parsed);
  return true;
}

std::int64_t RemoteValues::GetLong(std::string_view key, std::int64_t fallback) const {
  const auto it = document_.find(key);
  if (it == document_.end()) return fallback;
  // A value above INT64_MAX, such as 9223372036854775808, would turn negative in the conversion
  // below. A number written as 5.0 is a float and gives the fallback too.
  if (it->is_number_unsigned() && it->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) return fallback;
  return it->is_number_integer() ? it->get<std::int64_t>() : fallback;
}

bool RemoteValues::GetBool(std::string_view key, bool fallback) const {
  const auto it = document_.find(key);
  return it != document_.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

// ---- fetching ----

namespace {

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

RemoteFetchResult ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {false, {}, "cannot read " + path};
  // Room for one byte over the limit tells a file of exactly 65536 bytes, which is accepted, from
  // a longer one, without reading the rest.
  std::string body(HttpRemoteSettings::kMaxBytes + 1, '\0');
  in.read(body.data(), static_cast<std::streamsize>(body.size()));
  body.resize(static_cast<std::size_t>(in.gcount()));
  if (body.size() > HttpRemoteSettings::kMaxBytes) return {false, {}, path + " is too large"};
  return {true, std::move(body), {}};
}

struct Transfer {
  std::string body;
  bool tooLarge = false;
  const std::atomic<bool>* stop = nullptr;
};

size_t Write(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  // Checked before appending, so the body does not grow past the limit whatever length the server
  // announces.
  if (t->body.size() + n > HttpRemoteSettings::kMaxBytes) {
    t->tooLarge = true;
    return 0;  // ends the transfer
  }
  t->body.append(data, n);
  return n;
}

// A nonzero return makes curl abort the transfer.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Transfer*>(user)->stop->load() ? 1 : 0;
}

RemoteFetchResult FetchHttp(const std::string& url, std::chrono::milliseconds timeout, const std::atomic<bool>& stop) {
  GlobalInit();
  CURL* curl = curl_easy_init();
  if (!curl) return {false, {}, "cannot start a transfer"};
  Transfer t;
  t.stop = &stop;
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  // Keeps curl from using signals for its timeouts, which does not work reliably in a process with
  // several threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeout.count()));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Write);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Progress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
  // Curl calls Progress only with this switched off; without it the stop flag would go unread.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  const CURLcode code = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(curl);
  // Tested before the curl code, because the refused write also fails the transfer and would be
  // reported as a plain write error.
  if (t.tooLarge) return {false, {}, "the document is too large"};
  if (code != CURLE_OK) return {false, {}, curl_easy_strerror(code)};
  // Redirects are not followed, so a 301 ends here as an error.
  if (status != 200) return {false, {}, "HTTP status " + std::to_string(status)};
  return {true, std::move(t.body), {}};
}

}  // namespace

RemoteFetchResult HttpRemoteSettings::FetchNow(const std::string& source, std::chrono::milliseconds timeout,
                                               const std::atomic<bool>& stop) {
  if (StartsWith(source, "http://") || StartsWith(source, "https://")) return FetchHttp(source, timeout, stop);
  if (StartsWith(source, "file://")) return ReadFile(source.substr(7));
  if (source.find("://") != std::string::npos) return {false, {}, "unsupported address " + source};
  if (source.empty()) return {false, {}, "no address"};
  return ReadFile(source);
}

HttpRemoteSettings::HttpRemoteSettings(std::string source, std::chrono::milliseconds timeout)
    : source_(std::move(source)), timeout_(timeout) {
  GlobalInit();  // on the main thread, before any worker: the global set-up is not thread-safe
}

HttpRemoteSettings::~HttpRemoteSettings() {
  stop_ = true;
  if (worker_.joinable()) worker_.join();
}

void HttpRemoteSettings::Fetch() {
  if (running_) return;
  // Assigning to a std::thread that is still joinable would terminate the program.
  if (worker_.joinable()) worker_.join();  // finished: its result is already stored
  // Set before the thread starts, so that Fetching() is true on return and the worker's own reset
  // cannot be overwritten.
  running_ = true;
  worker_ = std::thread([this] {
    RemoteFetchResult r = FetchNow(source_, timeout_, stop_);
    {
      std::lock_guard lock(mutex_);
      result_ = std::move(r);
    }
    // Cleared after the result is stored: once Fetching() turns false, Poll can find it.
    running_ = false;
  });
}

std::optional<RemoteFetchResult> HttpRemoteSettings::Poll() {
  std::lock_guard lock(mutex_);
  std::optional<RemoteFetchResult> r = std::move(result_);
  // A moved-from optional still holds a value, so without the reset the next poll would report a
  // second, hollow result.
  result_.reset();
  return r;
}

}  // namespace engine::platform
