// The shop's tables: lookups with their fallbacks, and a file that leaves a cat level out or
// breaks a row stops the game naming the file, the row and the field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/content/ContentFile.h"
#include "game/content/GameContent.h"
#include "game/content/ShopTables.h"
#include "tests/support/ScratchDir.h"

namespace {

// Checks the shop's three tables, which are looked up by cat level: details, diamond prices and
// share rewards. The first test fills them by hand to pin what a lookup returns for a missing
// level. The second loads the shipped content, and the third writes broken files and expects
// LoadShopTables to throw a ContentError.
TEST(ShopTablesTest, LookupsFallBackWhenALevelHasNoRow) {
  ShopTables t;
  t.detail._ItemShopProperties = {{1, "Kitten", 0.6f, 0.1f}, {2, "Tabby", 0.7f, 0.2f}};
  t.diamondPrices._Prices = {{1, 12}, {2, 14}};
  t.share._ShareProperties = {{1, 600, 0}};
  EXPECT_FLOAT_EQ(t.detail.GetSpeed(2), 0.7f);
  // The fallbacks differ: a missing item or price shows as -1, while a missing earning or reward
  // reads as a plain 0.
  EXPECT_EQ(t.detail.GetItem(9).Level, -1);
  EXPECT_EQ(t.detail.GetEarning(9), 0);
  EXPECT_TRUE(t.detail.GetName(9).empty());
  EXPECT_EQ(t.diamondPrices.GetPrice(2), 14);
  EXPECT_EQ(t.diamondPrices.GetPrice(3), -1);
  EXPECT_EQ(t.share.GetRewardValue(1), 600);
  EXPECT_EQ(t.share.GetRewardValue(2), 0);
  EXPECT_EQ(t.share.GetRewardUnit(2), 0);
}

TEST(ShopTablesTest, TheShippedTablesGiveEveryCatLevelARowAndStayInTheirRanges) {
  const GameContent c = LoadGameContent(std::filesystem::path(TIDEPOOL_ASSET_DIR) / "content");
  // The item table sets how many levels the shop has to cover, so a cat added there without shop
  // rows fails here.
  const int levels = c.items.GetMaxLevel();
  int previous_price = 0;
  for (int level = 1; level <= levels; ++level) {
    EXPECT_EQ(c.shop.detail.GetItem(level).Level, level);
    const int price = c.shop.diamondPrices.GetPrice(level);
    // Starting from 0, this also demands a price above 0 for level 1; two levels at the same price
    // fail too.
    EXPECT_GT(price, previous_price) << "a higher cat never costs fewer diamonds";
    previous_price = price;
    EXPECT_GT(c.shop.share.GetRewardValue(level), 0) << level;
  }
  EXPECT_FLOAT_EQ(c.shop.detail.GetEarning(levels), 1.0f);
}

struct BrokenCase {
  const char* name;
  const char* json;
  const char* message;
};

TEST(ShopTablesTest, ABrokenFileNamesItsRowAndField) {
  // Every file but the first also has too few rows for two levels, yet the field is what must be
  // reported: rows have to be checked before the row count and before later tables.
  const BrokenCase cases[] = {
      {"short table",
       R"({"ItemShopDetail": [{"Level": 1, "Name": "A", "Speed": 0.5, "Earning": 0.5}],
           "ItemDiamondPrices": [{"Level": 1, "Price": 12}, {"Level": 2, "Price": 14}],
           "ShareReward": [{"Level": 1, "Value": 600, "Unit": 0}, {"Level": 2, "Value": 900, "Unit": 0}]})",
       "content/shop.json: ItemShopDetail: needs one row for each cat level 1..2, has 1"},
      {"bar past full",
       R"({"ItemShopDetail": [{"Level": 1, "Name": "A", "Speed": 1.5, "Earning": 0.5}]})",
       "content/shop.json: ItemShopDetail[0].Speed: 1.5 is outside 0..1"},
      {"levels out of order",
       R"({"ItemShopDetail": [{"Level": 2, "Name": "A", "Speed": 0.5, "Earning": 0.5}]})",
       "content/shop.json: ItemShopDetail[0].Level: levels must run 1, 2, 3 ... in order; expected 1"},
      {"free cat",
       R"({"ItemShopDetail": [{"Level": 1, "Name": "A", "Speed": 0.5, "Earning": 0.5}, {"Level": 2, "Name": "B", "Speed": 0.5, "Earning": 0.5}],
           "ItemDiamondPrices": [{"Level": 1, "Price": 0}]})",
       "content/shop.json: ItemDiamondPrices[0].Price: 0 is outside 1..1000000"},
      {"unnormalised reward",
       R"({"ItemShopDetail": [{"Level": 1, "Name": "A", "Speed": 0.5, "Earning": 0.5}, {"Level": 2, "Name": "B", "Speed": 0.5, "Earning": 0.5}],
           "ItemDiamondPrices": [{"Level": 1, "Price": 12}, {"Level": 2, "Price": 14}],
           "ShareReward": [{"Level": 1, "Value": 900, "Unit": 2}]})",
       "content/shop.json: ShareReward[0].Value: below 1000 at a unit above 0"},
  };
  for (const BrokenCase& c : cases) {
    testsupport::ScratchDir dir;
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the loader opens the file.
    std::ofstream(dir.path() / "shop.json") << c.json;
    try {
      // The 2 is the number of cat levels, the source of "1..2" in the first message.
      LoadShopTables(dir.path(), 2, 56);
      ADD_FAILURE() << c.name << ": loaded";
    } catch (const ContentError& e) {
      // A search rather than an equality, so text around the expected part does not matter.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.name << ": " << e.what();
    }
  }
}

}  // namespace
