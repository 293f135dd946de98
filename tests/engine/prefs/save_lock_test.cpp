// One process owns a data folder: a second holder is refused with a sentence naming the folder
// and the holder, the lock goes with its holder however it ends, and the lock file is never
// anything but a regular file of its own.
#include "engine/prefs/SaveLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;
using engine::SaveLock;

TEST(SaveLockTest, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
  testsupport::ScratchDir dir;
  std::string error;
  std::optional<SaveLock> first = SaveLock::Acquire(dir.path(), error);
  ASSERT_TRUE(first) << error;
  // The same process asks twice, so the lock has to belong to the holding object. A lock owned per
  // process, as with POSIX fcntl record locks, would be granted again here.
  std::optional<SaveLock> second = SaveLock::Acquire(dir.path(), error);
  EXPECT_FALSE(second);
  EXPECT_NE(error.find(dir.path().string()), std::string::npos) << error;
  EXPECT_NE(error.find("process " + std::to_string(getpid())), std::string::npos) << error;

  SaveLock moved = std::move(*first);  // moving keeps the lock
  // What is left in first has been moved from, and destroying it must not release the lock that
  // moved now owns.
  first.reset();
  EXPECT_FALSE(SaveLock::Acquire(dir.path(), error));
  { SaveLock gone = std::move(moved); }
  // The inner scope above ended the last owner. The lock taken here is a temporary and goes at the
  // end of the statement.
  EXPECT_TRUE(SaveLock::Acquire(dir.path(), error)) << error;
  EXPECT_TRUE(fs::is_regular_file(SaveLock::LockPath(dir.path())));
}

TEST(SaveLockTest, AKilledHolderLeavesTheFolderFree) {
  testsupport::ScratchDir dir;
  // The pipe is the handshake: the parent's read blocks until the child has tried for the lock and
  // written y or n, so no sleep is needed.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    std::string error;
    std::optional<SaveLock> lock = SaveLock::Acquire(dir.path(), error);
    const char c = lock ? 'y' : 'n';
    (void)!write(ready[1], &c, 1);
    // SIGKILL runs no destructors, so the release checked below cannot depend on SaveLock cleaning
    // up.
    pause();  // holds the lock until killed
    _exit(0);
  }
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  ASSERT_EQ(c, 'y');
  std::string error;
  EXPECT_FALSE(SaveLock::Acquire(dir.path(), error));
  EXPECT_NE(error.find("process " + std::to_string(child)), std::string::npos) << error;

  kill(child, SIGKILL);
  int status = 0;
  // The kill is asynchronous. Only once the child is reaped is it certain that its descriptors are
  // closed and the lock can be free.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  close(ready[0]);
  close(ready[1]);
  EXPECT_TRUE(SaveLock::Acquire(dir.path(), error)) << error;
}

struct BadLockFile {
  const char* what;
  std::function<void(const fs::path& lock, const fs::path& dir)> make;
};
void PrintTo(const BadLockFile& b, std::ostream* os) { *os << b.what; }

class SaveLockFileTest : public ::testing::TestWithParam<BadLockFile> {};

TEST_P(SaveLockFileTest, ALockFileThatIsNotARegularFileIsRefusedUntouched) {
  testsupport::ScratchDir dir;
  const fs::path lock = SaveLock::LockPath(dir.path());
  GetParam().make(lock, dir.path());
  std::string error;
  // For the named pipe, returning at all is part of the check, since a plain blocking open for one
  // end waits for the other.
  EXPECT_FALSE(SaveLock::Acquire(dir.path(), error));
  EXPECT_NE(error.find(lock.string()), std::string::npos) << error;
  EXPECT_FALSE(fs::exists(dir / "target"));  // a link was not followed to make its target
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SaveLockFileTest,
    ::testing::Values(BadLockFile{"LinkToDevNull", [](const fs::path& l, const fs::path&) { fs::create_symlink("/dev/null", l); }},
                      BadLockFile{"DanglingLink", [](const fs::path& l, const fs::path& d) { fs::create_symlink(d / "target", l); }},
                      BadLockFile{"Folder", [](const fs::path& l, const fs::path&) { fs::create_directory(l); }},
                      BadLockFile{"NamedPipe", [](const fs::path& l, const fs::path&) { ASSERT_EQ(mkfifo(l.c_str(), 0600), 0); }}),
    [](const ::testing::TestParamInfo<BadLockFile>& info) { return std::string(info.param.what); });

}  // namespace
