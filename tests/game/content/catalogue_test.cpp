// Catalogue lookups with their fallbacks, the weighted draw, and the item-table import.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/core/CatalogueEnums.h"
#include "game/content/ItemNodeData.h"
#include "game/content/LevelData.h"
#include "game/content/RandomReward.h"

namespace {

// An unknown level, whether below the table (0) or above it (99), gives the first record. Only an
// empty table gives null, so a caller that may meet one has to check.
TEST(ItemTable, LookupFallsBackToTheFirstRecord) {
  ItemNodeGroupData table;
  EXPECT_EQ(table.GetDataItemWithLevel(1), nullptr);
  EXPECT_EQ(table.GetMaxLevel(), 0);
  for (int level : {1, 2, 3}) table._ItemNodeDatas.push_back(ItemNodeData{.Name = "c", .Level = level});
  EXPECT_EQ(table.GetDataItemWithLevel(0)->Level, 1);
  EXPECT_EQ(table.GetDataItemWithLevel(3)->Level, 3);
  EXPECT_EQ(table.GetDataItemWithLevel(99)->Level, 1);
  EXPECT_EQ(table.GetMaxLevel(), 3);
}

TEST(LevelTable, MissingLevelsUseTheStatedFallbacks) {
  LevelData t;
  EXPECT_EQ(t.GetMaxLevel(), 0);
  // Each row holds level, experience, item limit and limit in play. Missing levels differ by
  // getter: experience answers -1, while the two limits still give usable numbers, here 10 and 3.
  t._LevelProperties = {{1, 10, 4, 1}, {2, 30, 8, 2}, {3, 60, 10, 3}};
  EXPECT_EQ(t.GetExpWithLevel(2), 30);
  EXPECT_EQ(t.GetExpWithLevel(7), -1);
  EXPECT_EQ(t.GetMaxItemWithLevel(7), 10);
  EXPECT_EQ(t.GetMaxItemInPlayWithLevel(0), 3);
  EXPECT_EQ(t.GetMaxLevel(), 3);
}

TEST(CatsTables, NeighbourIdsStopAtTheEndsAndTheSecondSetStartsAt17) {
  using C = CatsEnums;
  // Ids run from 1 to 32, and stepping past either end returns the same id instead of wrapping
  // round.
  EXPECT_EQ(C::GetNextId(C::Cat(32)), C::Cat(32));
  EXPECT_EQ(C::GetPreviousId(C::Cat(1)), C::Cat(1));
  EXPECT_EQ(C::GetNextId(C::Cat(5)), C::Cat(6));
  EXPECT_FALSE(C::IsSkeletonCatsII(C::Cat(16)));
  EXPECT_TRUE(C::IsSkeletonCatsII(C::Cat(17)));
  EXPECT_EQ(C::GetKey(C::Cat(17)), "Cat-17");
  EXPECT_EQ(C::GetKey(C::AnimationRunId::Run), "run");
  // These six idles must stay off the list from which a cat with accessories takes its poses.
  for (auto name : C::AnimationWithItems)
    for (auto missing : {"idle-2", "idle-4", "idle-5", "idle-6", "idle-13", "idle-18"}) EXPECT_NE(name, missing);
}

TEST(WeightedDraw, BoundariesAndFallbacks) {
  RandomReward t;
  // Each row is a player level with pairs of item level and weight. Level 5 has two rows on
  // purpose, the first with no weight at all.
  t._RewardProperties = {{2, {{3, 70}, {4, 30}}}, {5, {{9, 0}}}, {5, {{6, 10}}}};
  // Replaces the random source with one that ignores the bound it is given and returns r, so the
  // exact edges can be tested.
  auto fixed = [](int r) { return [r](int) { return r; }; };
  EXPECT_EQ(t.Draw(2, fixed(0)), 3);
  // The weights are added up in order: rolls 0 to 69 fall to item 3 with its 70, and 70 to 99 to
  // item 4 with its 30.
  EXPECT_EQ(t.Draw(2, fixed(69)), 3);
  EXPECT_EQ(t.Draw(2, fixed(70)), 4);
  EXPECT_EQ(t.Draw(2, fixed(99)), 4);
  EXPECT_EQ(t.Draw(5, fixed(0)), 6) << "an all-zero row passes to the next row of the same level";
  EXPECT_EQ(t.Draw(12, fixed(0)), 1) << "no row: level 1";
  for (int i = 0; i < 200; ++i) {
    const int v = t.GetRandomItemLevel(2);
    EXPECT_TRUE(v == 3 || v == 4);
  }
}

TEST(ItemImport, RefreshesRecordsFromCommaSeparatedText) {
  engine::Log::SetQuiet(true);
  ItemNodeGroupData t;
  t._ItemNodeDatas.resize(2);
  t._ItemNodeDatas[0].Name = "kept";
  // The text mixes both kinds of line ending, and its last row stops after two cells.
  t.item_data_assets =
      "Level,Lap,Profit,x,Exp,Price,x,Upgrade,x,PriceCoef,UpCoef,ProfitCoef,From\n"
      "1,5.5,1234567,0,3,1000000,0,2500,0,1.07,1.1,1.05,1\r\n"
      "2,6";
  std::string error;
  EXPECT_FALSE(t.UpdateData(error)) << "the second line is short";
  EXPECT_NE(error.find("line 3"), std::string::npos) << error;
  const ItemNodeData& d = t._ItemNodeDatas[0];
  EXPECT_EQ(d.Name, "kept");
  EXPECT_FLOAT_EQ(d.PerCircleTime, 5.5f);
  // 1234567 is stored as 1234.567 with unit 1, while the price of exactly 1000000 stays whole with
  // unit 0, so only a value above a million is scaled down.
  EXPECT_FLOAT_EQ(d.ProfitPerSec, 1234.567f);
  EXPECT_EQ(d.ProfitPerSecUnit, 1);
  EXPECT_FLOAT_EQ(d.Prices, 1'000'000.0f);
  EXPECT_EQ(d.PricesUnit, 0);
  EXPECT_EQ(d.Exp, 3);
  EXPECT_FLOAT_EQ(d.ProfitPerUpgradeCoefficient, 1.05f);
  EXPECT_EQ(d.BuyFromLevel, 1);
}

// A sheet's cells must be numbers: one that is not is refused, naming its line and column,
// instead of being read as 0 (a price of nothing).
TEST(ItemImport, RefusesACellThatIsNotANumberNamingItsLineAndColumn) {
  engine::Log::SetQuiet(true);
  struct Case {
    const char* row;
    const char* named;
  };
  // Each row has one bad cell: text, nothing, a fraction in a whole-number column, trailing
  // letters, a value that is not finite, and 1e39, which is beyond the largest float of about
  // 3.4e38.
  const Case cases[] = {
      {"1,5,2,0,3,lots,0,25,0,1.3,1.4,1.2,1", "column 6 (Prices)"},
      {"1,5,2,0,,100,0,25,0,1.3,1.4,1.2,1", "column 5 (Exp)"},
      {"1.5,5,2,0,3,100,0,25,0,1.3,1.4,1.2,1", "column 1 (Level)"},
      {"1,5,2,0,3,100,0,25,0,1.3,1.4,1.2,2x", "column 13 (BuyFromLevel)"},
      {"1,nan,2,0,3,100,0,25,0,1.3,1.4,1.2,1", "column 2 (PerCircleTime)"},
      {"1,5,2,0,3,100,0,25,0,1e39,1.4,1.2,1", "column 10 (PricesCoefficient)"},
  };
  for (const Case& c : cases) {
    ItemNodeGroupData t;
    t._ItemNodeDatas.resize(2);
    // A price found nowhere in the text, so any write to this record would show.
    t._ItemNodeDatas[1].Prices = 7300;
    t.item_data_assets = std::string("header\n1,5,2,0,3,100,0,25,0,1.3,1.4,1.2,1\n") + c.row + "\n";
    std::string error;
    // Starts at a wrong value to prove that the count is written on failure too. The good line
    // before the bad one makes it 1.
    std::size_t refreshed = 99;
    EXPECT_FALSE(t.UpdateData(error, &refreshed)) << c.row;
    EXPECT_NE(error.find("line 3"), std::string::npos) << error;
    EXPECT_NE(error.find(c.named), std::string::npos) << error;
    EXPECT_EQ(refreshed, 1u) << c.row;
    EXPECT_FLOAT_EQ(t._ItemNodeDatas[1].Prices, 7300) << "the refused line's record is as it was";
  }
}

// A table shorter than the catalogue refreshes only the records it covers; the line breaks a
// sheet ends with are no rows.
TEST(ItemImport, RecordsPastTheTablesLastLineStayAsTheyWere) {
  engine::Log::SetQuiet(true);
  ItemNodeGroupData t;
  t._ItemNodeDatas.resize(3);
  // These values differ from the row's, so a row applied to the wrong record would be noticed.
  t._ItemNodeDatas[1] = ItemNodeData{.Name = "Tabby", .Level = 2, .PerCircleTime = 4.9f, .ProfitPerSec = 5.6f, .Prices = 7300};
  t.item_data_assets = "header\r\n 1 , 4.5 ,2,0,3,100,0,25,0,1.3,1.4,1.2,1\r\n\r\n\n";
  std::string error;
  std::size_t refreshed = 0;
  ASSERT_TRUE(t.UpdateData(error, &refreshed)) << error;
  EXPECT_EQ(refreshed, 1u);
  EXPECT_FLOAT_EQ(t._ItemNodeDatas[0].PerCircleTime, 4.5f) << "spaces around a number are no fault";
  EXPECT_EQ(t._ItemNodeDatas[0].BuyFromLevel, 1);
  const ItemNodeData& kept = t._ItemNodeDatas[1];
  EXPECT_EQ(kept.Name, "Tabby");
  EXPECT_EQ(kept.Level, 2);
  EXPECT_FLOAT_EQ(kept.PerCircleTime, 4.9f);
  EXPECT_FLOAT_EQ(kept.ProfitPerSec, 5.6f);
  EXPECT_FLOAT_EQ(kept.Prices, 7300);
}

}  // namespace
