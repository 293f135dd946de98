#pragma once
// One process owns a data folder: an advisory lock on <data-dir>/save.lock, held for the life of
// the process. The store reads its values once at start and writes them back one by one, so two
// copies of the game on one folder would mix their boards cell by cell; the second one must stop
// before it reads or writes anything there.
//
// The lock is flock(2) on an open file: the kernel lets it go when the process ends in any way
// (a kill included), so a crash never leaves a folder locked. The file stays behind on purpose;
// removing it would let a third copy lock a new file while the second still holds the old one.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class SaveLock {
 public:
  static std::filesystem::path LockPath(const std::filesystem::path& dataDir);

  // Takes the folder's lock without waiting. Empty with `error` set when another process holds it
  // (the sentence names the folder and, when it wrote it, that process) or the lock file cannot
  // be used (not a regular file, no permission). The folder must exist.
  static std::optional<SaveLock> Acquire(const std::filesystem::path& dataDir, std::string& error);

  SaveLock(SaveLock&& other) noexcept;
  SaveLock& operator=(SaveLock&& other) noexcept;
  SaveLock(const SaveLock&) = delete;
  SaveLock& operator=(const SaveLock&) = delete;
  ~SaveLock();

 private:
  explicit SaveLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace engine
