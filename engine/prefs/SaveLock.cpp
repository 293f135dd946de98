/*
 * Guards a data folder with an exclusive flock on its lock file. Acquire checks and opens the
 * file, takes the lock without waiting and then writes its process id, which a refused copy reads
 * for its message. The returned object owns the descriptor, and the lock lasts as long as that
 * object or one it is moved into.
 */
#include "engine/prefs/SaveLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <utility>

namespace engine {
namespace fs = std::filesystem;

namespace {

// The holder's process id as it wrote it, or empty.
std::string ReadHolder(int fd) {
  char text[32];
  const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
  if (n <= 0) return {};
  long pid = 0;
  auto [end, ec] = std::from_chars(text, text + n, pid);
  // The number must be positive and end at the text's end or a line break: "1234\n" gives 1234,
  // "12x" gives nothing.
  if (ec != std::errc() || pid <= 0 || (end != text + n && *end != '\n')) return {};
  return std::to_string(pid);
}

// Best effort: the id only makes the second copy's message clearer.
void WriteHolder(int fd) {
  const std::string text = std::to_string(::getpid()) + "\n";
  // Emptied first, so a shorter id leaves no digits of a longer, older one behind it.
  if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, text.data(), text.size(), 0);
}

}  // namespace

fs::path SaveLock::LockPath(const fs::path& dataDir) { return dataDir / "save.lock"; }

std::optional<SaveLock> SaveLock::Acquire(const fs::path& dataDir, std::string& error) {
  const fs::path file = LockPath(dataDir);
  struct stat st {};
  if (::lstat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    error = "the lock file " + file.string() + " is not a regular file; move it away or choose another folder with --data-dir";
    return std::nullopt;
  }
  // No link is followed and nothing but a regular file is taken, so the lock never opens a device.
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
  if (fd < 0) {
    error = "cannot open the lock file " + file.string() + ": " + std::strerror(errno) +
            " (choose another folder with --data-dir)";
    return std::nullopt;
  }
  // From here `lock` owns `fd`, so every early return below closes it.
  SaveLock lock(fd);
  // lstat judged the name; this judges the file really opened, in case it was swapped in between.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = "the lock file " + file.string() + " is not a regular file; move it away or choose another folder with --data-dir";
    return std::nullopt;
  }
  int rc;
  while ((rc = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (rc != 0) {
    if (errno == EWOULDBLOCK) {
      const std::string holder = ReadHolder(fd);
      error = "another copy of the game is already running on the data folder " + dataDir.string() +
              (holder.empty() ? std::string() : " (process " + holder + ")") +
              "; close it first, or choose another folder with --data-dir";
    } else {
      error = "cannot lock " + file.string() + ": " + std::strerror(errno);
    }
    return std::nullopt;
  }
  // Written only once the lock is held, so a refused copy never overwrites the holder's id.
  WriteHolder(fd);
  return lock;
}

// The source is left with -1, so its destructor does not close the descriptor and drop the lock.
SaveLock::SaveLock(SaveLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

SaveLock& SaveLock::operator=(SaveLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

SaveLock::~SaveLock() {
  if (fd_ >= 0) ::close(fd_);  // closing the last descriptor lets the lock go
}

}  // namespace engine
