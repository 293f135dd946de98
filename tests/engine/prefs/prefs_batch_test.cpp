// Batches of writes: a change over several keys reaches the disk whole or not at all, also when
// the game dies in the middle of it or another program holds the save.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "support/ScratchDir.h"
#include "RawSqlite.h"

namespace {

using engine::PreferenceStore;
using engine::PrefsBatch;
using testsupport::RawSqlite;

class PrefsBatchTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::SetQuiet(true); }
  PreferenceStore OpenStore() {
    engine::PrefsOpenResult r = PreferenceStore::Open(dir.path());
    EXPECT_TRUE(r.store.has_value()) << r.message;
    return std::move(*r.store);
  }
  std::filesystem::path db() const { return PreferenceStore::DatabasePath(dir.path()); }
  testsupport::ScratchDir dir;
};

TEST_F(PrefsBatchTest, OtherReadersSeeTheWholeChangeOnlyWhenTheOutermostBatchEnds) {
  PreferenceStore store = OpenStore();
  ASSERT_TRUE(store.SetInt("ItemStatic-0-0", 3));
  ASSERT_TRUE(store.SetInt("ItemStatic-1-0", 3));
  RawSqlite other(db());
  {
    PrefsBatch outer(&store);
    EXPECT_TRUE(store.SetInt("ItemStatic-0-0", -1));
    {
      PrefsBatch inner(&store);
      EXPECT_TRUE(store.SetInt("ItemStatic-1-0", 4));
    }
    // The game reads its own staged values; the disk still holds the old pair.
    EXPECT_EQ(store.GetInt("ItemStatic-1-0", 0), 4);
    EXPECT_EQ(other.ValueOf("ItemStatic-0-0"), "3");
    EXPECT_EQ(other.ValueOf("ItemStatic-1-0"), "3");
  }
  EXPECT_EQ(other.ValueOf("ItemStatic-0-0"), "-1");
  EXPECT_EQ(other.ValueOf("ItemStatic-1-0"), "4");
}

TEST_F(PrefsBatchTest, AGameKilledInsideABatchLeavesTheSaveAsBeforeIt) {
  {
    PreferenceStore store = OpenStore();
    ASSERT_TRUE(store.SetInt("ItemStatic-0-0", 3));
    ASSERT_TRUE(store.SetInt("ItemStatic-1-0", 3));
  }
  pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    engine::PrefsOpenResult r = PreferenceStore::Open(dir.path());
    if (!r.store) _exit(1);
    r.store->BeginBatch();
    const bool ok = r.store->SetInt("ItemStatic-0-0", -1);
    _exit(ok ? 0 : 1);  // dies between the two writes of the change
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  PreferenceStore store = OpenStore();
  EXPECT_EQ(store.GetInt("ItemStatic-0-0"), 3);
  EXPECT_EQ(store.GetInt("ItemStatic-1-0"), 3);
}

TEST_F(PrefsBatchTest, ABatchTheSaveRefusesIsKeptWholeAndSaysSo) {
  PreferenceStore store = OpenStore();
  ASSERT_TRUE(store.SetInt("PlayerDiamonds", 5));
  {
    RawSqlite locker(db());
    locker.Query("BEGIN IMMEDIATE");  // another program holds the write lock
    ASSERT_TRUE(locker.ok);
    store.BeginBatch();
    EXPECT_TRUE(store.SetInt("PlayerDiamonds", 6));  // staged
    EXPECT_TRUE(store.SetString("PlayerCoins", "2"));
    EXPECT_FALSE(store.EndBatch());
    EXPECT_FALSE(store.lastError().empty());
    EXPECT_EQ(locker.ValueOf("PlayerDiamonds"), "5");
    EXPECT_EQ(locker.ValueOf("PlayerCoins"), std::nullopt);
    locker.Query("ROLLBACK");
  }
  EXPECT_EQ(store.GetInt("PlayerDiamonds"), 6);
  EXPECT_EQ(store.GetString("PlayerCoins"), "2");
  // The next batch takes the kept change along, in the same commit.
  {
    PrefsBatch batch(&store);
    EXPECT_TRUE(store.SetInt("PlayerLevel", 7));
  }
  RawSqlite after(db());
  EXPECT_EQ(after.ValueOf("PlayerDiamonds"), "6");
  EXPECT_EQ(after.ValueOf("PlayerCoins"), "2");
  EXPECT_EQ(after.ValueOf("PlayerLevel"), "7");
}

TEST_F(PrefsBatchTest, AStrayEndOrANullStoreDoesNothing) {
  PreferenceStore store = OpenStore();
  EXPECT_FALSE(store.EndBatch());
  { PrefsBatch none(nullptr); }
  EXPECT_TRUE(store.SetInt("PlayerLevel", 2));
  EXPECT_EQ(RawSqlite(db()).ValueOf("PlayerLevel"), "2");
}

}  // namespace
