// The remote settings fetch against a local HTTP server the test runs on an ephemeral port.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/RemoteSettings.h"
#include "support/ScratchDir.h"

namespace {

using engine::platform::HttpRemoteSettings;
using engine::platform::RemoteFetchResult;
using namespace std::chrono_literals;

// Answers every connection with one fixed response, or holds it open without answering.
class TinyServer {
 public:
  // Returns with the socket already listening, so a client may connect at once even if the thread
  // has not reached accept yet.
  explicit TinyServer(std::string response, bool silent = false) : response_(std::move(response)), silent_(silent) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port; getsockname below reads back which one it was, for
    // url().
    addr.sin_port = 0;
    EXPECT_EQ(bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    EXPECT_EQ(listen(fd_, 4), 0);
    socklen_t len = sizeof addr;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // Started last, because Serve uses fd_, response_ and silent_ from the other thread.
    thread_ = std::thread([this] { Serve(); });
  }
  // stop_ has to be set first: it ends the wait of a silent connection and keeps Serve from
  // accepting again. The shutdown wakes a thread blocked in accept, and the join must finish
  // before the members that Serve reads are destroyed.
  ~TinyServer() {
    stop_ = true;
    shutdown(fd_, SHUT_RDWR);
    close(fd_);
    thread_.join();
  }
  std::string url(const std::string& path = "/remote.json") const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  // Handles one connection at a time. The request is read once and its content ignored, so the
  // answer is the same for whatever path was asked.
  void Serve() {
    while (!stop_) {
      const int c = accept(fd_, nullptr, nullptr);
      if (c < 0) return;
      char buf[2048];
      (void)!read(c, buf, sizeof buf);
      if (silent_) {
        while (!stop_) std::this_thread::sleep_for(10ms);
      } else {
        (void)!write(c, response_.data(), response_.size());
      }
      close(c);
    }
  }
  std::string response_;
  bool silent_;
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// Content-Length is taken from the body, so Http(404, "missing") announces 7 bytes.
std::string Http(int status, const std::string& body) {
  return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Type: application/json\r\nContent-Length: " +
         std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

// The stop flag is never raised here, so a fetch ends by its own result or by the timeout.
RemoteFetchResult FetchNow(const std::string& source, std::chrono::milliseconds timeout = 2000ms) {
  std::atomic<bool> stop{false};
  return HttpRemoteSettings::FetchNow(source, timeout, stop);
}

TEST(RemoteFetch, ServedDocumentArrivesAndServerErrorsAreFailures) {
  struct Case {
    int status;
    std::string body;
    bool ok;
  };
  const Case cases[] = {
      {200, R"({"update_version": 2099010101})", true},
      {200, "{broken", true},  // the fetch carries it; the game judges the text
      {404, "missing", false},
      {500, "{}", false},
  };
  // Each case gets its own server and port. A failed fetch must also carry the status in its error
  // text, such as "404".
  for (const Case& c : cases) {
    TinyServer server(Http(c.status, c.body));
    const RemoteFetchResult r = FetchNow(server.url());
    EXPECT_EQ(r.ok, c.ok) << c.status << " " << r.error;
    if (c.ok) EXPECT_EQ(r.body, c.body);
    else EXPECT_NE(r.error.find(std::to_string(c.status)), std::string::npos) << r.error;
  }
}

TEST(RemoteFetch, NoServerAndSilentServerFailWithinTheTimeLimit) {
  int closed_port;
  {
    TinyServer gone(Http(200, "{}"));
    // The last colon in the URL stands before the port, and stoi stops at the slash:
    // "40123/remote.json" gives 40123. The server is gone when the block ends, so nothing listens
    // on that port for the next fetch.
    closed_port = std::stoi(gone.url().substr(gone.url().rfind(':') + 1));
  }
  const auto t0 = std::chrono::steady_clock::now();
  const RemoteFetchResult refused = FetchNow("http://127.0.0.1:" + std::to_string(closed_port) + "/x", 500ms);
  EXPECT_FALSE(refused.ok);

  TinyServer silent("", true);
  const RemoteFetchResult timed_out = FetchNow(silent.url(), 300ms);
  EXPECT_FALSE(timed_out.ok);
  // Measured across both fetches, whose limits add up to 800 ms; the rest is slack for a slow
  // machine.
  EXPECT_LT(std::chrono::steady_clock::now() - t0, 3s);
}

TEST(RemoteFetch, OnlyWebAddressesAndLocalFilesAreRead) {
  testsupport::ScratchDir dir;
  const auto file = dir.path() / "remote.json";
  std::ofstream(file) << R"({"update_skip": true})";
  EXPECT_TRUE(FetchNow(file.string()).ok);
  EXPECT_TRUE(FetchNow("file://" + file.string()).ok);
  // Two unsupported schemes, an empty source and a path with no file behind it must all come back
  // as failures.
  for (const std::string& bad : std::vector<std::string>{"ftp://example.com/x", "gopher://x", "", (dir / "none.json").string()})
    EXPECT_FALSE(FetchNow(bad).ok) << bad;

  // Ten bytes over the limit, once as a file and once over HTTP, since both ways of reading must
  // keep to kMaxBytes.
  std::ofstream(dir.path() / "big.json") << std::string(HttpRemoteSettings::kMaxBytes + 10, ' ');
  EXPECT_FALSE(FetchNow((dir.path() / "big.json").string()).ok);
  TinyServer big(Http(200, std::string(HttpRemoteSettings::kMaxBytes + 10, ' ')));
  EXPECT_FALSE(FetchNow(big.url()).ok);
}

TEST(RemoteFetch, RedirectsAreNotFollowed) {
  // The target is a local file, a source that FetchNow does read when asked directly; following
  // the redirect would show up as a body.
  TinyServer moved("HTTP/1.1 302 Found\r\nLocation: file:///etc/passwd\r\nContent-Length: 0\r\n\r\n");
  const RemoteFetchResult r = FetchNow(moved.url());
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.body.empty());
}

TEST(RemoteSettingsService, FetchRunsOffTheCallingThreadAndIsPolledOnce) {
  TinyServer slow("", true);
  const auto t0 = std::chrono::steady_clock::now();
  {
    // The limit of 10 s is well above the 5 s checked after the block, so a destructor that waited
    // for the timeout would fail the test.
    HttpRemoteSettings service(slow.url(), 10s);
    service.Fetch();
    EXPECT_LT(std::chrono::steady_clock::now() - t0, 1s);  // Fetch does not wait for the answer
    EXPECT_TRUE(service.Fetching());
    EXPECT_FALSE(service.Poll().has_value());
  }  // leaving stops the transfer instead of waiting out its time limit
  EXPECT_LT(std::chrono::steady_clock::now() - t0, 5s);

  TinyServer good(Http(200, "{}"));
  HttpRemoteSettings service(good.url(), 2s);
  service.Fetch();
  std::optional<RemoteFetchResult> r;
  // At most 400 polls 5 ms apart, about 2 s in all, which is also the time limit of the service.
  for (int i = 0; i < 400 && !r; ++i) {
    r = service.Poll();
    std::this_thread::sleep_for(5ms);
  }
  ASSERT_TRUE(r.has_value());
  EXPECT_TRUE(r->ok);
  // The first Poll that returned the result also used it up.
  EXPECT_FALSE(service.Poll().has_value());
}

TEST(RemoteValues, TypedGettersGiveTheDefaultForMissingOrOtherTypes) {
  engine::platform::RemoteValues v;
  std::string error;
  ASSERT_TRUE(v.Parse(R"({"n": 5, "s": "7", "b": true, "f": 1.5, "big": 18446744073709551615})", error));
  EXPECT_EQ(v.GetLong("n", 1), 5);
  EXPECT_EQ(v.GetLong("s", 1), 1);
  EXPECT_EQ(v.GetLong("f", 1), 1);
  // 18446744073709551615 is 2^64 - 1, too large for a signed 64-bit integer, so the default comes
  // back instead of a wrapped value.
  EXPECT_EQ(v.GetLong("big", 1), 1);
  EXPECT_EQ(v.GetLong("none", 1), 1);
  EXPECT_TRUE(v.GetBool("b", false));
  EXPECT_FALSE(v.GetBool("n", false));
  // The first two are valid JSON whose top level is not an object; the others are cut short or
  // empty.
  for (const char* bad : {"[1]", "\"x\"", "{", ""}) EXPECT_FALSE(v.Parse(bad, error)) << bad;
}

}  // namespace
