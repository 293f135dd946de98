// The simulated player's choices, on small state snapshots shaped as the game writes them: it
// watches ads out, works the shop it opened, opens boxes, merges, keeps its best cats on the
// track (calling one back when that pays), and visits the shops at its own pace.
#include "game/app/startup/SimPolicy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using nlohmann::json;

json CellAt(int x, int y, const char* kind, int level, bool busy = false) {
  return {{"x", x}, {"y", y}, {"kind", kind}, {"level", level}, {"busy", busy}};
}

// A 2 x 2 board; `cells` row by row.
json State(std::vector<json> cells, int bases = 1, int taken = 0) {
  int free = 0;
  for (const json& c : cells) free += c["kind"] == "empty";
  json state;
  state["dialog"] = nullptr;
  state["ads"] = {{"showing", false}};
  state["board"] = {{"busy", false}, {"drag", false}, {"free", free}, {"cells", cells}};
  state["hud"] = {{"box_timer", {{"current", 1.0}, {"max", 8.0}}}};
  state["track"] = {{"bases", bases}, {"taken", taken}};
  state["shop"] = {{"page", "none"}};
  state["equipment"] = {{"rows", json::array()}};
  state["targets"] = json::object();
  return state;
}

std::string First(const json& state, const SimPlayer& player = {}, double now = 0) {
  SimMemory memory;
  memory.lastShopVisit = memory.lastUpgradeVisit = now;  // no shop visit is due
  const std::vector<std::string> lines = DecideSimAction(state, player, memory, now);
  return lines.empty() ? "" : lines.front();
}

TEST(SimPolicy, ChoosesOnTheBoard) {
  struct Case {
    const char* what;
    json state;
    std::string expected;
  };
  const Case cases[] = {
      {"a landed box is opened", State({CellAt(0, 0, "box", 1, true), CellAt(1, 0, "cat", 1), CellAt(0, 1, "cat", 1),
                                        CellAt(1, 1, "empty", -1)}),
       "tap cell:0,0"},
      {"two free cats of a level merge", State({CellAt(0, 0, "cat", 2), CellAt(1, 0, "cat", 3), CellAt(0, 1, "cat", 2),
                                                CellAt(1, 1, "empty", -1)}, 1, 1),
       "drag cell:0,1 cell:0,0 0.25"},
      {"the best free cat goes out on a free base", State({CellAt(0, 0, "cat", 2), CellAt(1, 0, "cat", 4), CellAt(0, 1, "empty", -1),
                                                           CellAt(1, 1, "empty", -1)}),
       "drag cell:1,0 track 0.25"},
      {"a runner that would merge comes back", State({CellAt(0, 0, "cat", 3, true), CellAt(1, 0, "cat", 3), CellAt(0, 1, "cat", 1),
                                                      CellAt(1, 1, "cat", 2)}, 1, 1),
       "tap cell:0,0"},
      {"a runner below a waiting cat comes back", State({CellAt(0, 0, "cat", 1, true), CellAt(1, 0, "cat", 5), CellAt(0, 1, "empty", -1),
                                                         CellAt(1, 1, "empty", -1)}, 1, 1),
       "tap cell:0,0"},
      {"a busy board is left alone", [] {
         json s = State({CellAt(0, 0, "cat", 2), CellAt(1, 0, "cat", 2), CellAt(0, 1, "empty", -1), CellAt(1, 1, "empty", -1)});
         s["board"]["busy"] = true;
         return s;
       }(), ""},
      {"nothing to do", State({CellAt(0, 0, "cat", 3, true), CellAt(1, 0, "cat", 2), CellAt(0, 1, "empty", -1),
                               CellAt(1, 1, "empty", -1)}, 1, 1),
       ""},
  };
  for (const Case& c : cases) EXPECT_EQ(First(c.state), c.expected) << c.what;
}

TEST(SimPolicy, KeepsToWhatThePlayerDoes) {
  const json pair = State({CellAt(0, 0, "cat", 2), CellAt(1, 0, "cat", 2), CellAt(0, 1, "box", 1, true), CellAt(1, 1, "empty", -1)}, 1, 1);
  SimPlayer noBoxes;
  noBoxes.opensBoxes = false;
  EXPECT_EQ(First(pair, noBoxes), "drag cell:1,0 cell:0,0 0.25");
  noBoxes.merges = false;
  EXPECT_EQ(First(pair, noBoxes), "");
}

TEST(SimPolicy, WatchesAnAdToItsEnd) {
  json s = State({CellAt(0, 0, "cat", 2), CellAt(1, 0, "cat", 2), CellAt(0, 1, "empty", -1), CellAt(1, 1, "empty", -1)});
  s["ads"]["showing"] = true;
  EXPECT_EQ(First(s), "") << "the countdown runs";
  s["targets"]["button:CloseAd"] = {540, 1700};
  EXPECT_EQ(First(s), "tap button:CloseAd");
}

TEST(SimPolicy, TakesACardDoubledOnlyWhenItWatchesVideos) {
  json s = State({CellAt(0, 0, "empty", -1), CellAt(1, 0, "empty", -1), CellAt(0, 1, "empty", -1), CellAt(1, 1, "empty", -1)});
  s["dialog"] = "LevelPlayerManager";
  s["targets"] = {{"button:InteractDoubleReward", {540, 1300}}, {"button:InteractCloseLevelUp", {540, 1500}}};
  SimPlayer watcher;
  watcher.watchesVideos = true;
  EXPECT_EQ(First(s, watcher), "tap button:InteractDoubleReward");
  EXPECT_EQ(First(s), "tap button:InteractCloseLevelUp");
  s["targets"] = json::object();
  EXPECT_EQ(First(s), "key Escape");
}

TEST(SimPolicy, BuysWhatItCanPayInCoinsOrLooksBackAPage) {
  json s = State({CellAt(0, 0, "empty", -1), CellAt(1, 0, "cat", 1), CellAt(0, 1, "empty", -1), CellAt(1, 1, "empty", -1)});
  s["dialog"] = "ShopManager";
  s["shop"] = {{"page", "cats"}, {"buy_enabled", true}, {"is_use_diamond", false}};
  SimMemory memory;
  EXPECT_EQ(DecideSimAction(s, {}, memory, 0).front(), "tap button:InteractBuyCats");
  s["shop"]["is_use_diamond"] = true;  // diamonds are kept
  EXPECT_EQ(DecideSimAction(s, {}, memory, 0).front(), "tap button:InteractPreviousCats");
  for (int i = 0; i < 10; ++i) DecideSimAction(s, {}, memory, 0);
  EXPECT_EQ(DecideSimAction(s, {}, memory, 0).front(), "tap button:InteractClose") << "a visit ends";
  s["shop"]["page"] = "equipment";
  s["equipment"]["rows"] = json::array({{{"enabled", false}}, {{"enabled", true}, {"maxed", true}}, {{"enabled", true}}});
  EXPECT_EQ(DecideSimAction(s, {}, memory, 0).front(), "tap button:InteractUpgrade2");
  s["equipment"]["rows"][2]["currency"] = 3;  // paid by a video
  EXPECT_EQ(DecideSimAction(s, {}, memory, 0).front(), "tap button:InteractClose");
  SimPlayer watcher;
  watcher.watchesVideos = true;
  EXPECT_EQ(DecideSimAction(s, watcher, memory, 0).front(), "tap button:InteractUpgrade2");
}

TEST(SimPolicy, VisitsTheShopsAtItsPace) {
  const json s = State({CellAt(0, 0, "empty", -1), CellAt(1, 0, "cat", 1, true), CellAt(0, 1, "empty", -1), CellAt(1, 1, "empty", -1)}, 1, 1);
  SimPlayer p;
  p.shopEverySeconds = 20;
  p.upgradeEverySeconds = 60;
  SimMemory memory;
  memory.lastShopVisit = memory.lastUpgradeVisit = 0;
  EXPECT_TRUE(DecideSimAction(s, p, memory, 10).empty());
  EXPECT_EQ(DecideSimAction(s, p, memory, 20).front(), "tap button:OpenKittyShop");
  EXPECT_TRUE(DecideSimAction(s, p, memory, 30).empty());
  EXPECT_EQ(DecideSimAction(s, p, memory, 60).front(), "tap button:OpenKittyShop");
  EXPECT_EQ(DecideSimAction(s, p, memory, 61).front(), "tap button:OpenUpgradeShop");
}

}  // namespace
