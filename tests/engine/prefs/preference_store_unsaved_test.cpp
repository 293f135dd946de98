// Writes a full disk does not take: the store keeps them, answers with them, and writes them all,
// as one change, once the disk takes writes again; the write-ahead log stays small meanwhile. (A
// save locked by another program: PreferenceStore_test.)
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "support/FullDiskVfs.h"
#include "RawSqlite.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;
using engine::PreferenceStore;
using engine::PrefsBatch;
using testsupport::FullDiskVfs;
using testsupport::RawSqlite;

class UnsavedTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::SetQuiet(true); }
  PreferenceStore OpenStore() {
    engine::PrefsOpenResult r = PreferenceStore::Open(dir.path());
    EXPECT_TRUE(r.store.has_value()) << r.message;
    return std::move(*r.store);
  }
  fs::path db() const { return PreferenceStore::DatabasePath(dir.path()); }
  std::optional<std::string> OnDisk(std::string_view key) { return RawSqlite(db()).ValueOf(key); }
  testsupport::ScratchDir dir;
};

TEST_F(UnsavedTest, AWriteOnAFullDiskIsKeptAndWrittenWithTheNextOne) {
  FullDiskVfs disk;
  PreferenceStore store = OpenStore();
  ASSERT_TRUE(store.SetInt("ItemStatic-0-0", 3));
  ASSERT_TRUE(store.SetString("PlayerExp", "10"));

  disk.Fill();
  EXPECT_FALSE(store.SetInt("ItemStatic-0-0", 4));
  EXPECT_FALSE(store.SetString("PlayerExp", "25"));
  EXPECT_FALSE(store.DeleteKey("ItemStatic-0-0"));
  EXPECT_FALSE(store.SetInt("ItemStatic-1-0", 4));
  EXPECT_GT(disk.failedWrites(), 0);
  EXPECT_NE(store.lastError().find(db().string()), std::string::npos) << store.lastError();
  // The game goes on with what it set; the disk still holds the old values.
  EXPECT_FALSE(store.HasKey("ItemStatic-0-0"));
  EXPECT_EQ(store.GetString("PlayerExp"), "25");
  EXPECT_EQ(store.GetInt("ItemStatic-1-0"), 4);
  EXPECT_EQ(store.unsavedCount(), 3u);
  EXPECT_EQ(OnDisk("ItemStatic-0-0"), "3");
  EXPECT_EQ(OnDisk("PlayerExp"), "10");

  disk.Free();
  EXPECT_TRUE(store.SetInt("PlayerLevel", 2));  // any write takes the kept ones along
  EXPECT_EQ(store.unsavedCount(), 0u);
  EXPECT_EQ(OnDisk("ItemStatic-0-0"), std::nullopt);
  EXPECT_EQ(OnDisk("ItemStatic-1-0"), "4");
  EXPECT_EQ(OnDisk("PlayerExp"), "25");
  EXPECT_EQ(OnDisk("PlayerLevel"), "2");
}

TEST_F(UnsavedTest, ARetryWritesTheKeptValuesWithoutAnotherWrite) {
  FullDiskVfs disk;
  PreferenceStore store = OpenStore();
  disk.Fill();
  EXPECT_FALSE(store.SetInt("PlayerDiamonds", 40));
  EXPECT_FALSE(store.RetryUnsaved());  // still full
  EXPECT_EQ(store.unsavedCount(), 1u);
  disk.Free();
  EXPECT_TRUE(store.RetryUnsaved());
  EXPECT_EQ(store.unsavedCount(), 0u);
  EXPECT_EQ(OnDisk("PlayerDiamonds"), "40");
  // A value set again to what is kept still counts as unsaved until it is written.
  disk.Fill();
  EXPECT_FALSE(store.SetInt("PlayerDiamonds", 41));
  EXPECT_FALSE(store.SetInt("PlayerDiamonds", 41));
  disk.Free();
  EXPECT_TRUE(store.SetInt("PlayerDiamonds", 41));
  EXPECT_EQ(OnDisk("PlayerDiamonds"), "41");
}

// The disk fills at every point of a change's commit (the log's header, each page, the commit
// frame): the save holds the change whole or not at all, and the retry completes it.
class UnsavedBatchTest : public UnsavedTest, public ::testing::WithParamInterface<int> {};

TEST_P(UnsavedBatchTest, AChangeCutByAFullDiskReachesTheDiskWhole) {
  FullDiskVfs disk;
  PreferenceStore store = OpenStore();
  const std::string before(1500, 'a'), after(1500, 'b');  // five keys over several pages
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(store.SetString("Cell-" + std::to_string(i), before));

  disk.FillAfter(GetParam());
  store.BeginBatch();
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(store.SetString("Cell-" + std::to_string(i), after));  // staged
  const bool committed = store.EndBatch();
  {
    RawSqlite raw(db());
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(raw.ValueOf("Cell-" + std::to_string(i)), committed ? after : before) << i;
  }
  EXPECT_EQ(store.unsavedCount(), committed ? 0u : 5u);
  disk.Free();
  EXPECT_TRUE(store.RetryUnsaved());
  RawSqlite raw(db());
  for (int i = 0; i < 5; ++i) EXPECT_EQ(raw.ValueOf("Cell-" + std::to_string(i)), after) << i;
}

INSTANTIATE_TEST_SUITE_P(WritesBeforeFull, UnsavedBatchTest, ::testing::Range(0, 7));

TEST_F(UnsavedTest, ADeleteAllOnAFullDiskIsKeptBeforeTheWritesAfterIt) {
  FullDiskVfs disk;
  PreferenceStore store = OpenStore();
  ASSERT_TRUE(store.SetInt("PlayerLevel", 7));
  ASSERT_TRUE(store.SetInt("PlayerDiamonds", 9));
  disk.Fill();
  EXPECT_FALSE(store.DeleteAll());
  EXPECT_FALSE(store.SetInt("PlayerLevel", 1));
  EXPECT_EQ(store.size(), 1u);
  EXPECT_EQ(OnDisk("PlayerDiamonds"), "9");
  disk.Free();
  EXPECT_TRUE(store.RetryUnsaved());
  EXPECT_EQ(OnDisk("PlayerDiamonds"), std::nullopt);
  EXPECT_EQ(OnDisk("PlayerLevel"), "1");
}

TEST_F(UnsavedTest, ClosingWritesWhatWaitsAndLosesOnlyWhatTheDiskStillRefuses) {
  FullDiskVfs disk;
  {
    PreferenceStore store = OpenStore();
    ASSERT_TRUE(store.SetInt("PlayerLevel", 3));
    disk.Fill();
    EXPECT_FALSE(store.SetInt("PlayerLevel", 4));
    disk.Free();
  }  // space came back before the game closed
  EXPECT_EQ(OpenStore().GetInt("PlayerLevel"), 4);
  {
    PreferenceStore store = OpenStore();
    disk.Fill();
    {
      PrefsBatch change(&store);
      store.SetInt("ItemStatic-0-0", 5);
      store.SetInt("PlayerLevel", 5);
    }
  }  // still full at close: the old save, whole
  disk.Free();
  PreferenceStore store = OpenStore();
  EXPECT_EQ(store.GetInt("PlayerLevel"), 4);
  EXPECT_FALSE(store.HasKey("ItemStatic-0-0"));
}

TEST_F(UnsavedTest, TheWriteAheadLogStaysSmallAndACheckpointEmptiesIt) {
  PreferenceStore store = OpenStore();
  const std::string text(3000, 'x');
  for (int i = 0; i < 3000; ++i) ASSERT_TRUE(store.SetString("Key-" + std::to_string(i % 50), text + std::to_string(i)));
  const fs::path wal = db().string() + "-wal";
  ASSERT_TRUE(fs::exists(wal));
  EXPECT_LT(fs::file_size(wal), 1536u * 1024u);  // SQLite's defaults leave it at 4 MB
  store.Checkpoint();
  EXPECT_EQ(fs::file_size(wal), 0u);
  EXPECT_EQ(OnDisk("Key-49"), text + "2999");
}

}  // namespace
