// A save code is taken only when every field loads as it stands, and taking it keeps a copy of
// the save it replaces.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/prefs/SaveBackups.h"
#include "game/core/Prefs.h"
#include "game/core/SaveTransfer.h"
#include "support/ScratchDir.h"

namespace {

// Builds save codes from a few fields and takes them through the two steps of a transfer:
// CheckCode turns a code into entries or gives a reason for refusing it, and Apply writes accepted
// entries into a store. CodeWith hands the encoder its entries in key order, whatever order a test
// lists them in. The refusal cases need no store of their own, while the second test works in a
// scratch folder so that it can reopen the result from disk.
std::string CodeWith(std::initializer_list<std::pair<const char*, engine::SaveValue>> fields) {
  engine::SaveEntries e;
  for (const auto& [k, v] : fields) e.emplace_back(k, v);
  std::sort(e.begin(), e.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return engine::SaveCode::Encode(e);
}

class SaveTransferTest : public ::testing::Test {
 public:
  void SetUp() override {
    engine::Log::SetQuiet(true);
    limits.maxPlayerLevel = 40;
    limits.maxItemLevel = 32;
  }
  // Detaching comes first: a store local to a test is already gone here, even when a failed ASSERT
  // left the test early. The load then replaces the values left in PlayerData's static fields.
  void TearDown() override {
    Prefs::Use(nullptr);
    PlayerData::Load(limits);
  }
  PlayerData::Limits limits;
};

// The limits set the bound for levels: 41 is refused because maxPlayerLevel is 40. The quotes in
// the expected names matter, since without them PlayerCoins would also match a message about
// PlayerCoinsUnit.
TEST_F(SaveTransferTest, AValueLoadingWouldReplaceRefusesTheCodeByName) {
  struct Case {
    const char* what;
    std::string code;
    const char* named;  // empty: accepted
  };
  const Case cases[] = {
      {"a sound save", CodeWith({{"PlayerLevel", 12}, {"PlayerCoins", std::string("350.25")}, {"PlayerCoinsUnit", 2}}), ""},
      {"a level past the table", CodeWith({{"PlayerLevel", 41}}), "'PlayerLevel'"},
      {"negative diamonds", CodeWith({{"PlayerDiamonds", -5}}), "'PlayerDiamonds'"},
      {"coins that are no amount", CodeWith({{"PlayerCoins", std::string("lots")}}), "'PlayerCoins'"},
      {"infinite coins", CodeWith({{"PlayerCoins", std::string("inf")}}), "'PlayerCoins'"},
      {"a stamp that is no time", CodeWith({{"PlayerTimeOnline", std::string("yesterday")}}), "'PlayerTimeOnline'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Fresh for each case, so entries or a reason from an earlier code cannot satisfy the checks.
    engine::SaveEntries entries;
    std::string why;
    const bool ok = SaveTransfer::CheckCode(c.code, limits, entries, why);
    if (*c.named == '\0') {
      EXPECT_TRUE(ok) << why;
      EXPECT_FALSE(entries.empty());
    } else {
      EXPECT_FALSE(ok);
      EXPECT_NE(why.find(c.named), std::string::npos) << why;
    }
  }
}

TEST_F(SaveTransferTest, TakingACodeKeepsTheSaveBeforeItAndReplacesItWhole) {
  testsupport::ScratchDir dir;
  engine::PrefsOpenResult opened = engine::PreferenceStore::Open(dir.path(), false);
  ASSERT_TRUE(opened.store);
  opened.store->SetInt("PlayerLevel", 3);
  // The code does not carry this key, so its absence after Apply tells a replacement from a merge.
  opened.store->SetInt("OnlyHere", 1);
  Prefs::Use(&*opened.store);

  engine::SaveEntries entries;
  std::string why;
  ASSERT_TRUE(SaveTransfer::CheckCode(CodeWith({{"PlayerLevel", 9}}), limits, entries, why)) << why;
  EXPECT_EQ(Prefs::Store(), &*opened.store);  // the check gives the game its own save back
  std::filesystem::path backup;
  ASSERT_TRUE(SaveTransfer::Apply(*opened.store, dir.path(), entries, backup, why)) << why;
  EXPECT_EQ(opened.store->GetInt("PlayerLevel"), 9);
  EXPECT_FALSE(opened.store->HasKey("OnlyHere"));
  // Closes the store before the folder is opened again, so the level read below comes from disk
  // and not from the live object.
  opened.store.reset();
  Prefs::Use(nullptr);

  engine::PrefsOpenResult reopened = engine::PreferenceStore::Open(dir.path(), false);
  EXPECT_EQ(reopened.store->GetInt("PlayerLevel"), 9);
  ASSERT_EQ(engine::SaveBackups::List(dir.path()).size(), 1u);
  // The path Apply reported must be the one backup that the folder lists.
  EXPECT_EQ(engine::SaveBackups::List(dir.path()).front().file, backup);
}

}  // namespace
