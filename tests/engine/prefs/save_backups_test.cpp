// Copies of the save: made only from a sound save, rotated newest-first also when the clock moves
// back, and put back in place of a save that is missing or damaged.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "RawSqlite.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/SaveBackups.h"
#include "support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;
using engine::PreferenceStore;
using engine::PrefsOpenStatus;
namespace SaveBackups = engine::SaveBackups;
using namespace std::chrono;

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
void WriteFile(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

class SaveBackupsTest : public ::testing::Test {
 public:
  void SetUp() override {
    engine::Log::SetQuiet(true);
    engine::Clock::SetSource([this] { return now; });
  }
  void TearDown() override { engine::Clock::SetSource(nullptr); }

  fs::path db() const { return PreferenceStore::DatabasePath(dir.path()); }
  // A save holding PlayerLevel = level, with a copy made of it at `now`.
  fs::path SaveAndBackUp(int level) {
    engine::PrefsOpenResult r = PreferenceStore::Open(dir.path());
    EXPECT_TRUE(r.store) << r.message;
    EXPECT_TRUE(r.store->SetInt("PlayerLevel", level));
    std::string error;
    fs::path copy = r.store->MakeBackup(dir.path(), error);
    EXPECT_FALSE(copy.empty()) << error;
    return copy;
  }
  void Damage(const fs::path& file) {
    std::string bytes = ReadFile(file);
    ASSERT_GT(bytes.size(), 100u);
    for (std::size_t i = 0; i < 100; ++i) bytes[i] = static_cast<char>(0xA5);  // the header is gone
    WriteFile(file, bytes);
  }

  system_clock::time_point now = sys_days{year{2026} / 12 / 25} + hours{14};
  testsupport::ScratchDir dir;
};

TEST_F(SaveBackupsTest, KeepsTheNewestCopiesAndDropsTheOldest) {
  std::vector<fs::path> made;
  for (int i = 0; i < 8; ++i) {
    made.push_back(SaveAndBackUp(i + 1));
    now += minutes{30};
  }
  const std::vector<SaveBackups::Backup> kept = SaveBackups::List(dir.path());
  ASSERT_EQ(kept.size(), SaveBackups::kKept);
  for (std::size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(kept[i].file, made[made.size() - 1 - i]);
  EXPECT_EQ(kept.front().file.filename(), "save-20261225T173000Z.db");
  EXPECT_FALSE(fs::exists(made.front()));
  // Nothing half-written is left beside them.
  for (const auto& e : fs::directory_iterator(SaveBackups::Folder(dir.path())))
    EXPECT_EQ(e.path().extension(), ".db") << e.path();
}

TEST_F(SaveBackupsTest, ACopyMadeAfterTheClockWentBackStillCountsAsNewest) {
  for (int i = 0; i < 5; ++i) {
    SaveAndBackUp(i + 1);
    now += minutes{30};
  }
  now -= days{3};
  const fs::path latest = SaveAndBackUp(42);
  const std::vector<SaveBackups::Backup> kept = SaveBackups::List(dir.path());
  ASSERT_EQ(kept.size(), SaveBackups::kKept);
  EXPECT_EQ(kept.front().file, latest);
  ASSERT_TRUE(SaveBackups::NewestGood(dir.path()));
  EXPECT_EQ(SaveBackups::NewestGood(dir.path())->file, latest);
  // Two copies in one second get names of their own.
  const fs::path twin = SaveAndBackUp(43);
  EXPECT_NE(twin, latest);
  EXPECT_EQ(SaveBackups::List(dir.path()).front().file, twin);
}

TEST_F(SaveBackupsTest, ADamagedSaveIsNeverCopiedOverTheGoodOnes) {
  const fs::path good = SaveAndBackUp(5);
  // Many rows, then one of their pages broken: the file still opens but fails integrity_check.
  {
    engine::PrefsOpenResult r = PreferenceStore::Open(dir.path());
    for (int i = 0; i < 400; ++i) r.store->SetString("Row-" + std::to_string(i), std::string(40, 'x'));
    r.store->Checkpoint();
  }
  std::string bytes = ReadFile(db());
  ASSERT_GT(bytes.size(), 4u * 4096);
  for (std::size_t i = 2 * 4096; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(i * 7);
  WriteFile(db(), bytes);
  fs::remove(db().string() + "-wal");
  fs::remove(db().string() + "-shm");

  testsupport::RawSqlite raw(db());
  now += hours{1};
  std::string error;
  EXPECT_TRUE(SaveBackups::Make(raw.get(), dir.path(), now, error).empty());
  EXPECT_NE(error.find("integrity_check"), std::string::npos) << error;
  const std::vector<SaveBackups::Backup> kept = SaveBackups::List(dir.path());
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept.front().file, good);
}

TEST_F(SaveBackupsTest, AMissingSaveComesBackFromTheNewestCopy) {
  SaveAndBackUp(3);
  now += hours{1};
  SaveAndBackUp(7);
  fs::remove(db());
  WriteFile(db().string() + "-wal", std::string(4096, 'w'));  // left behind: must not be replayed

  engine::PrefsOpenResult r = PreferenceStore::Open(dir.path());
  ASSERT_EQ(r.status, PrefsOpenStatus::Restored) << r.message;
  EXPECT_EQ(r.store->GetInt("PlayerLevel"), 7);
  EXPECT_EQ(r.restoredFrom.filename(), "save-20261225T150000Z.db");
  EXPECT_NE(r.message.find("25 Dec 2026"), std::string::npos) << r.message;
  // The copy stays a copy: the save in place is a file of its own.
  ASSERT_TRUE(r.store->SetInt("PlayerLevel", 8));
  r.store.reset();
  EXPECT_EQ(PreferenceStore::Open(dir.path(), false).store->GetInt("PlayerLevel"), 8);
  testsupport::RawSqlite copy(SaveBackups::List(dir.path()).back().file);
  EXPECT_EQ(copy.ValueOf("PlayerLevel"), "3");
}

TEST_F(SaveBackupsTest, ADamagedSaveIsKeptAsideAndTheNewestGoodCopyReplacesIt) {
  SaveAndBackUp(4);
  now += hours{1};
  const fs::path newest = SaveAndBackUp(9);
  Damage(newest);  // the newest copy is itself broken: the one before serves
  Damage(db());

  engine::PrefsOpenResult r = PreferenceStore::Open(dir.path());
  ASSERT_EQ(r.status, PrefsOpenStatus::Restored) << r.message;
  EXPECT_EQ(r.store->GetInt("PlayerLevel"), 4);
  EXPECT_TRUE(fs::exists(r.movedAside));
  EXPECT_NE(r.message.find(r.movedAside.filename().string()), std::string::npos) << r.message;
}

TEST_F(SaveBackupsTest, WithoutAGoodCopyOrWhenAskedForAFreshGameTheSaveStartsAgain) {
  struct Case {
    const char* what;
    bool restore;
    bool damageCopy;
    PrefsOpenStatus want;
  };
  for (const Case& c : {Case{"--reset", false, false, PrefsOpenStatus::Created},
                        Case{"only a damaged copy", true, true, PrefsOpenStatus::Created}}) {
    SCOPED_TRACE(c.what);
    testsupport::ScratchDir own;
    {
      engine::PrefsOpenResult r = PreferenceStore::Open(own.path());
      r.store->SetInt("PlayerLevel", 6);
      std::string error;
      const fs::path copy = r.store->MakeBackup(own.path(), error);
      ASSERT_FALSE(copy.empty()) << error;
      if (c.damageCopy) Damage(copy);
    }
    fs::remove(PreferenceStore::DatabasePath(own.path()));
    engine::PrefsOpenResult r = PreferenceStore::Open(own.path(), c.restore);
    EXPECT_EQ(r.status, c.want) << r.message;
    ASSERT_TRUE(r.store);
    EXPECT_EQ(r.store->GetInt("PlayerLevel", -1), -1);
  }
}

// Offered rather than restored: the save that cannot serve is missing or kept aside either way, a
// fresh save takes its place and the newest good copy is named for the player to choose; without
// a good copy nothing is offered.
TEST_F(SaveBackupsTest, AnOfferLeavesTheChoiceOfTheNewestGoodCopyToThePlayer) {
  struct Case {
    const char* what;
    bool damageSave, damageNewest, damageAll;
    PrefsOpenStatus want;
    const char* offered;  // the copy's name, or "" for none
  };
  const Case cases[] = {
      {"missing", false, false, false, PrefsOpenStatus::Created, "save-20261225T150000Z.db"},
      {"damaged", true, false, false, PrefsOpenStatus::Recovered, "save-20261225T150000Z.db"},
      {"damaged, the newest copy too", true, true, false, PrefsOpenStatus::Recovered, "save-20261225T140000Z.db"},
      {"missing, no good copy", false, true, true, PrefsOpenStatus::Created, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::ScratchDir own;
    std::vector<fs::path> copies;
    for (int level : {4, 9}) {
      engine::PrefsOpenResult r = PreferenceStore::Open(own.path());
      ASSERT_TRUE(r.store && r.store->SetInt("PlayerLevel", level));
      std::string error;
      copies.push_back(r.store->MakeBackup(own.path(), error));
      ASSERT_FALSE(copies.back().empty()) << error;
      now += hours{1};
    }
    now -= hours{2};
    const fs::path save = PreferenceStore::DatabasePath(own.path());
    if (c.damageNewest) Damage(copies[1]);
    if (c.damageAll) Damage(copies[0]);
    if (c.damageSave) Damage(save);
    else fs::remove(save);

    engine::PrefsOpenResult r = PreferenceStore::Open(own.path(), PreferenceStore::BackupUse::Offer);
    EXPECT_EQ(r.status, c.want) << r.message;
    ASSERT_TRUE(r.store);
    EXPECT_EQ(r.store->GetInt("PlayerLevel", -1), -1);  // a fresh save until the player answers
    EXPECT_EQ(r.offered.filename().string(), c.offered);
    EXPECT_EQ(c.damageSave, !r.movedAside.empty() && fs::exists(r.movedAside));
    // Looking the copies over leaves nothing beside them (a -wal, a -shm).
    for (const auto& f : fs::directory_iterator(SaveBackups::Folder(own.path())))
      EXPECT_EQ(f.path().extension(), ".db") << f.path();
  }
}

// The copy a player goes back to is read without touching it: a second copy is opened and removed.
TEST_F(SaveBackupsTest, ACopyIsReadWithoutChangingIt) {
  const fs::path copy = SaveAndBackUp(12);
  const std::string bytes = ReadFile(copy);
  std::string error;
  const std::optional<engine::SaveEntries> entries = PreferenceStore::ReadCopy(copy, error);
  ASSERT_TRUE(entries) << error;
  ASSERT_EQ(entries->size(), 1u);
  EXPECT_EQ(entries->front().first, "PlayerLevel");
  EXPECT_EQ(std::get<std::int32_t>(entries->front().second), 12);
  EXPECT_EQ(ReadFile(copy), bytes);
  std::vector<std::string> beside;
  for (const auto& f : fs::directory_iterator(copy.parent_path())) beside.push_back(f.path().filename().string());
  EXPECT_EQ(beside, std::vector<std::string>{copy.filename().string()});

  EXPECT_FALSE(PreferenceStore::ReadCopy(copy.parent_path() / "save-missing.db", error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
