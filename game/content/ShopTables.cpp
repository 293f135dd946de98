#include "game/content/ShopTables.h"

#include "game/content/ContentFile.h"

const ItemShopDetail::ItemShopProperty& ItemShopDetail::GetItem(int level) const {
  static const ItemShopProperty kNone{};
  for (const ItemShopProperty& p : _ItemShopProperties)
    if (p.Level == level) return p;
  return kNone;
}

int ItemDiamondPrices::GetPrice(int level) const {
  for (const ItemDiamondPrice& p : _Prices)
    if (p.Level == level) return p.Price;
  return -1;
}

double ShareData::GetRewardValue(int level) const {
  for (const ShareProperty& p : _ShareProperties)
    if (p.Level == level) return p.Value;
  return 0;
}

int ShareData::GetRewardUnit(int level) const {
  for (const ShareProperty& p : _ShareProperties)
    if (p.Level == level) return p.Unit;
  return 0;
}

namespace {

// Every table gives each cat level exactly one row, in order: any level can become one of the
// two highest (sold for diamonds) or be announced, so a gap would show a price of -1 or pay 0.
template <class Row>
void CheckLevels(const ContentRow& root, std::string_view field, const std::vector<Row>& rows, int maxItemLevel) {
  if (static_cast<int>(rows.size()) != maxItemLevel)
    root.Fail(field, "needs one row for each cat level 1.." + std::to_string(maxItemLevel) + ", has " +
                         std::to_string(rows.size()));
}

int Level(const ContentRow& r, std::size_t index, int maxItemLevel) {
  const int level = r.Int("Level", 1, maxItemLevel);
  if (level != static_cast<int>(index) + 1)
    r.Fail("Level", "levels must run 1, 2, 3 ... in order; expected " + std::to_string(index + 1));
  return level;
}

// The page and the share reward compare amounts by unit first, so they must be in the raised
// form: at most 1 000 000, and at least 1000 in any unit above 0.
void CheckMoney(const ContentRow& r, std::string_view field, double value, int unit) {
  if (unit > 0 && value < 1000) r.Fail(field, "below 1000 at a unit above 0: write it at the unit below");
}

}  // namespace

ShopTables LoadShopTables(const std::filesystem::path& contentDir, int maxItemLevel, int unitCount) {
  const ContentFile file(contentDir / "shop.json", "content/shop.json");
  const ContentRow root = file.root();
  ShopTables t;

  const std::size_t details = root.Count("ItemShopDetail");
  for (std::size_t i = 0; i < details; ++i) {
    const ContentRow r = root.Element("ItemShopDetail", i);
    ItemShopDetail::ItemShopProperty p;
    p.Level = Level(r, i, maxItemLevel);
    p.Name = r.String("Name");
    p.Speed = static_cast<float>(r.Number("Speed", 0, 1));
    p.Earning = static_cast<float>(r.Number("Earning", 0, 1));
    t.detail._ItemShopProperties.push_back(std::move(p));
  }
  CheckLevels(root, "ItemShopDetail", t.detail._ItemShopProperties, maxItemLevel);

  const std::size_t prices = root.Count("ItemDiamondPrices");
  for (std::size_t i = 0; i < prices; ++i) {
    const ContentRow r = root.Element("ItemDiamondPrices", i);
    ItemDiamondPrices::ItemDiamondPrice p;
    p.Level = Level(r, i, maxItemLevel);
    p.Price = r.Int("Price", 1, 1'000'000);
    t.diamondPrices._Prices.push_back(p);
  }
  CheckLevels(root, "ItemDiamondPrices", t.diamondPrices._Prices, maxItemLevel);

  const std::size_t shares = root.Count("ShareReward");
  for (std::size_t i = 0; i < shares; ++i) {
    const ContentRow r = root.Element("ShareReward", i);
    ShareData::ShareProperty p;
    p.Level = Level(r, i, maxItemLevel);
    p.Value = r.Number("Value", 0, 1e6);
    p.Unit = r.Int("Unit", 0, unitCount);
    CheckMoney(r, "Value", p.Value, p.Unit);
    t.share._ShareProperties.push_back(p);
  }
  CheckLevels(root, "ShareReward", t.share._ShareProperties, maxItemLevel);
  return t;
}
