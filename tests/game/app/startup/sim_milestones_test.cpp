// The simulator's milestone table: a row the first time each level is reached, none for levels
// already held, what the player held then, the longest stretch it spent nothing, and the text
// and CSV forms.
#include "game/app/startup/SimMilestones.h"

#include <gtest/gtest.h>

namespace {

using nlohmann::json;

json Look(int level, int catLevel, double coins, int unit = 0, int equipment = 0) {
  json s;
  s["player"] = {{"level", level},
                 {"last_level_unlocked", catLevel},
                 {"coins", {{"mantissa", coins}, {"unit", unit}, {"text", "$" + std::to_string(static_cast<int>(coins))}}},
                 {"coca", {{"mantissa", 0}, {"unit", 0}, {"text", "0"}}},
                 {"diamonds", 3}};
  s["shop"] = {{"price_text", "$2000"}};
  s["equipment"] = {{"rows", json::array({{{"id", "increase_earn_coins"}, {"level", equipment}}})}};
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
  EXPECT_EQ(rows[2].diamonds, 3);
  EXPECT_EQ(rows[3].what, "player level");
  EXPECT_DOUBLE_EQ(rows[3].calendar, 500);
  EXPECT_EQ(rows[4].what, "equipment increase_earn_coins");
  EXPECT_EQ(rows[4].level, 1);
  ASSERT_NE(m.Reached("cat level", 2), nullptr);
  EXPECT_EQ(m.Reached("cat level", 2)->level, 3);
  EXPECT_EQ(m.Reached("player level", 3), nullptr);
}

TEST(SimMilestones, TheLongestStretchWithoutSpending) {
  SimMilestones m;
  m.Observe(Look(1, 1, 10), 0, 0);
  m.Observe(Look(1, 1, 900), 100, 100);
  m.Observe(Look(1, 1, 5), 110, 110);       // spent after 110 s
  m.Observe(Look(1, 1, 2, 1), 150, 150);    // $2K: more, not spent
  m.Observe(Look(1, 1, 900, 0), 160, 160);  // spent after 50 s
  m.Observe(Look(2, 1, 990), 170, 170);
  const SimMilestone* level2 = m.Reached("player level", 2);
  ASSERT_NE(level2, nullptr);
  EXPECT_DOUBLE_EQ(level2->longestWait, 110);
  EXPECT_EQ(level2->waitedFor, "$2000");
}

TEST(SimMilestones, TextAndCsvHoldEveryRow) {
  SimMilestones m;
  m.Observe(Look(1, 1, 0), 2, 2);
  m.Observe(Look(2, 1, 0), 3725, 90061);
  const std::string csv = m.Csv();
  EXPECT_EQ(csv,
            "milestone,level,played_s,calendar_s,coins,diamonds,coca,longest_wait_s,shop_price\n"
            "player level,1,2.0,2.0,$0,3,0,2.0,$2000\n"
            "cat level,1,2.0,2.0,$0,3,0,2.0,$2000\n"
            "player level,2,3725.0,90061.0,$0,3,0,3725.0,$2000\n");
  const std::string text = m.Text("typical");
  EXPECT_EQ(text.rfind("typical\n", 0), 0u);
  EXPECT_NE(text.find("1:02:05"), std::string::npos);
  EXPECT_NE(text.find("1d 01:01:01"), std::string::npos);
}

}  // namespace
