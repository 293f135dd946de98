#include "game/content/EquipmentData.h"

#include <string>

#include "game/content/ContentFile.h"

EquipmentGroupData LoadEquipmentData(const std::filesystem::path& contentDir) {
  const ContentFile file(contentDir / "equipment.json", "content/equipment.json");
  const ContentRow root = file.root();
  EquipmentGroupData group;
  const std::size_t n = root.Count("equipment");
  for (std::size_t i = 0; i < n; ++i) {
    const ContentRow row = root.Element("equipment", i);
    const std::string key = row.String("AbilityId");
    EquipmentData e;
    e.AbilityId = EquipmentEnums::GetId(key);
    if (e.AbilityId == EquipmentEnums::AbilityId::None) row.Fail("AbilityId", "\"" + key + "\" is no ability");
    if (group.GetData(e.AbilityId)) row.Fail("AbilityId", "\"" + key + "\" has a record already");
    // A base below 1 would shrink the effect as the player pays for more of it.
    e.UpgradeCoefficient = static_cast<float>(row.Number("UpgradeCoefficient", 1.0, 100.0));
    group._EquipmentData.push_back(e);
  }
  return group;
}
