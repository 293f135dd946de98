// The simulator's milestone table: a row the first time each level is reached, none for levels
// already held, what the player held and its equipment then, the longest stretch its coins fell
// short of the next purchase it wanted, the text and CSV forms, and the plot of the run.
#include "game/app/startup/SimMilestones.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using nlohmann::json;

json Amount(double v) { return {{"mantissa", v}, {"unit", 0}}; }

// A look at the game; the shop sells level 1 for $1000 (a level-1 runner's upgrade: $5000).
json Look(int level, int catLevel, double coins, int unit = 0, int equipment = 0) {
  json s;
  s["player"] = {{"level", level},
                 {"last_level_unlocked", catLevel},
                 {"coins", {{"mantissa", coins}, {"unit", unit}, {"text", "$" + std::to_string(static_cast<int>(coins))}}},
                 {"coca", {{"mantissa", 0}, {"unit", 0}, {"text", "0"}}},
                 {"diamonds", 3}};
  s["earning_per_sec"] = "$2/sec";
  s["earning_per_sec_value"] = Amount(2);
  s["shop"] = json::object();
  s["board"] = {{"cells", json::array({{{"kind", "cat"}, {"level", 1}, {"busy", true}}})}};
  s["offers"] = {{"cats", json::array({{{"level", 1}, {"diamonds", false}, {"price", Amount(1000)}, {"upgrade_price", Amount(5000)},
                                        {"earning", Amount(2)}, {"upgrade_gain", 0.1}}})}};
  s["equipment"] = {{"rows", json::array({{{"id", "increase_earn_coins"}, {"level", equipment}}, {{"id", "discount_buy"}, {"level", 2}}})}};
  return s;
}

TEST(SimMilestones, ARowForEachLevelReached) {
  SimMilestones m;
  m.Observe(Look(1, 1, 0), 1, 1);
  m.Observe(Look(1, 1, 50), 10, 10);
  m.Observe(Look(1, 3, 80), 20, 20);  // two cat levels at once: one row, the level reached
  m.Observe(Look(2, 3, 90, 0, 1), 30, 500);
  m.Observe(Look(2, 3, 95, 0, 1), 40, 510);
  const auto& rows = m.rows();
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0].what + std::to_string(rows[0].level), "player level1");
  EXPECT_EQ(rows[1].what + std::to_string(rows[1].level), "cat level1");
  EXPECT_EQ(rows[2].what + std::to_string(rows[2].level), "cat level3");
  EXPECT_DOUBLE_EQ(rows[2].played, 20);
  EXPECT_EQ(rows[2].coins, "$80");
  EXPECT_EQ(rows[2].earning, "$2/sec");
  EXPECT_EQ(rows[2].diamonds, 3);
  EXPECT_EQ(rows[2].equipment, "0 2");
  EXPECT_EQ(rows[3].what, "player level");
  EXPECT_DOUBLE_EQ(rows[3].calendar, 500);
  EXPECT_EQ(rows[4].what, "equipment increase_earn_coins");
  EXPECT_EQ(rows[4].level, 1);
  EXPECT_EQ(rows[4].equipment, "1 2");
  ASSERT_NE(m.Reached("cat level", 2), nullptr);
  EXPECT_EQ(m.Reached("cat level", 2)->level, 3);
  EXPECT_EQ(m.Reached("player level", 3), nullptr);
}

TEST(SimMilestones, TheLongestStretchShortOfTheNextPurchase) {
  SimMilestones m;
  m.Observe(Look(1, 1, 500), 0, 0);      // short of the $1000 cat from here
  m.Observe(Look(1, 1, 900), 50, 50);
  m.Observe(Look(1, 1, 1200), 80, 80);   // 80 s short
  m.Observe(Look(1, 1, 100), 90, 90);    // short again: spent
  m.Observe(Look(1, 1, 300), 90, 20000); // an offline gap counts no play
  m.Observe(Look(2, 1, 400), 100, 20010);
  const SimMilestone* level2 = m.Reached("player level", 2);
  ASSERT_NE(level2, nullptr);
  EXPECT_DOUBLE_EQ(level2->longestShort, 80);
  EXPECT_EQ(level2->shortOf, "cat 1 $1000");
  // The stretch still open goes on into the next row, counted from the row before.
  m.Observe(Look(2, 1, 400), 160, 20070);
  m.Observe(Look(3, 1, 400), 200, 20110);
  EXPECT_DOUBLE_EQ(m.Reached("player level", 3)->longestShort, 100);

  // A runner's upgrade cheaper than the cat is the purchase waited for; nothing sold for coins
  // is a stretch of its own.
  SimMilestones upgrade;
  json cheap = Look(1, 1, 100);
  cheap["offers"]["cats"][0]["upgrade_price"] = Amount(300);
  cheap["offers"]["cats"][0]["earning"] = Amount(20);  // pays back in 150 s
  upgrade.Observe(cheap, 0, 0);
  json next = Look(2, 1, 200);
  next["offers"]["cats"][0]["upgrade_price"] = Amount(300);
  next["offers"]["cats"][0]["earning"] = Amount(20);
  upgrade.Observe(next, 30, 30);
  EXPECT_EQ(upgrade.Reached("player level", 2)->shortOf, "upgrade of cat 1 $300");
  SimMilestones none;
  json diamondsOnly = Look(1, 1, 100);
  diamondsOnly["offers"]["cats"][0]["diamonds"] = true;
  diamondsOnly["board"]["cells"] = json::array();
  none.Observe(diamondsOnly, 0, 0);
  diamondsOnly["player"]["level"] = 2;
  none.Observe(diamondsOnly, 40, 40);
  EXPECT_EQ(none.Reached("player level", 2)->shortOf, "nothing for coins");
  EXPECT_DOUBLE_EQ(none.Reached("player level", 2)->longestShort, 40);
}

TEST(SimMilestones, TextAndCsvHoldEveryRow) {
  SimMilestones m;
  m.Observe(Look(1, 1, 2000), 2, 2);
  m.Observe(Look(2, 1, 2000), 3725, 90061);
  const std::string csv = m.Csv();
  EXPECT_EQ(csv,
            "milestone,level,played_s,calendar_s,coins,earning,diamonds,coca,equipment,longest_short_s,short_of\n"
            "player level,1,2.0,2.0,$2000,$2/sec,3,0,0 2,0.0,\n"
            "cat level,1,2.0,2.0,$2000,$2/sec,3,0,0 2,0.0,\n"
            "player level,2,3725.0,90061.0,$2000,$2/sec,3,0,0 2,0.0,\n");
  const std::string text = m.Text("typical\n");
  EXPECT_EQ(text.rfind("typical\n", 0), 0u);
  EXPECT_NE(text.find("increase_earn_coins, discount_buy"), std::string::npos);
  EXPECT_NE(text.find("1:02:05"), std::string::npos);
  EXPECT_NE(text.find("1d 01:01:01"), std::string::npos);
}

TEST(SimMilestones, PlotsBalanceEarningAndLevelOnTheirScales) {
  SimMilestones m;
  json look = Look(1, 1, 1);
  m.Observe(look, 0, 0);
  look["player"]["coins"] = Amount(1e6);
  look["earning_per_sec_value"] = Amount(1e3);
  look["player"]["level"] = 4;
  m.Observe(look, 60, 86400);  // one day in
  ASSERT_EQ(m.samples().size(), 2u);
  EXPECT_DOUBLE_EQ(m.samples()[1].log10Coins, 6);
  json recalled = look;  // a runner called back for a merge: the line shows nothing for a moment
  recalled["earning_per_sec_value"] = Amount(0);
  SimMilestones dip = m;
  dip.Observe(recalled, 120, 86460);
  EXPECT_DOUBLE_EQ(dip.samples().back().log10Earning, 3);
  const std::string svg = m.Svg("typical & co");
  EXPECT_EQ(svg.rfind("<svg ", 0), 0u);
  EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
  EXPECT_NE(svg.find("typical &amp; co"), std::string::npos);
  std::size_t lines = 0;
  for (std::size_t at = svg.find("<polyline"); at != std::string::npos; at = svg.find("<polyline", at + 1)) ++lines;
  EXPECT_EQ(lines, 3u);
  // The coins' log axis runs 1 .. 1e6 over the 200 px panel from y = 50: 1e6 at the top, and the
  // second sample at the right end of the one-day axis.
  EXPECT_NE(svg.find("points=\"90.0,250.0 930.0,50.0 \""), std::string::npos) << svg;
  EXPECT_NE(svg.find(">1e6<"), std::string::npos);
}

}  // namespace
