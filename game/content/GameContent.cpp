/*
 * Builds a GameContent from the JSON tables and stops at the first value that breaks a rule, so a
 * caller gets either a complete set or an exception. A loader opens its file, walks the rows and
 * appends to the shared GameContent, where later loaders find their limits: units bound the items,
 * the board bounds the levels, and the highest item level bounds rewards and badges. That makes
 * the order of the calls in LoadGameContent part of the checks. Picture names go through an
 * optional callback, so the tables also load where no pictures can be looked up.
 */
#include "game/content/GameContent.h"

#include "game/content/ContentFile.h"

namespace {

namespace fs = std::filesystem;
using PictureCheck = std::function<bool(const std::string&)>;

ContentFile Open(const fs::path& dir, const char* name) { return ContentFile(dir / name, "content/" + std::string(name)); }

std::string Picture(const ContentRow& row, std::string_view field, const PictureCheck& exists) {
  std::string name = row.String(field);
  // An empty callback skips the check and the name is taken as written.
  if (exists && !exists(name)) row.Fail(field, "no picture '" + name + "' (assets/svg/" + name + ".svg)");
  return name;
}

CurrencyEnums::CurrencyId Currency(const ContentRow& row, std::string_view field) {
  // The position in this list becomes the enum value, so both must keep the same order.
  // equipment.json spells the currencies in lower case and is read with a list of its own, which
  // has to change along with this one.
  return static_cast<CurrencyEnums::CurrencyId>(row.Choice(field, {"Diamonds", "Coca", "Cash", "Ads", "Lock"}));
}

void LoadUnits(const fs::path& dir, GameContent& c) {
  const ContentFile file = Open(dir, "units.json");
  const ContentRow root = file.root();
  const std::size_t n = root.Count("units");
  // The size of this table later serves as the upper limit for units, so an empty one would leave
  // unit 0 as the only choice for items.
  if (n == 0) root.Fail("units", "the suffix table is empty");
  for (std::size_t i = 0; i < n; ++i) {
    const ContentRow r = root.Element("units", i);
    c.units._UnitProperties.push_back({r.Int("Id"), r.String("Extension")});
  }
}

void LoadItems(const fs::path& dir, GameContent& c) {
  const ContentFile file = Open(dir, "items.json");
  const ContentRow root = file.root();
  const std::size_t n = root.Count("items");
  if (n == 0) root.Fail("items", "the item table is empty");
  // Needs LoadUnits to have run. The limit is inclusive: with 10 suffixes, units 0 to 10 pass.
  const int max_unit = static_cast<int>(c.units._UnitProperties.size());
  for (std::size_t i = 0; i < n; ++i) {
    const ContentRow r = root.Element("items", i);
    ItemNodeData d;
    d.Name = r.String("Name");
    d.CurrencyId = Currency(r, "CurrencyId");
    d.Level = r.Int("Level", 1, 1000);
    // Tying the level to the position rules out gaps and duplicates and makes the row count the
    // highest level, which the skin check below uses as its limit. The second row has i = 1 and
    // must say 2.
    if (d.Level != static_cast<int>(i) + 1) r.Fail("Level", "levels must run 1, 2, 3 ... in order; expected " + std::to_string(i + 1));
    d.PerCircleTime = static_cast<float>(r.Number("PerCircleTime", 0.5, 3600));
    d.ProfitPerSec = static_cast<float>(r.Number("ProfitPerSec", 0, 1e6));
    d.ProfitPerSecUnit = r.Int("ProfitPerSecUnit", 0, max_unit);
    d.Exp = r.Int("Exp", 0, 1'000'000'000);
    d.Prices = static_cast<float>(r.Number("Prices", 0, 1e6));
    d.PricesUnit = r.Int("PricesUnit", 0, max_unit);
    d.PricesUpgrade = static_cast<float>(r.Number("PricesUpgrade", 0, 1e6));
    d.PricesUnitUpgrade = r.Int("PricesUnitUpgrade", 0, max_unit);
    d.PricesCoefficient = static_cast<float>(r.Number("PricesCoefficient", 1, 100));
    d.PriceUpgradeCoefficient = static_cast<float>(r.Number("PriceUpgradeCoefficient", 1, 100));
    d.ProfitPerUpgradeCoefficient = static_cast<float>(r.Number("ProfitPerUpgradeCoefficient", 1, 100));
    d.BuyFromLevel = r.Int("BuyFromLevel", 0, 1000);
    c.items._ItemNodeDatas.push_back(d);
  }
  const int levels = static_cast<int>(n);
  const std::size_t skins = root.Count("skins");
  for (std::size_t i = 0; i < skins; ++i) {
    const ContentRow r = root.Element("skins", i);
    // Only levels of the item table are accepted. A level without a skin row is not refused:
    // ItemNodeImage::GetId then gives Cat(1), and for a repeated level the first row wins.
    const int level = r.Int("Level", 1, levels);
    const std::string skin = r.String("Skin");
    // -1 marks no match. The Fail after the loop has to leave the function, because the id is cast
    // to CatsId right behind it.
    int id = -1;
    for (int k = 0; k < CatsEnums::GetSize(); ++k)
      if (CatsEnums::CatsKey[static_cast<std::size_t>(k)] == skin) id = k;
    if (id < 0) r.Fail("Skin", "'" + skin + "' is not a skin (Cat-1 ... Cat-32)");
    c.skins._Item.push_back({level, static_cast<CatsEnums::CatsId>(id)});
  }
  // Optional text that is only stored here; ItemNodeGroupData::UpdateData parses it when called.
  if (root.Has("import")) c.items.item_data_assets = root.String("import", true);
}

void LoadLevels(const fs::path& dir, GameContent& c) {
  const ContentFile file = Open(dir, "levels.json");
  const ContentRow root = file.root();
  const std::size_t n = root.Count("levels");
  if (n == 0) root.Fail("levels", "the level table is empty");
  // LoadBoard must have run, or this would be the default 4 x 4 = 16 cells whatever board.json
  // says.
  const int cells = c.board.MaxColumn * c.board.MaxRow;
  int previous_items = 0, previous_bases = 0;
  bool past_four = false;
  for (std::size_t i = 0; i < n; ++i) {
    const ContentRow r = root.Element("levels", i);
    LevelData::LevelProperty p;
    p.Level = r.Int("Level", 1, 100000);
    if (p.Level != static_cast<int>(i) + 1) r.Fail("Level", "levels must run 1, 2, 3 ... in order; expected " + std::to_string(i + 1));
    p.LevelUpExp = r.Int("LevelUpExp", 1, 2'000'000'000);
    p.MaxItem = r.Int("MaxItem", 1, cells);
    p.MaxItemInPlay = r.Int("MaxItemInPlay", 1, 15);
    // The previous values start at 0, so the first level passes, and equal values pass too.
    if (p.MaxItem < previous_items) r.Fail("MaxItem", "must not shrink from one level to the next");
    if (p.MaxItemInPlay < previous_bases) r.Fail("MaxItemInPlay", "must not shrink from one level to the next");
    // Going from the 2-column board to the full width renumbers the cells; the second row's
    // first two cells must stay in play.
    if (p.MaxItem > 4 && !past_four && p.MaxItem < c.board.MaxColumn + 2)
      r.Fail("MaxItem", "the first value above 4 must be at least " + std::to_string(c.board.MaxColumn + 2) +
                            " so that the cats of the 2 x 2 board stay in play");
    // Set after the check above, which would otherwise never fire, and kept set so that only the
    // first level above 4 is tested. With 4 columns that level needs at least 6: 4 then 6 passes,
    // while 4 then 5 fails, since 5 covers the first row and just one cell of the second.
    past_four = past_four || p.MaxItem > 4;
    previous_items = p.MaxItem;
    previous_bases = p.MaxItemInPlay;
    c.levels._LevelProperties.push_back(p);
  }
}

void LoadBoard(const fs::path& dir, GameContent& c) {
  const ContentFile file = Open(dir, "board.json");
  const ContentRow r = file.root();
  BoardLayout& b = c.board;
  // The minimum of 2 both ways leaves room for the 2 x 2 board that LoadLevels allows for. The
  // product, 4 to 64, becomes the limit of MaxItem.
  b.MaxColumn = r.Int("MaxColumn", 2, 8);
  b.MaxRow = r.Int("MaxRow", 2, 8);
  b.DistanceOffset = static_cast<float>(r.Number("DistanceOffset", 0, 10));
  b.WidthOffset = static_cast<float>(r.Number("WidthOffset", 0.1, 20));
  b.HeightOffset = static_cast<float>(r.Number("HeightOffset", 0.1, 20));
  b.PositionX = static_cast<float>(r.Number("PositionX", -100, 100));
  b.PositionY = static_cast<float>(r.Number("PositionY", -100, 100));
}

// Serves both reward tables, which share one shape. The level of a row and the levels of the cats
// in it stay within the item table, so a box cannot name a cat without a record. A field with no
// rows leaves the table empty.
void LoadRewardTable(const ContentRow& root, std::string_view field, int maxItemLevel, RandomReward& table) {
  const std::size_t n = root.Count(field);
  for (std::size_t i = 0; i < n; ++i) {
    const ContentRow r = root.Element(field, i);
    RandomReward::RandomRewardProperty row;
    row.Level = r.Int("Level", 1, maxItemLevel);
    const std::size_t details = r.Count("Details");
    int total = 0;
    for (std::size_t k = 0; k < details; ++k) {
      const ContentRow d = r.Element("Details", k);
      row.Details.push_back({d.Int("ItemLevel", 1, maxItemLevel), d.Int("Percent", 0, 1'000'000)});
      total += row.Details.back().Percent;
    }
    // Percent is a weight, not a share of 100: a row with 3 and 1 is accepted, and so is a 0
    // beside a positive weight. Only a sum of 0 fails.
    if (total <= 0) r.Fail("Details", "the weights add up to nothing: every box of this row would hold a level-1 cat");
    table._RewardProperties.push_back(std::move(row));
  }
}

void LoadRewards(const fs::path& dir, GameContent& c) {
  const ContentFile file = Open(dir, "rewards.json");
  // Needs LoadItems first: for an empty item table this is 0, and the range 1 to 0 would refuse
  // every row.
  const int max_level = c.items.GetMaxLevel();
  LoadRewardTable(file.root(), "RandomReward", max_level, c.randomReward);
  LoadRewardTable(file.root(), "RandomTouchBox", max_level, c.randomTouchBox);
}

void LoadAccessories(const ContentRow& root, std::string_view field, ItemsData& table, const PictureCheck& exists) {
  const std::size_t n = root.Count(field);
  for (std::size_t i = 0; i < n; ++i) {
    const ContentRow r = root.Element(field, i);
    const int id = r.Int("id", 0, 1000);
    // Because ids equal positions, an id doubles as an index into ItemIcons and cannot occur
    // twice.
    if (id != static_cast<int>(i)) r.Fail("id", "ids must run 0, 1, 2 ... in order; expected " + std::to_string(i));
    table.ItemIcons.push_back({id, Picture(r, "icon", exists)});
  }
}

// Reads a KeyedIcons table of any key type: readKey turns the row into its key and the rest is
// shared. Keys are not compared with one another, and since GetIcon returns the first match, a
// later row with the same key is never found.
template <class Key, class ReadKey>
void LoadKeyed(const ContentRow& root, std::string_view field, KeyedIcons<Key>& table, ReadKey&& readKey,
               const PictureCheck& exists) {
  const std::size_t n = root.Count(field);
  for (std::size_t i = 0; i < n; ++i) {
    const ContentRow r = root.Element(field, i);
    table.properties.push_back({readKey(r), Picture(r, "icon", exists)});
  }
}

void LoadPictures(const fs::path& dir, GameContent& c, const PictureCheck& exists) {
  const ContentFile file = Open(dir, "pictures.json");
  const ContentRow root = file.root();
  LoadAccessories(root, "hats", c.hats, exists);
  LoadAccessories(root, "glasses", c.glasses, exists);
  LoadKeyed(root, "boxes", c.boxes, [](const ContentRow& r) {
    return static_cast<BoxEnums::BoxId>(r.Choice("id", {"RandomBox", "RewardBox", "ShopBox"}));
  }, exists);
  const int max_level = c.items.GetMaxLevel();
  LoadKeyed(root, "badges", c.badges, [&](const ContentRow& r) { return r.Int("id", 1, max_level); }, exists);
  LoadKeyed(root, "rewards", c.rewardIcons, [](const ContentRow& r) {
    return static_cast<RewardEnums::RewardId>(r.Choice("id", {"X5RewardCoins", "Diamonds", "SpeedUp", "Box", "Cash"}));
  }, exists);
  LoadKeyed(root, "currencies", c.currencyIcons, [](const ContentRow& r) { return Currency(r, "id"); }, exists);
  // LoadKeyed accepts a table with gaps, so completeness is checked once the rows are in.
  // Currencies get no such check, so their GetIcon can return null.
  for (auto id : {BoxEnums::BoxId::RandomBox, BoxEnums::BoxId::RewardBox, BoxEnums::BoxId::ShopBox})
    if (!c.boxes.GetIcon(id)) root.Fail("boxes", "every box kind needs a picture (RandomBox, RewardBox, ShopBox)");
  // Adding an item level without adding its badge to pictures.json stops the load here.
  for (int level = 1; level <= max_level; ++level)
    if (!c.badges.GetIcon(level)) root.Fail("badges", "no badge for level " + std::to_string(level));
  // 0 to 4 are the positions of the five names accepted above; a new reward kind must extend both
  // that list and this limit.
  for (int id = 0; id <= 4; ++id)
    if (!c.rewardIcons.GetIcon(static_cast<RewardEnums::RewardId>(id))) root.Fail("rewards", "every reward kind needs a picture");
}

// Writes to GameContent only; the label and link in GameConfig are not touched here.
void LoadConfig(const fs::path& dir, GameContent& c) {
  const ContentFile file = Open(dir, "config.json");
  const ContentRow r = file.root();
  c.versionLabel = r.String("VersionLabel");
  if (c.versionLabel.find("{0}") == std::string::npos) r.Fail("VersionLabel", "needs {0} where the version goes");
  c.storeLink = r.String("URL_DeepLink");
}

}  // namespace

// The order follows what each step reads: units before items, board before levels, items before
// rewards, pictures and shop, and levels before the level-up rewards. Config and offline data take
// nothing from the other tables. An exception in a step discards the local `c` with whatever was
// loaded so far.
GameContent LoadGameContent(const std::filesystem::path& contentDir, const std::function<bool(const std::string&)>& pictureExists) {
  GameContent c;
  LoadUnits(contentDir, c);
  LoadBoard(contentDir, c);
  LoadItems(contentDir, c);
  LoadLevels(contentDir, c);
  LoadRewards(contentDir, c);
  LoadPictures(contentDir, c, pictureExists);
  LoadConfig(contentDir, c);
  c.shop = LoadShopTables(contentDir, c.items.GetMaxLevel(), static_cast<int>(c.units._UnitProperties.size()));
  c.rewardLevelup = LoadRewardLevelup(contentDir, c.levels.GetMaxLevel(), static_cast<int>(c.units._UnitProperties.size()));
  c.offline = LoadOfflineData(contentDir);
  return c;
}
