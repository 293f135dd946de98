#pragma once
// The item record of one cat level and the table of all of them.
#include <string>
#include <string_view>
#include <vector>

#include "game/core/CatalogueEnums.h"

struct ItemNodeData {
  std::string Name;
  CurrencyEnums::CurrencyId CurrencyId = CurrencyEnums::CurrencyId::Cash;
  int Level = 1;
  float PerCircleTime = 1;  // seconds per lap
  float ProfitPerSec = 0;   // mantissa of the earning rate per second
  int ProfitPerSecUnit = 0;
  int Exp = 0;              // experience of a merge into this level
  float Prices = 0;
  int PricesUnit = 0;
  float PricesUpgrade = 0;
  int PricesUnitUpgrade = 0;
  float PricesCoefficient = 1;
  float PriceUpgradeCoefficient = 1;
  float ProfitPerUpgradeCoefficient = 1;
  int BuyFromLevel = 0;     // authored; no rule reads it
};

struct ItemNodeGroupData {
  std::vector<ItemNodeData> _ItemNodeDatas;
  std::string item_data_assets;  // comma-separated text, used only while authoring

  // The record of that level; the first record when none matches; null for an empty table.
  const ItemNodeData* GetDataItemWithLevel(int level) const;
  int GetMaxLevel() const;
  // Refreshes the existing records from item_data_assets; records past the last line stay as
  // they are, and `refreshed` (when given) receives how many were refreshed. Returns false with
  // the line and the problem in `error` when a line has too few columns or a cell that is not a
  // number (the records before it are already refreshed, that line's record is not).
  bool UpdateData(std::string& error, std::size_t* refreshed = nullptr);
};

// Which skin draws which level.
struct ItemNodeImage {
  struct Entry {
    int Level = 1;
    CatsEnums::CatsId id{};
  };
  std::vector<Entry> _Item;
  CatsEnums::CatsId GetId(int level) const {
    for (const Entry& e : _Item)
      if (e.Level == level) return e.id;
    return CatsEnums::Cat(1);
  }
};
