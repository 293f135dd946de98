#pragma once
// The equipment records (content/equipment.json): the ability each raises, its effect base (c^L
// percent at upgrade level L), its price and how the price grows, the player level that opens it
// and its highest level; the pictures of the rows; and the single record that sets the strength of
// the multiplied-coins reward.
#include <filesystem>
#include <string>
#include <vector>

#include "game/core/CatalogueEnums.h"
#include "game/core/EquipmentEnums.h"

struct EquipmentData {
  EquipmentEnums::AbilityId AbilityId = EquipmentEnums::AbilityId::None;
  float UpgradeCoefficient = 1;
  CurrencyEnums::CurrencyId CurrencyId = CurrencyEnums::CurrencyId::Cash;
  float Price = 0;
  int PriceUnit = 0;
  float PriceCoefficient = 1;
  int UpgradeFromLevel = 1;
  int MaxLevel = 0;  // 0 or less: no limit
  std::string Name = {};
};

struct EquipmentGroupData {
  std::vector<EquipmentData> _EquipmentData;

  // The first record of that ability; null when absent.
  const EquipmentData* GetData(EquipmentEnums::AbilityId id) const {
    for (const EquipmentData& e : _EquipmentData)
      if (e.AbilityId == id) return &e;
    return nullptr;
  }
  // The record at `index`; null past the end.
  const EquipmentData* GetData(int index) const {
    return index >= 0 && index < GetSize() ? &_EquipmentData[static_cast<std::size_t>(index)] : nullptr;
  }
  int GetSize() const { return static_cast<int>(_EquipmentData.size()); }
};

struct EquipmentImage {
  struct Row {
    EquipmentEnums::AbilityId id = EquipmentEnums::AbilityId::None;
    std::string Texture;  // picture name under assets/svg/
  };
  std::vector<Row> _Equipment;
  // The picture of the first row with that id; null when absent.
  const std::string* GetIcon(EquipmentEnums::AbilityId id) const {
    for (const Row& r : _Equipment)
      if (r.id == id) return &r.Texture;
    return nullptr;
  }
};

struct EquipmentContent {
  EquipmentGroupData group;
  EquipmentImage images;
  EquipmentData multiReward;  // MultiRewardData
};

// Reads content/equipment.json; throws ContentError naming the file, row and field at fault.
EquipmentContent LoadEquipmentContent(const std::filesystem::path& contentDir);
// The page's records alone.
inline EquipmentGroupData LoadEquipmentData(const std::filesystem::path& contentDir) {
  return LoadEquipmentContent(contentDir).group;
}
