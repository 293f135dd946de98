// Loading the authored tables: a valid set loads; each kind of mistake stops with a message that
// names the file, the row and the field.
#include <gtest/gtest.h>

#include <fstream>

#include "game/content/ContentFile.h"
#include "game/content/GameContent.h"
#include "support/ScratchDir.h"

namespace {

using nlohmann::json;

// A small set of tables that passes every check, with one member for each file. Tests change one
// value in a fresh copy, write it out and load it. The tables limit each other, so changing a size
// here can make another table invalid.
struct ContentSet {
  // Two suffixes make units 0 to 2 legal in the other tables, unit 0 being the plain number.
  json units = {{"units", {{{"Id", 0}, {"Extension", "K"}}, {{"Id", 1}, {"Extension", "M"}}}}};
  // Four columns by four rows give 16 cells, the upper limit for MaxItem below. MaxItemInPlay may
  // reach 15.
  json board = {{"MaxColumn", 4}, {"MaxRow", 4}, {"DistanceOffset", 0.1}, {"WidthOffset", 1.5}, {"HeightOffset", 1.5},
                {"PositionX", 0}, {"PositionY", -2}};
  json items;
  // The first MaxItem above 4 must be at least 6, so the step from 4 to 6 is the smallest allowed.
  // The three rows also limit which levels the level-up rewards may name.
  json levels = {{"levels",
                  {{{"Level", 1}, {"LevelUpExp", 10}, {"MaxItem", 4}, {"MaxItemInPlay", 1}},
                   {{"Level", 2}, {"LevelUpExp", 30}, {"MaxItem", 6}, {"MaxItemInPlay", 2}},
                   {{"Level", 3}, {"LevelUpExp", 90}, {"MaxItem", 16}, {"MaxItemInPlay", 3}}}}};
  // Item levels here must exist in the catalogue, which has two cats, so 1 and 2 are the only
  // valid values.
  json rewards = {{"RandomReward", {{{"Level", 1}, {"Details", {{{"ItemLevel", 1}, {"Percent", 100}}}}}}},
                  {"RandomTouchBox", {{{"Level", 2}, {"Details", {{{"ItemLevel", 1}, {"Percent", 60}}, {{"ItemLevel", 2}, {"Percent", 40}}}}}}}};
  // All three box kinds are required, and so is a badge for each cat level. The rewards list
  // starts empty and is filled by the constructor.
  json pictures = {{"hats", {{{"id", 0}, {"icon", "accessories/hat-0"}}}},
                   {"glasses", {{{"id", 0}, {"icon", "accessories/glasses-0"}}}},
                   {"boxes", {{{"id", "RandomBox"}, {"icon", "b/r"}}, {{"id", "RewardBox"}, {"icon", "b/w"}}, {{"id", "ShopBox"}, {"icon", "b/s"}}}},
                   {"badges", {{{"id", 1}, {"icon", "n/1"}}, {{"id", 2}, {"icon", "n/2"}}}},
                   {"rewards", json::array()},
                   {"currencies", {{{"id", "Cash"}, {"icon", "ui/coin"}}}}};
  json config = {{"VersionLabel", "v{0}"}, {"URL_DeepLink", "market://details?id=com.morvane.tidepool"}};
  json shop = {{"ItemShopDetail", {{{"Level", 1}, {"Name", "Cat 1"}, {"Speed", 0.5}, {"Earning", 0.5}},
                                   {{"Level", 2}, {"Name", "Cat 2"}, {"Speed", 0.6}, {"Earning", 1}}}},
               {"ItemDiamondPrices", {{{"Level", 1}, {"Price", 12}}, {{"Level", 2}, {"Price", 14}}}},
               {"ShareReward", {{{"Level", 1}, {"Value", 450}, {"Unit", 0}}, {{"Level", 2}, {"Value", 900}, {"Unit", 0}}}}};
  // Coins with a unit above 0 must be over 1000, so 2500 with unit 1 passes and 2.5 would not.
  // With unit 0, 500 is fine.
  json levelup = {{"rewards",
                   {{{"Level", 2}, {"diamond_reward", 2}, {"coins_reward", 500}, {"coins_unit_reward", 0}},
                    {{"Level", 3}, {"diamond_reward", 3}, {"coins_reward", 2500}, {"coins_unit_reward", 1}}}}};
  // Bands cover whole hours without gap or overlap: the first starts at 0, and each next one
  // starts an hour after the last one's end, here 1 + 1 = 2.
  json offline = {{"bands",
                   {{{"Min_Time", 0}, {"Max_time", 1}, {"PercentProfit", 100}},
                    {{"Min_Time", 2}, {"Max_time", 5}, {"PercentProfit", 60}}}}};

  // Member initialisers run before this body, so pictures already has its rewards array when
  // entries are added to it.
  ContentSet() {
    json rows = json::array();
    // The two rows differ only in name, level, experience and profit, which is 1.5 for level 1 and
    // 3.0 for level 2.
    for (int level = 1; level <= 2; ++level)
      rows.push_back({{"Name", "Cat " + std::to_string(level)}, {"CurrencyId", "Cash"}, {"Level", level},
                      {"PerCircleTime", 5.0}, {"ProfitPerSec", 1.5 * level}, {"ProfitPerSecUnit", 0}, {"Exp", level},
                      {"Prices", 100}, {"PricesUnit", 0}, {"PricesUpgrade", 50}, {"PricesUnitUpgrade", 0},
                      {"PricesCoefficient", 1.07}, {"PriceUpgradeCoefficient", 1.1},
                      {"ProfitPerUpgradeCoefficient", 1.05}, {"BuyFromLevel", 1}});
    items = {{"items", rows}, {"skins", {{{"Level", 1}, {"Skin", "Cat-1"}}, {{"Level", 2}, {"Skin", "Cat-2"}}}}};
    for (const char* id : {"X5RewardCoins", "Diamonds", "SpeedUp", "Box", "Cash"})
      pictures["rewards"].push_back({{"id", id}, {"icon", std::string("r/") + id}});
  }

  void Write(const std::filesystem::path& dir) const {
    // Pointers are kept so that the tables are not copied just to be written.
    const std::pair<const char*, const json*> files[] = {{"units.json", &units},     {"board.json", &board},
                                                         {"items.json", &items},     {"levels.json", &levels},
                                                         {"rewards.json", &rewards}, {"pictures.json", &pictures},
                                                         {"config.json", &config},   {"shop.json", &shop},
                                                         {"levelup.json", &levelup}, {"offline.json", &offline}};
    // The stream is a temporary that closes at the end of the statement, so each file is complete
    // on disk before the loader opens it.
    for (const auto& [name, value] : files) std::ofstream(dir / name) << value->dump(1);
  }
};

// An empty result means the set loaded. Only ContentError is caught, so an exception of another
// type still fails the calling test.
std::string LoadError(const ContentSet& set) {
  testsupport::ScratchDir dir;
  set.Write(dir.path());
  try {
    LoadGameContent(dir.path());
  } catch (const ContentError& e) {
    // The text is copied into the returned string before the exception object is gone.
    return e.what();
  }
  return "";
}

TEST(ContentLoading, AValidSetLoadsEveryTable) {
  testsupport::ScratchDir dir;
  ContentSet().Write(dir.path());
  const GameContent c = LoadGameContent(dir.path());
  EXPECT_EQ(c.items.GetMaxLevel(), 2);
  EXPECT_FLOAT_EQ(c.items.GetDataItemWithLevel(2)->ProfitPerSec, 3.0f);
  EXPECT_EQ(c.skins.GetId(2), CatsEnums::Cat(2));
  EXPECT_EQ(c.levels.GetMaxItemWithLevel(2), 6);
  EXPECT_EQ(c.board.MaxColumn, 4);
  // Index 5 is past the two suffixes and gives the last one.
  EXPECT_EQ(c.units.GetExtensionWithIndex(5), "M");
  EXPECT_EQ(*c.boxes.GetIcon(BoxEnums::BoxId::ShopBox), "b/s");
  // Weights 60 and 40 put rolls 0 to 59 on item level 1, so 59 is the last roll that still gives
  // it.
  EXPECT_EQ(c.randomTouchBox.Draw(2, [](int) { return 59; }), 1);
  EXPECT_EQ(c.rewardLevelup.GetReward(2).diamond_reward, 2);
  EXPECT_FLOAT_EQ(c.rewardLevelup.GetReward(3).coins_reward, 2500.0f);
  EXPECT_EQ(c.rewardLevelup.GetReward(3).coins_unit_reward, 1);
  EXPECT_EQ(c.rewardLevelup.GetReward(7).diamond_reward, 3) << "a level without a row pays the last row";
  // The fallback is the last row even for level 1, which lies before the first row, so it is not a
  // search for the nearest level.
  EXPECT_EQ(c.rewardLevelup.GetReward(1).diamond_reward, 3);
  // Three hours falls in the band from 2 to 5, and its 60 percent comes back as the fraction 0.6.
  EXPECT_FLOAT_EQ(c.offline.GetPercentProfit(3), 0.6f);
}

TEST(ContentLoading, MistakesNameFileRowAndField) {
  struct Case {
    const char* what;
    std::function<void(ContentSet&)> mutate;
    const char* expected;
  };
  // Many of the limits in these messages come from another table: 17 cells against a 4 by 4 grid,
  // item level 3 against two cats, unit 3 against two suffixes, reward level 4 against three
  // levels. Changing the valid set means changing these texts too.
  const Case cases[] = {
      {"missing field", [](ContentSet& s) { s.items["items"][1].erase("Exp"); }, "content/items.json: items[1].Exp: missing"},
      {"wrong type", [](ContentSet& s) { s.items["items"][0]["PerCircleTime"] = "fast"; },
       "content/items.json: items[0].PerCircleTime: expected a number"},
      {"empty table", [](ContentSet& s) { s.units["units"] = json::array(); }, "content/units.json: units: the suffix table is empty"},
      {"levels out of order", [](ContentSet& s) { s.levels["levels"][1]["Level"] = 5; },
       "content/levels.json: levels[1].Level: levels must run 1, 2, 3"},
      {"first MaxItem above 4 too small", [](ContentSet& s) { s.levels["levels"][1]["MaxItem"] = 5; },
       "content/levels.json: levels[1].MaxItem: the first value above 4 must be at least 6"},
      {"more cells than the grid", [](ContentSet& s) { s.levels["levels"][2]["MaxItem"] = 17; },
       "content/levels.json: levels[2].MaxItem: 17 is outside 1..16"},
      {"too many bases", [](ContentSet& s) { s.levels["levels"][2]["MaxItemInPlay"] = 16; },
       "content/levels.json: levels[2].MaxItemInPlay: 16 is outside 1..15"},
      {"unknown skin", [](ContentSet& s) { s.items["skins"][0]["Skin"] = "Dog-1"; },
       "content/items.json: skins[0].Skin: 'Dog-1' is not a skin"},
      {"reward level beyond the catalogue", [](ContentSet& s) { s.rewards["RandomReward"][0]["Details"][0]["ItemLevel"] = 3; },
       "content/rewards.json: RandomReward[0].Details[0].ItemLevel: 3 is outside 1..2"},
      {"all-zero weights", [](ContentSet& s) { s.rewards["RandomTouchBox"][0]["Details"] = json::array(); },
       "content/rewards.json: RandomTouchBox[0].Details: the weights add up to nothing"},
      {"box kind missing", [](ContentSet& s) { s.pictures["boxes"].erase(2); }, "content/pictures.json: boxes: every box kind"},
      {"badge missing", [](ContentSet& s) { s.pictures["badges"].erase(1); }, "content/pictures.json: badges: no badge for level 2"},
      {"unit beyond the suffixes", [](ContentSet& s) { s.items["items"][0]["PricesUnit"] = 3; },
       "content/items.json: items[0].PricesUnit: 3 is outside 0..2"},
      {"version without place", [](ContentSet& s) { s.config["VersionLabel"] = "v"; }, "content/config.json: VersionLabel: needs {0}"},
      {"no level-up rewards", [](ContentSet& s) { s.levelup["rewards"] = json::array(); },
       "content/levelup.json: rewards: the level-up reward table is empty"},
      {"reward for a level past the table", [](ContentSet& s) { s.levelup["rewards"][1]["Level"] = 4; },
       "content/levelup.json: rewards[1].Level: 4 is outside 1..3"},
      {"reward rows out of order", [](ContentSet& s) { s.levelup["rewards"][1]["Level"] = 2; },
       "content/levelup.json: rewards[1].Level: levels must rise"},
      {"reward coins in a unit past the suffixes", [](ContentSet& s) { s.levelup["rewards"][0]["coins_unit_reward"] = 3; },
       "content/levelup.json: rewards[0].coins_unit_reward: 3 is outside 0..2"},
      {"reward coins not raised", [](ContentSet& s) { s.levelup["rewards"][1]["coins_reward"] = 2.5; },
       "content/levelup.json: rewards[1].coins_reward: must be above 1000"},
      {"negative diamonds", [](ContentSet& s) { s.levelup["rewards"][0]["diamond_reward"] = -1; },
       "content/levelup.json: rewards[0].diamond_reward: -1 is outside"},
      {"offline band gap", [](ContentSet& s) { s.offline["bands"][1]["Min_Time"] = 3; },
       "content/offline.json: bands[1].Min_Time: must be 2"},
      {"offline band overlap", [](ContentSet& s) { s.offline["bands"][1]["Min_Time"] = 1; },
       "content/offline.json: bands[1].Min_Time: must be 2"},
      {"offline band not from hour 0", [](ContentSet& s) { s.offline["bands"][0]["Min_Time"] = 1; },
       "content/offline.json: bands[0].Min_Time: must be 0"},
      {"offline band ends before it starts", [](ContentSet& s) { s.offline["bands"][1]["Max_time"] = 1; },
       "content/offline.json: bands[1].Max_time: 1 is outside 2.."},
      {"offline share above the whole", [](ContentSet& s) { s.offline["bands"][0]["PercentProfit"] = 150; },
       "content/offline.json: bands[0].PercentProfit: 150 is outside 0..100"},
  };
  for (const Case& c : cases) {
    // A new set for each case keeps one mistake from hiding the next.
    ContentSet set;
    c.mutate(set);
    const std::string error = LoadError(set);
    // Searching backwards from position 0 matches only at the start, so this is a prefix test and
    // the message may say more after it. A set that loads by mistake gives an empty string and
    // fails here.
    EXPECT_EQ(error.rfind(c.expected, 0), 0u) << c.what << ": " << error;
  }
}

TEST(ContentLoading, BrokenOrMissingFilesAreNamed) {
  testsupport::ScratchDir dir;
  ContentSet().Write(dir.path());
  // Opening the stream replaces the valid file. The doubled comma is on the third line of the
  // text, which is the line the message must give.
  std::ofstream(dir.path() / "levels.json") << "{\n  \"levels\": [\n    {\"Level\": 1,,}\n";
  try {
    LoadGameContent(dir.path());
    // Reached only if the load did not throw. Without it a silent success would pass the test.
    FAIL() << "no error";
  } catch (const ContentError& e) {
    EXPECT_STREQ(e.what(), "content/levels.json: line 3: not valid JSON");
  }
  // levels.json is still broken at this point, so the expected message also shows that items.json
  // is read before it.
  std::filesystem::remove(dir.path() / "items.json");
  try {
    LoadGameContent(dir.path());
    FAIL() << "no error";
  } catch (const ContentError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("content/items.json: cannot be read", 0), 0u) << e.what();
  }
}

TEST(ContentLoading, PicturesAreCheckedWhenAskedTo) {
  testsupport::ScratchDir dir;
  ContentSet().Write(dir.path());
  try {
    // The second argument tells the loader whether a picture exists. Only 'b/w' is denied, the
    // icon of the second box, hence boxes[1]. The other tests leave the argument out, so their
    // invented picture names need no files.
    LoadGameContent(dir.path(), [](const std::string& name) { return name != "b/w"; });
    FAIL() << "no error";
  } catch (const ContentError& e) {
    // The whole message is compared, including the path built from the name: assets/svg/, then
    // b/w, then .svg.
    EXPECT_STREQ(e.what(), "content/pictures.json: boxes[1].icon: no picture 'b/w' (assets/svg/b/w.svg)");
  }
}

}  // namespace
