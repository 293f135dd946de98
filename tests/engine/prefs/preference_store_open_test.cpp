// Opening a save that is damaged, in a folder that cannot be written, and deleting it for --reset.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "RawSqlite.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;
using engine::PreferenceStore;
using engine::PrefsOpenStatus;
using testsupport::RawSqlite;

// Checks what PreferenceStore::Open does with a save or folder it cannot simply use, and what
// DeleteDatabase removes. Most cases are table driven: a small struct pairs a name with a function
// that prepares the scratch folder, and one test body then opens the store and checks the status,
// the message and the files left behind. Damage is answered with Recovered and a fresh save, while
// unusable folders and odd file types give Failed. The shared fixture pins the clock, which makes
// the name of a moved save predictable.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
// Replaces the whole file. The stream closes on return, so the bytes are there for an Open that
// follows.
void WriteFile(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}
// Gives the same bytes on every run, from a linear congruential generator with a fixed seed; the
// unsigned arithmetic wraps by definition. The shift skips the low bits, which repeat with short
// periods. The first step gives x = 3554416254, so the first byte is 0xDC, which already rules out
// an SQLite header, as that begins with "S".
std::string Garbage(std::size_t n) {
  std::string s(n, '\0');
  unsigned x = 12345;
  for (char& c : s) c = static_cast<char>((x = x * 1103515245u + 12345u) >> 16);
  return s;
}

// The members are public because the functions in the parameter tables call them on a fixture
// passed in from outside the class.
class PreferenceStoreOpenTest : public ::testing::Test {
 public:
  void SetUp() override {
    engine::Log::SetQuiet(true);
    using namespace std::chrono;
    // This moment, 2026-03-14 15:09:26, is the one spelled out in kAside; change the two together.
    engine::Clock::SetSource([] { return sys_days{year{2026} / 3 / 14} + hours{15} + minutes{9} + seconds{26}; });
  }
  // The source is set through a static call and would otherwise stay pinned for later tests in the
  // same process.
  void TearDown() override { engine::Clock::SetSource(nullptr); }
  fs::path db() const { return PreferenceStore::DatabasePath(dir.path()); }
  // The store closes when r goes out of scope, so the caller can then edit the file directly.
  void MakeSaveWithRows(int rows) {
    engine::PrefsOpenResult r = PreferenceStore::Open(dir.path());
    ASSERT_TRUE(r.store);
    for (int i = 0; i < rows; ++i)
      ASSERT_TRUE(r.store->SetString("ItemStatic-" + std::to_string(i), std::string(40, static_cast<char>('a' + i % 26))));
  }
  // A save of a few keys as an SQLite client makes it: a table page and an index page.
  void MakeSaveWithKeys(const fs::path& file, const std::string& prefix) {
    RawSqlite raw(file);
    raw.Query("CREATE TABLE prefs(key TEXT PRIMARY KEY, value)");
    raw.Query("PRAGMA user_version = 1");
    for (int i = 0; i < 8; ++i) raw.Query("INSERT INTO prefs VALUES(?1, ?2)", prefix + std::to_string(i), "v");
    // Switched last, so the table and its rows go into the main file and only later writes go to a
    // -wal.
    raw.Query("PRAGMA journal_mode = WAL");
  }
  testsupport::ScratchDir dir;
};

// The name expected for a moved save: the usual file name plus the pinned time in UTC.
const char* const kAside = "save.db.corrupt-20260314T150926Z";

// Ways a save stops being one; each leaves save.db (and maybe -wal/-shm) as the test finds it.
struct Damage {
  const char* what;
  // Gets the fixture, so a case can use db(), dir and the MakeSave helpers.
  std::function<void(PreferenceStoreOpenTest&)> apply;
};

// gtest finds this by argument-dependent lookup and prints the name instead of the raw bytes of
// the struct.
void PrintTo(const Damage& d, std::ostream* os) { *os << d.what; }

class PreferenceStoreDamageTest : public PreferenceStoreOpenTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(PreferenceStoreDamageTest, DamagedSaveIsMovedAsideAndAFreshOneStarts) {
  GetParam().apply(*this);
  // Has to be read between the damage and Open, because Open moves the file away.
  const std::string damaged = ReadFile(db());

  engine::PrefsOpenResult r = PreferenceStore::Open(dir.path());
  ASSERT_EQ(r.status, PrefsOpenStatus::Recovered) << r.message;
  ASSERT_TRUE(r.store);
  EXPECT_EQ(r.movedAside, dir / kAside);
  EXPECT_NE(r.message.find(kAside), std::string::npos) << r.message;
  // Comparing inside EXPECT_TRUE keeps a mismatch from printing kilobytes of binary.
  EXPECT_TRUE(ReadFile(dir / kAside) == damaged);  // kept byte for byte for whoever wants to rescue it
  EXPECT_EQ(r.store->size(), 0u);

  ASSERT_TRUE(r.store->SetInt("PlayerLevel", 3));
  // Closes the store, so the second Open has to read the level from disk. Its status must be
  // Opened: the fresh save is an ordinary one and is not recovered again.
  r.store.reset();
  engine::PrefsOpenResult again = PreferenceStore::Open(dir.path());
  EXPECT_EQ(again.status, PrefsOpenStatus::Opened);
  ASSERT_TRUE(again.store);
  EXPECT_EQ(again.store->GetInt("PlayerLevel"), 3);
  EXPECT_EQ(again.store->size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PreferenceStoreDamageTest,
    ::testing::Values(
        Damage{"GarbageBytes", [](PreferenceStoreOpenTest& t) { WriteFile(t.db(), Garbage(8192)); }},
        Damage{"GarbageWithWalAndShm",
               [](PreferenceStoreOpenTest& t) {
                 WriteFile(t.db(), Garbage(8192));
                 // The stale companions must not leak into the fresh save, which has to start with
                 // no keys and open normally the next time.
                 WriteFile(t.db().string() + "-wal", Garbage(4096));
                 WriteFile(t.db().string() + "-shm", Garbage(32768));
               }},
        Damage{"ShortText", [](PreferenceStoreOpenTest& t) { WriteFile(t.db(), "not a save\n"); }},
        Damage{"BrokenPage",
               [](PreferenceStoreOpenTest& t) {
                 t.MakeSaveWithRows(400);
                 std::string bytes = ReadFile(t.db());
                 // More than 16384 bytes are needed so that the page overwritten next lies inside
                 // the file; 400 rows with values of 40 characters provide that.
                 ASSERT_GT(bytes.size(), 4u * 4096);
                 // With pages of 4096 bytes, offset 8192 is the start of the third page. As many
                 // bytes go in as come out, so the file keeps its size.
                 bytes.replace(2 * 4096, 4096, Garbage(4096));  // the header is fine, a b-tree page is not
                 WriteFile(t.db(), bytes);
               }},
        Damage{"ForeignPrefsTable",
               [](PreferenceStoreOpenTest& t) {
                 RawSqlite raw(t.db());
                 // The table has the right name and the version matches the one the store writes,
                 // so only the columns give it away.
                 raw.Query("CREATE TABLE prefs(name, amount, note)");
                 raw.Query("PRAGMA user_version = 1");
               }},
        Damage{"PrefsWithoutPrimaryKey",
               [](PreferenceStoreOpenTest& t) {
                 RawSqlite raw(t.db());
                 // The column names are right, but without the primary key nothing keeps keys
                 // unique, and the row added next has a NULL key.
                 raw.Query("CREATE TABLE prefs(key, value)");
                 raw.Query("INSERT INTO prefs VALUES(NULL, 5)");
               }},
        // The -wal of another save with the same layout: its table page replayed over this save's
        // leaves an index that no longer matches, which quick_check does not compare.
        Damage{"WalOfAnotherSave",
               [](PreferenceStoreOpenTest& t) {
                 t.MakeSaveWithKeys(t.db(), "Ours-");
                 const fs::path other = t.dir / "other.db";
                 // Made by the same steps with the same number of rows, so both files have the
                 // same page layout and a page of one fits into the other.
                 t.MakeSaveWithKeys(other, "Theirs-");
                 RawSqlite raw(other);
                 // Keeps the update below in the -wal instead of letting it be copied into the
                 // main file.
                 raw.Query("PRAGMA wal_autocheckpoint = 0");
                 raw.Query("UPDATE prefs SET value = 'x' WHERE key = 'Theirs-1'");
                 // Must happen while raw is still open: when the last connection closes, SQLite
                 // checkpoints the -wal and deletes it.
                 fs::copy_file(other.string() + "-wal", t.db().string() + "-wal");
               }},
        Damage{"PrefsIsAView",
               [](PreferenceStoreOpenTest& t) {
                 RawSqlite raw(t.db());
                 // A SELECT of key and value works on this view just as on the table, so a check
                 // that only reads would accept it; it cannot be written like the table.
                 raw.Query("CREATE VIEW prefs AS SELECT 'PlayerLevel' AS key, 5 AS value");
               }}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.what); });

// The pinned clock gives both copies the same time stamp, so the second needs the suffix "-2" to
// leave the first one alone.
TEST_F(PreferenceStoreOpenTest, ASecondDamageInTheSameSecondKeepsBothCopies) {
  WriteFile(db(), "first");
  ASSERT_EQ(PreferenceStore::Open(dir.path()).status, PrefsOpenStatus::Recovered);
  WriteFile(db(), "second");
  engine::PrefsOpenResult r = PreferenceStore::Open(dir.path());
  ASSERT_EQ(r.status, PrefsOpenStatus::Recovered);
  EXPECT_EQ(r.movedAside, dir / (std::string(kAside) + "-2"));
  EXPECT_EQ(ReadFile(dir / kAside), "first");
  EXPECT_EQ(ReadFile(r.movedAside), "second");
}

TEST_F(PreferenceStoreOpenTest, AMissingDataFolderIsCreated) {
  fs::path nested = dir / "xdg" / "tidepool";
  engine::PrefsOpenResult r = PreferenceStore::Open(nested);
  ASSERT_EQ(r.status, PrefsOpenStatus::Created) << r.message;
  EXPECT_TRUE(fs::exists(nested / "save.db"));
  EXPECT_FALSE(fs::exists(nested / ".tidepool-write-test"));
}

struct BadFolder {
  const char* what;
  // An empty path means that the case cannot be set up for this user, and the test is skipped.
  std::function<fs::path(const testsupport::ScratchDir&)> make;  // returns the data folder to open
};

void PrintTo(const BadFolder& b, std::ostream* os) { *os << b.what; }

class PreferenceStoreFolderTest : public PreferenceStoreOpenTest, public ::testing::WithParamInterface<BadFolder> {};

TEST_P(PreferenceStoreFolderTest, AnUnusableFolderIsNamedInTheError) {
  fs::path folder = GetParam().make(dir);
  if (folder.empty()) GTEST_SKIP() << "permission bits do not bind this user (root)";
  engine::PrefsOpenResult r = PreferenceStore::Open(folder);
  EXPECT_EQ(r.status, PrefsOpenStatus::Failed);
  EXPECT_FALSE(r.store);
  EXPECT_NE(r.message.find(folder.string()), std::string::npos) << r.message;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PreferenceStoreFolderTest,
    ::testing::Values(
        BadFolder{"UnderAFile",
                  [](const testsupport::ScratchDir& d) {
                    // A regular file in the middle of the path makes it impossible to create the
                    // folder below it.
                    WriteFile(d / "blocker", "x");
                    return d / "blocker" / "tidepool";
                  }},
        // A folder where nobody, not even root, can create a file.
        BadFolder{"NoFileCanBeCreated", [](const testsupport::ScratchDir&) { return fs::path("/proc/self"); }},
        BadFolder{"ReadOnlyPermissions",
                  [](const testsupport::ScratchDir& d) {
                    fs::path f = d / "locked";
                    fs::create_directories(f);
                    // Read and execute without write: the folder can be listed and entered, but no
                    // file can be made in it.
                    fs::permissions(f, fs::perms::owner_read | fs::perms::owner_exec);
                    // For root, access reports the folder as writable whatever its mode says, so
                    // the case gives an empty path.
                    return access(f.c_str(), W_OK) == 0 ? fs::path() : f;
                  }}),
    [](const ::testing::TestParamInfo<BadFolder>& info) { return std::string(info.param.what); });

// A save or companion that is not a regular file: SQLite would follow a link and write its -wal
// beside whatever it names, and a device or pipe would swallow or stall the save.
struct NotAFile {
  const char* what;
  const char* file;  // the one made odd: save.db or a companion
  std::function<void(const fs::path& file, const fs::path& dir)> make;
};
void PrintTo(const NotAFile& n, std::ostream* os) { *os << n.what; }

class PreferenceStoreNotAFileTest : public PreferenceStoreOpenTest, public ::testing::WithParamInterface<NotAFile> {};

// Compares the whole scratch folder before and after Open. The odd entry may be a link, so the
// real save it could lead to is compared by its bytes as well.
TEST_P(PreferenceStoreNotAFileTest, IsRefusedNamingItAndNothingIsCreated) {
  fs::create_directories(dir / "elsewhere");
  { RawSqlite(dir / "elsewhere" / "real.db").Query("CREATE TABLE prefs(key TEXT PRIMARY KEY, value)"); }
  // The temporary connection above is closed by now, so these are the final bytes of the link's
  // target.
  const std::string real = ReadFile(dir / "elsewhere" / "real.db");
  const fs::path odd = dir / GetParam().file;
  GetParam().make(odd, dir.path());
  auto listing = [this] {
    std::vector<std::string> names;
    // The iteration order is unspecified, so the names are sorted to make the two listings
    // comparable.
    for (const auto& e : fs::recursive_directory_iterator(dir.path())) names.push_back(e.path().string());
    std::sort(names.begin(), names.end());
    return names;
  };
  const std::vector<std::string> before = listing();

  engine::PrefsOpenResult r = PreferenceStore::Open(dir.path());
  EXPECT_EQ(r.status, PrefsOpenStatus::Failed);
  EXPECT_FALSE(r.store);
  EXPECT_NE(r.message.find(odd.string()), std::string::npos) << r.message;
  EXPECT_NE(r.message.find("not a regular file"), std::string::npos) << r.message;
  EXPECT_EQ(listing(), before);  // nothing moved aside, nothing made beside a link's target
  EXPECT_EQ(ReadFile(dir / "elsewhere" / "real.db"), real);
  // The place where SQLite would put a -wal after following a link to /dev/null; it lies outside
  // the folder that listing() covers.
  EXPECT_FALSE(fs::exists("/dev/null-wal"));
}

// DanglingLink points to a file that does not exist, so a check that follows links would see no
// save at all and create new.db through it, which the listing would show. In the last two cases
// save.db itself is absent and only a companion is odd.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PreferenceStoreNotAFileTest,
    ::testing::Values(
        NotAFile{"LinkToDevNull", "save.db", [](const fs::path& f, const fs::path&) { fs::create_symlink("/dev/null", f); }},
        NotAFile{"LinkToASaveElsewhere", "save.db",
                 [](const fs::path& f, const fs::path& d) { fs::create_symlink(d / "elsewhere" / "real.db", f); }},
        NotAFile{"DanglingLink", "save.db",
                 [](const fs::path& f, const fs::path& d) { fs::create_symlink(d / "elsewhere" / "new.db", f); }},
        NotAFile{"Folder", "save.db", [](const fs::path& f, const fs::path&) { fs::create_directory(f); }},
        NotAFile{"NamedPipe", "save.db", [](const fs::path& f, const fs::path&) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); }},
        NotAFile{"WalIsALinkToDevNull", "save.db-wal",
                 [](const fs::path& f, const fs::path&) { fs::create_symlink("/dev/null", f); }},
        NotAFile{"ShmIsAFolder", "save.db-shm", [](const fs::path& f, const fs::path&) { fs::create_directory(f); }}),
    [](const ::testing::TestParamInfo<NotAFile>& info) { return std::string(info.param.what); });

// A save that cannot be written is not a damaged one: the status must be Failed, with nothing
// moved aside, and the same file must open with its value once the permission is back.
TEST_F(PreferenceStoreOpenTest, AReadOnlySaveIsLeftWhereItIs) {
  { ASSERT_TRUE(PreferenceStore::Open(dir.path()).store->SetInt("PlayerLevel", 4)); }
  fs::permissions(db(), fs::perms::owner_read);
  if (access(db().c_str(), W_OK) == 0) GTEST_SKIP() << "permission bits do not bind this user (root)";
  EXPECT_EQ(PreferenceStore::Open(dir.path()).status, PrefsOpenStatus::Failed);
  EXPECT_FALSE(fs::exists(dir / kAside));
  fs::permissions(db(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(PreferenceStore::Open(dir.path()).store->GetInt("PlayerLevel"), 4);
}

TEST_F(PreferenceStoreOpenTest, ResetDeletesTheSaveAndItsCompanionsOnly) {
  { ASSERT_TRUE(PreferenceStore::Open(dir.path()).store->SetInt("PlayerLevel", 4)); }
  // The store is closed by now, so these stand in its folder as leftovers; deleting them must not
  // depend on what they contain.
  WriteFile(db().string() + "-wal", Garbage(100));
  WriteFile(db().string() + "-shm", Garbage(100));
  WriteFile(dir / "tidepool.log", "log");

  std::string error;
  ASSERT_TRUE(PreferenceStore::DeleteDatabase(dir.path(), &error)) << error;
  EXPECT_FALSE(fs::exists(db()));
  EXPECT_FALSE(fs::exists(db().string() + "-wal"));
  EXPECT_FALSE(fs::exists(db().string() + "-shm"));
  EXPECT_TRUE(fs::exists(dir / "tidepool.log"));
  EXPECT_TRUE(PreferenceStore::DeleteDatabase(dir.path()));  // nothing left to delete is fine

  engine::PrefsOpenResult r = PreferenceStore::Open(dir.path());
  // Created, where Opened or Recovered would mean that something of the old save was still found.
  EXPECT_EQ(r.status, PrefsOpenStatus::Created);
  EXPECT_FALSE(r.store->HasKey("PlayerLevel"));
}

}  // namespace
