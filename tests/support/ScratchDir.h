/*
 * Makes a folder of its own under the system's temp directory and deletes it with the object. The
 * process id keeps parallel test binaries apart and the counter separates instances within one
 * process, as in tidepool-test-4242-0, then tidepool-test-4242-1.
 */
#pragma once
// A fresh empty folder per test, removed (permissions restored first) when the test ends.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

namespace testsupport {

class ScratchDir {
 public:
  ScratchDir() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("tidepool-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // An earlier process with the same id may have left this folder behind.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    // A folder gets its permissions back before increment steps into it. The error_code overloads
    // keep a filesystem failure from throwing out of the destructor.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
      std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& p) const { return path_ / p; }

 private:
  std::filesystem::path path_;
};

}  // namespace testsupport
