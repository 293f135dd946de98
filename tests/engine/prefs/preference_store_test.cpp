// Values in the save: what survives, how an SQLite client sees it, how types cross over, and that a
// write is on disk the moment it returns.
#include "engine/prefs/PreferenceStore.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Log.h"
#include "support/ScratchDir.h"
#include "RawSqlite.h"

namespace {

using engine::PreferenceStore;
using engine::PrefsOpenStatus;
using testsupport::RawSqlite;

// Checks what PreferenceStore keeps, by reading it back through the store itself and through a
// separate SQLite connection to the same file. SampleEntries supplies the data, and Write and
// ExpectHolds choose the integer or string call by the type each entry holds. Many tests use inner
// blocks to close one store or connection before the next opens, so that values have to come from
// disk. Others keep two connections open on purpose, to see when a write is committed or blocked.
class PreferenceStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::SetQuiet(true); }
  PreferenceStore OpenStore() {
    engine::PrefsOpenResult r = PreferenceStore::Open(dir.path());
    // An ASSERT macro returns without a value and so needs a void function; here EXPECT reports
    // the message.
    EXPECT_TRUE(r.store.has_value()) << r.message;
    return std::move(*r.store);
  }
  std::filesystem::path db() const { return PreferenceStore::DatabasePath(dir.path()); }
  testsupport::ScratchDir dir;
};

struct Entry {
  std::string key;
  // Holds one of the two types that the store can save, and so decides which setter and getter an
  // entry goes through.
  std::variant<std::int32_t, std::string> value;
};

// Covers both ends of the 32-bit range, empty text, UTF-8 in keys and values, and quotes and a
// newline in a key. The value "a\0b" is built with its length of 3, since otherwise it would end
// at the zero byte. Keys must stay distinct, because tests compare the number of entries with
// size().
const std::vector<Entry>& SampleEntries() {
  static const std::vector<Entry> entries = {
      {"PlayerLevel", 12},
      {"PlayerCoins", std::string("13.1")},
      {"ItemStatic-0-0", -1},
      {"Max", INT32_MAX},
      {"Min", INT32_MIN},
      {"Empty", std::string()},
      {"PlayerLanguage", std::string("vi")},
      {"Tên người chơi", std::string("Mèo con 🐱")},
      {"名字", std::string("小猫")},
      {"Имя", std::string("Кошка")},
      {"with\nnewline and 'quote\"", std::string("a\0b", 3)},
  };
  return entries;
}

// A failed ASSERT leaves only this helper; the calling test is marked as failed but runs on.
void Write(PreferenceStore& store, const Entry& e) {
  if (const auto* i = std::get_if<std::int32_t>(&e.value))
    ASSERT_TRUE(store.SetInt(e.key, *i)) << e.key;
  else
    ASSERT_TRUE(store.SetString(e.key, std::get<std::string>(e.value))) << e.key;
}

// The defaults 777 and "default" appear in no sample entry, so a getter that falls back to them
// cannot pass by accident.
void ExpectHolds(const PreferenceStore& store, const Entry& e) {
  ASSERT_TRUE(store.HasKey(e.key)) << e.key;
  if (const auto* i = std::get_if<std::int32_t>(&e.value))
    EXPECT_EQ(store.GetInt(e.key, 777), *i) << e.key;
  else
    EXPECT_EQ(store.GetString(e.key, "default"), std::get<std::string>(e.value)) << e.key;
}

TEST_F(PreferenceStoreTest, ValuesSurviveCloseAndReopen) {
  {
    engine::PrefsOpenResult first = PreferenceStore::Open(dir.path());
    ASSERT_TRUE(first.store);
    EXPECT_EQ(first.status, PrefsOpenStatus::Created);
    for (const Entry& e : SampleEntries()) Write(*first.store, e);
    // A later value of a key replaces the earlier one, also across types.
    ASSERT_TRUE(first.store->SetInt("PlayerLevel", 1));
    // Ends on 12, the value in SampleEntries, so that ExpectHolds still matches after the reopen.
    ASSERT_TRUE(first.store->SetInt("PlayerLevel", 12));
  }
  engine::PrefsOpenResult again = PreferenceStore::Open(dir.path());
  ASSERT_TRUE(again.store);
  EXPECT_EQ(again.status, PrefsOpenStatus::Opened);
  // The repeated writes of PlayerLevel must not have added rows: 11 entries give a size of 11.
  EXPECT_EQ(again.store->size(), SampleEntries().size());
  for (const Entry& e : SampleEntries()) ExpectHolds(*again.store, e);
}

TEST_F(PreferenceStoreTest, ClientSeesIntegersAsIntegerAndStringsAsText) {
  {
    PreferenceStore store = OpenStore();
    for (const Entry& e : SampleEntries()) Write(store, e);
    // The two keys change type in opposite directions; the column must take the type of the last
    // write even though 7 reads the same either way.
    ASSERT_TRUE(store.SetString("Switched", "7"));
    ASSERT_TRUE(store.SetInt("Switched", 7));
    ASSERT_TRUE(store.SetInt("Switched back", 7));
    ASSERT_TRUE(store.SetString("Switched back", "7"));
  }
  RawSqlite raw(db());
  for (const Entry& e : SampleEntries())
    EXPECT_EQ(raw.TypeOf(e.key), std::holds_alternative<std::int32_t>(e.value) ? "integer" : "text") << e.key;
  EXPECT_EQ(raw.TypeOf("Switched"), "integer");
  EXPECT_EQ(raw.TypeOf("Switched back"), "text");
  EXPECT_EQ(raw.ValueOf("Tên người chơi"), "Mèo con 🐱");
  EXPECT_EQ(raw.ValueOf("Min"), "-2147483648");
  EXPECT_EQ(raw.Query("PRAGMA user_version"), "1");
  // WAL mode is recorded in the file, so a new connection reports it without setting it.
  EXPECT_EQ(raw.Query("PRAGMA journal_mode"), "wal");
  // SQLite keeps the text of the CREATE statement, so even a change in spacing fails here.
  EXPECT_EQ(raw.Query("SELECT sql FROM sqlite_schema WHERE name = 'prefs'"),
            "CREATE TABLE prefs(key TEXT PRIMARY KEY, value)");
}

TEST_F(PreferenceStoreTest, MissingKeysGiveTheDefault) {
  PreferenceStore store = OpenStore();
  EXPECT_FALSE(store.HasKey("ItemStatic-3-4"));
  EXPECT_EQ(store.GetInt("ItemStatic-3-4", -1), -1);
  EXPECT_EQ(store.GetInt("ItemStatic-3-4"), 0);
  EXPECT_EQ(store.GetString("PlayerTimeSpin", "01/01/2000"), "01/01/2000");
  EXPECT_EQ(store.GetString("PlayerTimeSpin"), "");
}

// What a read of one type makes of a value held as the other, whether the store wrote it or an
// SQLite client did.
struct CrossRead {
  // Also becomes the test name, once the characters gtest does not accept are replaced.
  const char* what;
  const char* insertSql;  // ?1 = key, ?2 = the text below
  const char* text;
  bool has;
  std::int32_t asInt;      // GetInt(key, -5)
  const char* asString;    // GetString(key, "dflt")
};

void PrintTo(const CrossRead& c, std::ostream* os) { *os << c.what; }

class PreferenceStoreCrossReadTest : public PreferenceStoreTest, public ::testing::WithParamInterface<CrossRead> {};

// The row is put in by a raw connection, and the store is opened only afterwards, so it meets the
// value as something already in the save.
TEST_P(PreferenceStoreCrossReadTest, ReadsTheOtherTypeSensibly) {
  const CrossRead& c = GetParam();
  { OpenStore(); }  // the table, as the game makes it
  {
    RawSqlite raw(db());
    // The parameter is always bound as text, and the CAST in the statement sets the stored type.
    // The value column declares no type, so SQLite keeps what it is given.
    raw.Query(c.insertSql, "k", c.text);
    ASSERT_TRUE(raw.ok);
  }
  PreferenceStore store = OpenStore();
  EXPECT_EQ(store.HasKey("k"), c.has);
  // Neither -5 nor "dflt" is a stored value, so either one in a result means the default was used.
  EXPECT_EQ(store.GetInt("k", -5), c.asInt);
  EXPECT_EQ(store.GetString("k", "dflt"), c.asString);
}

// As an integer, text counts only if all of it is a whole number: "+42" gives 42, while "12.5", "
// 42" and "" give the default. Numbers out of range are clamped, so 9000000000 reads as
// 2147483647. A real counts if it has no fraction, and 3 stored as a real reads as the text "3".
// NULLIF of two equal values is NULL, which counts as no key at all.
INSTANTIATE_TEST_SUITE_P(
    Types, PreferenceStoreCrossReadTest,
    ::testing::Values(
        CrossRead{"integer", "INSERT INTO prefs VALUES(?1, CAST(?2 AS INTEGER))", "42", true, 42, "42"},
        CrossRead{"negative integer", "INSERT INTO prefs VALUES(?1, CAST(?2 AS INTEGER))", "-1", true, -1, "-1"},
        CrossRead{"integer text", "INSERT INTO prefs VALUES(?1, ?2)", "42", true, 42, "42"},
        CrossRead{"signed integer text", "INSERT INTO prefs VALUES(?1, ?2)", "+42", true, 42, "+42"},
        CrossRead{"decimal text", "INSERT INTO prefs VALUES(?1, ?2)", "12.5", true, -5, "12.5"},
        CrossRead{"padded integer text", "INSERT INTO prefs VALUES(?1, ?2)", " 42", true, -5, " 42"},
        CrossRead{"word", "INSERT INTO prefs VALUES(?1, ?2)", "abc", true, -5, "abc"},
        CrossRead{"empty text", "INSERT INTO prefs VALUES(?1, ?2)", "", true, -5, ""},
        CrossRead{"integer above 32 bits", "INSERT INTO prefs VALUES(?1, CAST(?2 AS INTEGER))", "9000000000", true,
                  INT32_MAX, "9000000000"},
        CrossRead{"integer below 32 bits", "INSERT INTO prefs VALUES(?1, CAST(?2 AS INTEGER))", "-9000000000", true,
                  INT32_MIN, "-9000000000"},
        CrossRead{"text beyond 64 bits", "INSERT INTO prefs VALUES(?1, ?2)", "99999999999999999999", true, INT32_MAX,
                  "99999999999999999999"},
        CrossRead{"whole real", "INSERT INTO prefs VALUES(?1, CAST(?2 AS REAL))", "3", true, 3, "3"},
        CrossRead{"fractional real", "INSERT INTO prefs VALUES(?1, CAST(?2 AS REAL))", "2.5", true, -5, "2.5"},
        CrossRead{"blob", "INSERT INTO prefs VALUES(?1, CAST(?2 AS BLOB))", "17", true, 17, "17"},
        CrossRead{"null", "INSERT INTO prefs VALUES(?1, NULLIF(?2, ?2))", "x", false, -5, "dflt"}),
    [](const ::testing::TestParamInfo<CrossRead>& info) {
      // gtest allows only letters, digits and underscores in these names: "text beyond 64 bits"
      // becomes "text_beyond_64_bits". Names must still differ after this.
      std::string name = info.param.what;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

TEST_F(PreferenceStoreTest, EditsMadeByAClientBeforeOpenAreRead) {
  {
    PreferenceStore store = OpenStore();
    ASSERT_TRUE(store.SetInt("PlayerDiamonds", 5));
    ASSERT_TRUE(store.SetString("PlayerLanguage", "en"));
    ASSERT_TRUE(store.SetInt("TutorialId-1", 1));
  }
  {
    RawSqlite raw(db());
    // Numbered parameters bind by number and not by position, so the key comes first in the call
    // although ?2 stands first in the statement.
    raw.Query("UPDATE prefs SET value = CAST(?2 AS INTEGER) WHERE key = ?1", "PlayerDiamonds", "999");
    raw.Query("UPDATE prefs SET value = ?2 WHERE key = ?1", "PlayerLanguage", "ru");
    raw.Query("DELETE FROM prefs WHERE key = ?1", "TutorialId-1");
    raw.Query("INSERT INTO prefs VALUES(?1, CAST(?2 AS INTEGER))", "PlayerLevel", "30");
    ASSERT_TRUE(raw.ok);
  }
  PreferenceStore store = OpenStore();
  EXPECT_EQ(store.GetInt("PlayerDiamonds"), 999);
  EXPECT_EQ(store.GetString("PlayerLanguage"), "ru");
  EXPECT_FALSE(store.HasKey("TutorialId-1"));
  EXPECT_EQ(store.GetInt("PlayerLevel", 1), 30);
}

TEST_F(PreferenceStoreTest, DeletedKeysAreGoneNowAndAfterReopen) {
  {
    PreferenceStore store = OpenStore();
    for (const Entry& e : SampleEntries()) Write(store, e);
    ASSERT_TRUE(store.DeleteKey("PlayerLevel"));
    ASSERT_TRUE(store.DeleteKey("名字"));
    // Deleting a key that was never there counts as success.
    EXPECT_TRUE(store.DeleteKey("never set"));
    EXPECT_FALSE(store.HasKey("PlayerLevel"));
    EXPECT_EQ(store.GetInt("PlayerLevel", 1), 1);
    EXPECT_TRUE(store.HasKey("PlayerCoins"));
  }
  {
    PreferenceStore store = OpenStore();
    EXPECT_FALSE(store.HasKey("PlayerLevel"));
    EXPECT_FALSE(store.HasKey("名字"));
    // 11 entries less the two deleted ones leave 9.
    EXPECT_EQ(store.size(), SampleEntries().size() - 2);
    ASSERT_TRUE(store.DeleteAll());
    EXPECT_EQ(store.size(), 0u);
    EXPECT_FALSE(store.HasKey("PlayerCoins"));
    ASSERT_TRUE(store.SetInt("PlayerLevel", 2));  // the store goes on after DeleteAll
  }
  PreferenceStore store = OpenStore();
  EXPECT_EQ(store.size(), 1u);
  EXPECT_EQ(store.GetInt("PlayerLevel"), 2);
}

// The second connection stays open throughout and sees each change right after the call, without
// the store being closed. Query finalizes its statement every time, so each read starts from the
// latest commit and not from an older snapshot.
TEST_F(PreferenceStoreTest, ASetIsCommittedBeforeItReturns) {
  PreferenceStore store = OpenStore();
  RawSqlite other(db());
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(store.SetInt("PlayerExp", 100 + i));
    EXPECT_EQ(other.ValueOf("PlayerExp"), std::to_string(100 + i));
  }
  ASSERT_TRUE(store.SetString("PlayerCoins", "13.1"));
  EXPECT_EQ(other.ValueOf("PlayerCoins"), "13.1");
  ASSERT_TRUE(store.DeleteKey("PlayerCoins"));
  EXPECT_EQ(other.ValueOf("PlayerCoins"), std::nullopt);
}

TEST_F(PreferenceStoreTest, AWriteSurvivesTheGameBeingKilledRightAfter) {
  // Forked before this process opens the store, because an SQLite connection must not be carried
  // across a fork.
  pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    engine::PrefsOpenResult r = PreferenceStore::Open(dir.path());
    // The exit code carries the result, since a gtest failure recorded in the child would not
    // reach the parent.
    bool ok = r.store && r.store->SetInt("PlayerLevel", 9) && r.store->SetString("PlayerCoins", "4.5");
    _exit(ok ? 0 : 1);  // no destructors, no close, no checkpoint: as if the process died
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // The child never closed its connection, so this open has to pick up both values from whatever
  // files it left behind.
  PreferenceStore store = OpenStore();
  EXPECT_EQ(store.GetInt("PlayerLevel"), 9);
  EXPECT_EQ(store.GetString("PlayerCoins"), "4.5");
}

TEST_F(PreferenceStoreTest, AFailedWriteIsReportedKeptAndWrittenOnceTheSaveLetsGo) {
  PreferenceStore store = OpenStore();
  ASSERT_TRUE(store.SetInt("PlayerDiamonds", 5));
  ASSERT_TRUE(store.SetString("PlayerCoins", "1"));
  {
    RawSqlite locker(db());
    locker.Query("BEGIN IMMEDIATE");  // another program holds the save's write lock
    ASSERT_TRUE(locker.ok);
    // A write that cannot reach the disk returns false and names the key in lastError, yet the
    // store goes on with the new value.
    EXPECT_FALSE(store.SetInt("PlayerDiamonds", 6));
    EXPECT_NE(store.lastError().find("PlayerDiamonds"), std::string::npos) << store.lastError();
    EXPECT_FALSE(store.SetString("PlayerCoins", "2"));
    EXPECT_FALSE(store.SetInt("NewKey", 1));
    EXPECT_FALSE(store.DeleteKey("PlayerDiamonds"));
    // The game goes on with what it set; nothing of it is on disk yet.
    EXPECT_FALSE(store.HasKey("PlayerDiamonds"));
    EXPECT_EQ(store.GetString("PlayerCoins"), "2");
    EXPECT_EQ(store.GetInt("NewKey"), 1);
    // Counts keys and not calls: PlayerDiamonds was set and then deleted but counts once, next to
    // PlayerCoins and NewKey.
    EXPECT_EQ(store.unsavedCount(), 3u);
    // The lock holder reads the file itself, so it still sees the values from before the failed
    // writes.
    EXPECT_EQ(locker.ValueOf("PlayerDiamonds"), "5");
    EXPECT_EQ(locker.ValueOf("PlayerCoins"), "1");
    locker.Query("ROLLBACK");
  }
  // Nothing was half written, and all of it goes through with the next write once the lock is gone.
  EXPECT_EQ(RawSqlite(db()).ValueOf("PlayerDiamonds"), "5");
  // A write to an unrelated key also carries out the three waiting changes, including the deletion
  // of PlayerDiamonds, which the raw connection below confirms.
  EXPECT_TRUE(store.SetInt("PlayerLevel", 2));
  EXPECT_EQ(store.unsavedCount(), 0u);
  RawSqlite after(db());
  EXPECT_EQ(after.ValueOf("PlayerDiamonds"), std::nullopt);
  EXPECT_EQ(after.ValueOf("PlayerCoins"), "2");
  EXPECT_EQ(after.ValueOf("NewKey"), "1");
  EXPECT_EQ(after.ValueOf("PlayerLevel"), "2");
}

TEST_F(PreferenceStoreTest, InMemoryStoreBehavesLikeTheSaveWithoutFiles) {
  engine::PrefsOpenResult r = PreferenceStore::OpenInMemory();
  ASSERT_TRUE(r.store) << r.message;
  for (const Entry& e : SampleEntries()) Write(*r.store, e);
  for (const Entry& e : SampleEntries()) ExpectHolds(*r.store, e);
  // The fixture makes this folder but opens no save in it, so any file here would come from the
  // in-memory store.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

}  // namespace
