/*
 * Prices the cat levels from 1 to the last unlocked one and writes them as JSON rows, which the
 * simulated player reads back from the snapshot through SimAt and SimLog10. Counts come from the
 * saved record, so the rows are rebuilt each time the registered filler runs. Until the content is
 * loaded the list is empty.
 */
#include "game/app/startup/SimOffers.h"

#include <cmath>

#include "engine/testing/StateDump.h"
#include "game/content/Content.h"
#include "game/content/GameData.h"
#include "game/core/PlayerData.h"
#include "game/economy/ShopRules.h"

namespace {

double Discount(EquipmentEnums::AbilityId id) {
  const GameData* data = GameData::Instance();
  const EquipmentData* record = data ? data->EquipmentData.GetData(id) : nullptr;
  return record ? ShopRules::DiscountFraction(record->UpgradeCoefficient, PlayerData::GetEquipmentUpgrade(id)) : 0;
}

// Members set one by one: the same object as a braced list builds, without its temporaries.
nlohmann::json Amount(Money m) {
  nlohmann::json a = nlohmann::json::object();
  a["mantissa"] = m.value;
  a["unit"] = m.unit;
  return a;
}

}  // namespace

const nlohmann::json& SimAt(const nlohmann::json& object, const char* key) {
  // Static, because the result is a reference. A found member is likewise a reference into
  // `object`, which must outlive it.
  static const nlohmann::json none = nlohmann::json::object();
  if (!object.is_object()) return none;
  const auto it = object.find(key);
  return it == object.end() || it->is_null() ? none : *it;
}

double SimLog10(const nlohmann::json& money) {
  if (!money.is_object()) return -1;
  const double m = money.value("mantissa", 0.0);
  // A unit is a power of a thousand: mantissa 2.5 with unit 2 gives 0.398 + 6 = 6.398.
  return m <= 0 ? -1 : std::log10(m) + 3.0 * money.value("unit", 0);
}

nlohmann::json SimOffers() {
  nlohmann::json cats = nlohmann::json::array();
  if (!Content::Loaded()) return {{"cats", cats}};
  const double buyOff = Discount(EquipmentEnums::AbilityId::DiscountBuy);
  const double upgradeOff = Discount(EquipmentEnums::AbilityId::DiscountUpgradeItems);
  const ShopTables& shop = Content::Get().shop;
  for (int level = 1; level <= PlayerData::LastLevelUnlocked; ++level) {
    const ItemNodeData* d = Content::Get().items.GetDataItemWithLevel(level);
    // A record of some other level is skipped, so a row never carries another level's prices.
    if (!d || d->Level != level) continue;
    const int buys = PlayerData::GetNumberBuyItemProfitCoefficient(level);
    const int upgrades = PlayerData::GetNumberUpgradeItemProfitCoefficient(level);
    const ShopRules::Prices p = ShopRules::PricesFor(*d, buys, upgrades, buyOff, upgradeOff);
    const bool diamonds = ShopRules::ConditionsFor(level, PlayerData::LastLevelUnlocked).is_use_diamond;
    nlohmann::json& row = cats.emplace_back(nlohmann::json::object());
    row["level"] = level;
    row["diamonds"] = diamonds;
    row["price"] = Amount(p.price);
    row["price_diamonds"] = shop.diamondPrices.GetPrice(level);
    row["upgrade_price"] = Amount(p.price_upgrade);
    row["earning"] = Amount(p.price_earning);
    // The share of the earning that one upgrade adds: a coefficient of 1.5 gives 0.5.
    // SimWantedUpgrade divides by it and passes over rows where it is not positive.
    row["upgrade_gain"] = d->ProfitPerUpgradeCoefficient - 1.0;
    row["buys"] = buys;
    row["upgrades"] = upgrades;
  }
  return {{"cats", std::move(cats)}};
}

void AddSimOffersSection() {
  static int filler = -1;
  if (filler >= 0) return;
  filler = engine::StateDump::AddFiller([](nlohmann::json& state) { state["offers"] = SimOffers(); });
}
