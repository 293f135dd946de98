// The files beside the save: an unreadable save leaves with its log and shared-memory files under
// one name, so that SQLite can still open the pair and no old log meets the fresh save.
#include "engine/prefs/SaveFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;

void Touch(const fs::path& p, const char* text) { std::ofstream(p) << text; }
std::string Read(const fs::path& p) {
  std::ifstream in(p);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
std::chrono::system_clock::time_point Moment() {
  using namespace std::chrono;
  return sys_days{year{2025} / 12 / 31} + hours{23} + minutes{59} + seconds{58};
}

TEST(SaveFilesTest, StampIsCompactUtc) { EXPECT_EQ(engine::SaveFiles::UtcStamp(Moment()), "20251231T235958Z"); }

TEST(SaveFilesTest, MoveAsideTakesTheCompanionsAlongUnderTheSameName) {
  testsupport::ScratchDir dir;
  Touch(dir / "save.db", "db");
  Touch(dir / "save.db-wal", "wal");
  Touch(dir / "save.db-shm", "shm");
  std::string error;
  fs::path aside = engine::SaveFiles::MoveAside(dir / "save.db", Moment(), error);
  ASSERT_EQ(aside, dir / "save.db.corrupt-20251231T235958Z") << error;
  EXPECT_EQ(Read(aside), "db");
  EXPECT_EQ(Read(aside.string() + "-wal"), "wal");
  EXPECT_EQ(Read(aside.string() + "-shm"), "shm");
  for (const char* gone : {"save.db", "save.db-wal", "save.db-shm"}) EXPECT_FALSE(fs::exists(dir / gone)) << gone;

  // A second one in the same second neither overwrites the first nor pairs with its log.
  Touch(dir / "save.db", "db2");
  Touch(dir / "save.db-wal", "wal2");
  fs::path second = engine::SaveFiles::MoveAside(dir / "save.db", Moment(), error);
  EXPECT_EQ(second, dir / "save.db.corrupt-20251231T235958Z-2");
  EXPECT_EQ(Read(second.string() + "-wal"), "wal2");
  EXPECT_EQ(Read(aside.string() + "-wal"), "wal");
  EXPECT_FALSE(fs::exists(second.string() + "-shm"));
}

TEST(SaveFilesTest, RemoveDeletesTheSaveAndCompanionsAndKeepsOtherFiles) {
  testsupport::ScratchDir dir;
  for (const char* f : {"save.db", "save.db-wal", "save.db-shm", "save.db-journal", "tidepool.log", "save.db.corrupt-1"})
    Touch(dir / f, "x");
  std::string error;
  ASSERT_TRUE(engine::SaveFiles::Remove(dir / "save.db", error)) << error;
  for (const char* gone : {"save.db", "save.db-wal", "save.db-shm", "save.db-journal"})
    EXPECT_FALSE(fs::exists(dir / gone)) << gone;
  EXPECT_TRUE(fs::exists(dir / "tidepool.log"));
  EXPECT_TRUE(fs::exists(dir / "save.db.corrupt-1"));
  EXPECT_TRUE(engine::SaveFiles::Remove(dir / "save.db", error));
}

TEST(SaveFilesTest, RemoveReportsAFileThatStays) {
  testsupport::ScratchDir dir;
  fs::create_directories(dir / "save.db-wal" / "inside");  // a folder where the log should be
  std::string error;
  EXPECT_FALSE(engine::SaveFiles::Remove(dir / "save.db", error));
  EXPECT_NE(error.find("save.db-wal"), std::string::npos) << error;
}

}  // namespace
