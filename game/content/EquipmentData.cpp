/*
 * Loads the equipment table and refuses a row whose ability is unknown or already taken or whose
 * numbers leave their range. Record turns one row into a value, with Ability resolving its key,
 * and LoadEquipmentContent collects the results in file order, adding picture and record side by
 * side. The strength of the coin reward comes last, from an object of its own.
 */
#include "game/content/EquipmentData.h"

#include <string>

#include "game/content/ContentFile.h"

namespace {

EquipmentEnums::AbilityId Ability(const ContentRow& row) {
  const std::string key = row.String("AbilityId");
  const EquipmentEnums::AbilityId id = EquipmentEnums::GetId(key);
  // None is what GetId gives for an unknown key, and it is also the default id, so a record
  // holding it would look unset.
  if (id == EquipmentEnums::AbilityId::None) row.Fail("AbilityId", "\"" + key + "\" is no ability");
  return id;
}

EquipmentData Record(const ContentRow& row) {
  EquipmentData e;
  e.Name = row.String("Name");
  e.AbilityId = Ability(row);
  // A base below 1 would shrink the effect as the player pays for more of it.
  e.UpgradeCoefficient = static_cast<float>(row.Number("UpgradeCoefficient", 1.0, 100.0));
  // The result of Choice is cast straight to the enum, so these names must stay in the order of
  // the enum's values.
  e.CurrencyId = static_cast<CurrencyEnums::CurrencyId>(row.Choice("CurrencyId", {"diamonds", "coca", "cash", "ads", "lock"}));
  // A price of zero or a shrinking price would make every level after the first free.
  e.Price = static_cast<float>(row.Number("Price", 0.001, 999.999));
  // The limit is a fixed 50, not the size of the suffix table, which this loader is not given.
  e.PriceUnit = row.Int("PriceUnit", 0, 50);
  e.PriceCoefficient = static_cast<float>(row.Number("PriceCoefficient", 1.0, 100.0));
  e.UpgradeFromLevel = row.Int("UpgradeFromLevel", 1, 1000);
  e.MaxLevel = row.Int("MaxLevel", 0, 1000);
  return e;
}

}  // namespace

EquipmentContent LoadEquipmentContent(const std::filesystem::path& contentDir) {
  const ContentFile file(contentDir / "equipment.json", "content/equipment.json");
  const ContentRow root = file.root();
  EquipmentContent content;
  const std::size_t n = root.Count("equipment");
  for (std::size_t i = 0; i < n; ++i) {
    const ContentRow row = root.Element("equipment", i);
    EquipmentData e = Record(row);
    // Must run before the push below, or each record would find itself and fail.
    if (content.group.GetData(e.AbilityId)) row.Fail("AbilityId", "\"" + e.Name + "\" has a record already");
    content.images._Equipment.push_back({e.AbilityId, row.String("Icon")});
    content.group._EquipmentData.push_back(std::move(e));
  }
  const ContentRow multi = root.Object("MultiRewardData");
  // The file supplies only the coefficient; price, currency and levels keep the defaults of
  // EquipmentData.
  content.multiReward.Name = "multi_reward_coins";
  content.multiReward.AbilityId = EquipmentEnums::AbilityId::MultiRewardCoins;
  content.multiReward.UpgradeCoefficient = static_cast<float>(multi.Number("UpgradeCoefficient", 1.0, 100.0));
  return content;
}
