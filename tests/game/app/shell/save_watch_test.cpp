// The save watch: retries what the store keeps on a timer and tells the player once per run of
// failures, again only after saving worked in between.
#include "game/app/shell/SaveWatch.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "support/FullDiskVfs.h"
#include "support/ScratchDir.h"

namespace {

using engine::PreferenceStore;

class SaveWatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetQuiet(true);
    engine::PrefsOpenResult r = PreferenceStore::Open(dir.path());
    ASSERT_TRUE(r.store) << r.message;
    store.emplace(std::move(*r.store));
  }
  // What a second reader of the save finds (the disk must have room for it to open).
  std::optional<std::int32_t> OnDisk(const char* key) {
    engine::PrefsOpenResult r = PreferenceStore::Open(dir.path());
    if (!r.store || !r.store->HasKey(key)) return std::nullopt;
    return r.store->GetInt(key);
  }
  testsupport::ScratchDir dir;
  testsupport::FullDiskVfs disk;
  std::optional<PreferenceStore> store;
  UnsavedTimer timer;
};

TEST_F(SaveWatchTest, NothingToTellWhileEverythingIsSaved) {
  ASSERT_TRUE(store->SetInt("PlayerLevel", 2));
  for (int i = 0; i < 1000; ++i) EXPECT_FALSE(StepUnsavedTimer(timer, 0.1f, &*store));
  EXPECT_FALSE(StepUnsavedTimer(timer, 0.1f, nullptr));
}

TEST_F(SaveWatchTest, TellsOnceRetriesOnTheTimerAndTellsAgainOnlyAfterSavingWorked) {
  disk.Fill();
  EXPECT_FALSE(store->SetInt("PlayerExp", 30));
  EXPECT_TRUE(StepUnsavedTimer(timer, 0.016f, &*store));
  int told = 0;
  for (int i = 0; i < 600; ++i) told += StepUnsavedTimer(timer, 0.016f, &*store);  // through retries that fail
  EXPECT_EQ(told, 0);
  EXPECT_EQ(store->unsavedCount(), 1u);

  disk.Free();
  timer.untilRetry = 1.0f;
  EXPECT_FALSE(StepUnsavedTimer(timer, 0.9f, &*store));
  EXPECT_EQ(OnDisk("PlayerExp"), std::nullopt);  // not before the timer runs out
  EXPECT_FALSE(StepUnsavedTimer(timer, 0.2f, &*store));
  EXPECT_EQ(store->unsavedCount(), 0u);
  EXPECT_EQ(OnDisk("PlayerExp"), 30);

  disk.Fill();
  EXPECT_FALSE(store->SetInt("PlayerExp", 31));
  EXPECT_TRUE(StepUnsavedTimer(timer, 0.016f, &*store));  // a new run of failures is news
  disk.Free();
  store.reset();
}

}  // namespace
