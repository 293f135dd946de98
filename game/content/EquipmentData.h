#pragma once
// The equipment records as far as earnings need them: which ability a record raises and its
// effect base (c^L percent at upgrade level L). Prices and limits join when the equipment page
// is built.
#include <filesystem>
#include <vector>

#include "game/core/EquipmentEnums.h"

struct EquipmentData {
  EquipmentEnums::AbilityId AbilityId = EquipmentEnums::AbilityId::None;
  float UpgradeCoefficient = 1;
};

struct EquipmentGroupData {
  std::vector<EquipmentData> _EquipmentData;

  // The first record of that ability; null when absent.
  const EquipmentData* GetData(EquipmentEnums::AbilityId id) const {
    for (const EquipmentData& e : _EquipmentData)
      if (e.AbilityId == id) return &e;
    return nullptr;
  }
  int GetSize() const { return static_cast<int>(_EquipmentData.size()); }
};

// Reads content/equipment.json; throws ContentError naming the file, row and field at fault.
EquipmentGroupData LoadEquipmentData(const std::filesystem::path& contentDir);
