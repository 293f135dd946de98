// The shipped economy tables (assets/content) load with the game's loader and keep the promises
// the curve is built on: a merge is worth more than its two cats, prices and profits climb,
// upgrades pay back in minutes, the first board cannot jam, boxes stay below the best cat and
// the suffix table outlasts the economy.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "game/content/ContentFile.h"
#include "game/content/GameContent.h"
#include "support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kContent = fs::path(TIDEPOOL_ASSET_DIR) / "content";

double Money(double mantissa, int unit) { return mantissa * std::pow(1000.0, unit); }

// pictures.json and config.json belong to other areas of the game; until they ship, the load
// runs on a copy of the folder with the smallest valid stand-ins beside the economy tables.
void WriteStandIns(const fs::path& dir, int catLevels) {
  if (!fs::exists(dir / "pictures.json")) {
    json pictures = {{"hats", {{{"id", 0}, {"icon", "hat"}}}},
                     {"glasses", {{{"id", 0}, {"icon", "glasses"}}}},
                     {"boxes", {{{"id", "RandomBox"}, {"icon", "box"}}, {{"id", "RewardBox"}, {"icon", "box"}},
                                {{"id", "ShopBox"}, {"icon", "box"}}}},
                     {"badges", json::array()},
                     {"rewards", json::array()},
                     {"currencies", {{{"id", "Cash"}, {"icon", "coin"}}}}};
    for (int level = 1; level <= catLevels; ++level) pictures["badges"].push_back({{"id", level}, {"icon", "badge"}});
    for (const char* id : {"X5RewardCoins", "Diamonds", "SpeedUp", "Box", "Cash"})
      pictures["rewards"].push_back({{"id", id}, {"icon", "reward"}});
    std::ofstream(dir / "pictures.json") << pictures.dump();
  }
  if (!fs::exists(dir / "config.json"))
    std::ofstream(dir / "config.json") << json{{"VersionLabel", "v{0}"}, {"URL_DeepLink", "market://details?id=com.morvane.tidepool"}}.dump();
}

int CatLevelsOnDisk() {
  std::ifstream in(kContent / "items.json");
  return static_cast<int>(json::parse(in).at("items").size());
}

GameContent LoadShipped() {
  if (fs::exists(kContent / "pictures.json") && fs::exists(kContent / "config.json")) return LoadGameContent(kContent);
  testsupport::ScratchDir copy;
  fs::copy(kContent, copy.path(), fs::copy_options::recursive);
  WriteStandIns(copy.path(), CatLevelsOnDisk());
  return LoadGameContent(copy.path());
}

// Loaded once for all tests; a table that fails to load fails every test with the loader's message.
const GameContent& Shipped() {
  static const GameContent content = LoadShipped();
  return content;
}

const std::vector<ItemNodeData>& Items() { return Shipped().items._ItemNodeDatas; }
const ItemNodeData& Item(int level) { return Items().at(static_cast<std::size_t>(level - 1)); }
double Profit(const ItemNodeData& d) { return Money(d.ProfitPerSec, d.ProfitPerSecUnit); }
double Price(const ItemNodeData& d) { return Money(d.Prices, d.PricesUnit); }
double UpgradePrice(const ItemNodeData& d) { return Money(d.PricesUpgrade, d.PricesUnitUpgrade); }

TEST(EconomyContent, ThirtyTwoCatsEachWithItsOwnSkin) {
  ASSERT_EQ(Shipped().items.GetMaxLevel(), 32);
  std::set<std::string> names;
  for (int level = 1; level <= 32; ++level) {
    EXPECT_EQ(Shipped().skins.GetId(level), CatsEnums::Cat(level)) << "level " << level;
    EXPECT_EQ(Item(level).CurrencyId, CurrencyEnums::CurrencyId::Cash) << "the cat page sells with coins";
    names.insert(Item(level).Name);
  }
  EXPECT_EQ(names.size(), 32u) << "every level has its own name";
}

TEST(EconomyContent, AMergeIsWorthMoreThanTheTwoCatsItTakes) {
  for (int level = 1; level < 32; ++level) {
    const ItemNodeData& low = Item(level);
    const ItemNodeData& high = Item(level + 1);
    EXPECT_GT(Profit(high), 2 * Profit(low)) << "earning of level " << level + 1;
    EXPECT_GT(Price(high), 2 * Price(low)) << "shop price of level " << level + 1;
    // Still true when the lower level has had three upgrades more than the higher one, so a
    // player who upgraded a level does not lose by merging it.
    EXPECT_GT(Profit(high), 2 * Profit(low) * std::pow(low.ProfitPerUpgradeCoefficient, 3)) << "level " << level + 1;
  }
}

TEST(EconomyContent, ProfitsPricesAndExperienceClimbWithTheLevel) {
  for (int level = 1; level < 32; ++level) {
    const ItemNodeData& low = Item(level);
    const ItemNodeData& high = Item(level + 1);
    EXPECT_GT(UpgradePrice(high), UpgradePrice(low)) << "level " << level + 1;
    EXPECT_GT(high.Exp, low.Exp) << "level " << level + 1;
    EXPECT_LE(high.PerCircleTime, low.PerCircleTime) << "higher cats never run slower";
  }
  for (const ItemNodeData& d : Items()) {
    EXPECT_GT(d.PricesCoefficient, 1.0f) << "every purchase makes the next one dearer, level " << d.Level;
    EXPECT_GE(d.PerCircleTime, 2.0f) << "laps under 2 s blur into a stream of coin effects, level " << d.Level;
  }
}

TEST(EconomyContent, MoneyIsWrittenInTheFormTheGameCompares) {
  // Amounts are compared unit first, so a price of (5, 1) would look dearer than a balance of
  // 900 000 at unit 0: every authored amount must be in the raised form the balances are in.
  const int units = static_cast<int>(Shipped().units._UnitProperties.size());
  for (const ItemNodeData& d : Items()) {
    const std::pair<double, int> amounts[] = {
        {d.ProfitPerSec, d.ProfitPerSecUnit}, {d.Prices, d.PricesUnit}, {d.PricesUpgrade, d.PricesUnitUpgrade}};
    for (const auto& [mantissa, unit] : amounts) {
      EXPECT_GT(mantissa, 0.0) << "level " << d.Level;
      EXPECT_LE(mantissa, 1'000'000.0) << "level " << d.Level;
      if (unit > 0) {
        EXPECT_GT(mantissa, 1000.0) << "level " << d.Level << " unit " << unit;
      }
      EXPECT_LE(unit, units) << "level " << d.Level;
    }
  }
}

TEST(EconomyContent, UpgradesPayBackInMinutesAndEachMoreSlowly) {
  for (const ItemNodeData& d : Items()) {
    const double gainPerSecond = Profit(d) * (d.ProfitPerUpgradeCoefficient - 1.0);
    ASSERT_GT(gainPerSecond, 0.0) << "level " << d.Level;
    const double payback = UpgradePrice(d) / gainPerSecond;
    EXPECT_GE(payback, 60.0) << "level " << d.Level;
    EXPECT_LE(payback, 15 * 60.0) << "level " << d.Level;
    EXPECT_GT(d.PriceUpgradeCoefficient, d.ProfitPerUpgradeCoefficient) << "upgrades would pay back ever faster, level " << d.Level;
  }
}

TEST(EconomyContent, PlayerLevelsOpenTheBoardAndTheTrackStepByStep) {
  const LevelData& levels = Shipped().levels;
  const auto& rows = levels._LevelProperties;
  ASSERT_GE(rows.size(), 30u);
  EXPECT_EQ(rows.front().MaxItem, 4);
  EXPECT_EQ(rows.front().MaxItemInPlay, 1);
  EXPECT_EQ(rows.back().MaxItem, Shipped().board.MaxColumn * Shipped().board.MaxRow) << "the last levels use the whole grid";
  EXPECT_EQ(rows.back().MaxItemInPlay, 15);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (i > 0) {
      EXPECT_GT(rows[i].LevelUpExp, rows[i - 1].LevelUpExp) << "level " << rows[i].Level;
    }
    EXPECT_LE(rows[i].MaxItemInPlay + 2, rows[i].MaxItem) << "a full track leaves room for a box and a merge, level " << rows[i].Level;
  }
}

TEST(EconomyContent, EveryLevelUpPaysItsOwnGrowingReward) {
  const RewardLevelup& table = Shipped().rewardLevelup;
  const int top = Shipped().levels.GetMaxLevel();
  double previous = 0;
  for (int level = 2; level <= top; ++level) {
    const auto* row = [&]() -> const RewardLevelup::RewardLevelUpProperty* {
      for (const auto& r : table.RewardLevelUpProperties)
        if (r.Level == level) return &r;
      return nullptr;
    }();
    ASSERT_NE(row, nullptr) << "level " << level << " has no reward row";
    const double coins = Money(row->coins_reward, row->coins_unit_reward);
    EXPECT_GT(coins, previous) << "a higher level pays more coins, level " << level;
    EXPECT_LE(row->coins_reward, 1'000'000.0f) << "level " << level;
    EXPECT_GE(row->diamond_reward, 1) << "level " << level;
    EXPECT_LE(row->diamond_reward, 3) << "diamonds stay a treat, level " << level;
    previous = coins;
  }
  // Two minutes of the earning at level 2 buy a shop cat: the first reward is felt.
  EXPECT_GE(Money(table.GetReward(2).coins_reward, table.GetReward(2).coins_unit_reward), Price(Item(1)));
}

// Experience from filling `cells` cells with level-1 cats merged greedily: the board then holds
// levels 1 ... cells, one of each, and takes no further box.
long long ExperienceOfAFullBoard(const std::vector<ItemNodeData>& items, int cells) {
  const long long units = (1LL << cells) - 1;
  long long exp = 0;
  for (int level = 2; level <= cells && level <= static_cast<int>(items.size()); ++level)
    exp += (units >> (level - 1)) * items[static_cast<std::size_t>(level - 1)].Exp;
  return exp;
}

TEST(EconomyContent, TheGrowingBoardNeverJamsBeforeTheNextLevel) {
  // Early boxes hold level-1 cats; if a level's cells could fill with one cat of each level
  // before the experience for the next level came in, nothing could merge and nothing land.
  const auto& rows = Shipped().levels._LevelProperties;
  const int grid = Shipped().board.MaxColumn * Shipped().board.MaxRow;
  long long needed = 0;
  for (std::size_t i = 0; i + 1 < rows.size() && rows[i].MaxItem < grid; ++i) {
    needed += rows[i].LevelUpExp;
    EXPECT_GE(ExperienceOfAFullBoard(Items(), rows[i].MaxItem), needed) << "player level " << rows[i].Level;
  }
}

double MeanLevel(const RandomReward::RandomRewardProperty& row) {
  double sum = 0, weights = 0;
  for (const auto& d : row.Details) {
    sum += d.ItemLevel * d.Percent;
    weights += d.Percent;
  }
  return sum / weights;
}

TEST(EconomyContent, BoxesHoldCatsBelowTheBestOne) {
  const struct {
    const char* name;
    const RandomReward& table;
  } tables[] = {{"RandomTouchBox", Shipped().randomTouchBox}, {"RandomReward", Shipped().randomReward}};
  for (const auto& [name, table] : tables) {
    ASSERT_EQ(table._RewardProperties.size(), 32u) << name;
    double previousMean = 0;
    for (int best = 1; best <= 32; ++best) {
      const auto& row = table._RewardProperties[static_cast<std::size_t>(best - 1)];
      ASSERT_EQ(row.Level, best) << name << ": one row per best level, in order";
      for (const auto& d : row.Details) {
        // A new best cat is announced only when it is merged, never found in a box.
        EXPECT_LE(d.ItemLevel, std::max(1, best - 1)) << name << " row " << best;
        EXPECT_GT(d.Percent, 0) << name << " row " << best;
      }
      const double mean = MeanLevel(row);
      EXPECT_GE(mean, previousMean) << name << ": boxes never get poorer as the best cat rises, row " << best;
      previousMean = mean;
    }
  }
  for (int best = 1; best <= 32; ++best) {
    const auto i = static_cast<std::size_t>(best - 1);
    EXPECT_LE(MeanLevel(Shipped().randomTouchBox._RewardProperties[i]), MeanLevel(Shipped().randomReward._RewardProperties[i]))
        << "a reward box is at least as good as a timer box, row " << best;
  }
}

TEST(EconomyContent, SuffixesOutlastTheEconomy) {
  const auto& units = Shipped().units._UnitProperties;
  std::set<std::string> seen;
  for (std::size_t i = 0; i < units.size(); ++i) {
    EXPECT_EQ(units[i].Id, static_cast<int>(i));
    EXPECT_TRUE(seen.insert(units[i].Extension).second) << "suffix '" << units[i].Extension << "' twice";
  }
  // Far ends of play: 30 days of fifteen top cats with every earning tripled and the offline
  // offer taken seven-fold; the top cat's price after a hundred purchases.
  const ItemNodeData& top = Item(32);
  const double timeJump = 15 * Profit(top) * 3 * 30 * 86400.0 * 7;
  const double lastPrice = Price(top) * std::pow(top.PricesCoefficient, 100);
  const double largest = std::max(timeJump, lastPrice);
  const int unitNeeded = static_cast<int>(std::ceil(std::log(largest / 1'000'000.0) / std::log(1000.0)));
  EXPECT_GE(static_cast<int>(units.size()), unitNeeded + 10) << "suffixes to spare beyond " << largest;
}

}  // namespace
