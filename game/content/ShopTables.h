#pragma once
// The shop's small tables: the bar fills of each cat level (speed, earning), the diamond price of
// each level, and the coins paid for sharing a new cat. Looked up by level with fallbacks, so a
// missing row never stops a page from opening.
#include <filesystem>
#include <string>
#include <vector>

struct ItemShopDetail {
  struct ItemShopProperty {
    int Level = -1;
    std::string Name;
    float Speed = 0;    // fill of the speed bar, 0..1
    float Earning = 0;  // fill of the earning bar, 0..1
  };
  std::vector<ItemShopProperty> _ItemShopProperties;

  // The first row of that level; a row with Level -1 and zero fills when there is none.
  const ItemShopProperty& GetItem(int level) const;
  float GetSpeed(int level) const { return GetItem(level).Speed; }
  float GetEarning(int level) const { return GetItem(level).Earning; }
  // Empty when the level has no row.
  const std::string& GetName(int level) const { return GetItem(level).Name; }
};

struct ItemDiamondPrices {
  struct ItemDiamondPrice {
    int Level = 1;
    int Price = 0;
  };
  std::vector<ItemDiamondPrice> _Prices;

  // The diamonds asked for a cat of that level; -1 when the level has no row.
  int GetPrice(int level) const;
};

// Coins paid for sharing a newly reached cat level.
struct ShareData {
  struct ShareProperty {
    int Level = 1;
    double Value = 0;  // mantissa
    int Unit = 0;
  };
  std::vector<ShareProperty> _ShareProperties;

  // The row of that level; nothing (0 at unit 0) when there is none.
  double GetRewardValue(int level) const;
  int GetRewardUnit(int level) const;
};

struct ShopTables {
  ItemShopDetail detail;
  ItemDiamondPrices diamondPrices;
  ShareData share;
};

// Reads content/shop.json: one row of each table for every cat level 1..maxItemLevel, money in the
// compared form with units below `unitCount`. Throws ContentError naming the file, row and field.
ShopTables LoadShopTables(const std::filesystem::path& contentDir, int maxItemLevel, int unitCount);
