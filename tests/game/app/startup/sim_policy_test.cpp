// The simulated player's choices, on small state snapshots shaped as the game writes them: it
// watches ads out, chooses and works the shop's cats, upgrades and equipment, opens boxes,
// merges, keeps its best cats on the track (calling one back when that pays), visits the shops at
// its own pace and uses the rewards around the board as its file says.
#include "game/app/startup/SimPolicy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

// A busy cat is one out on the track, whose cell stays taken while it runs; a busy box has landed
// and waits to be opened. Empty cells carry level -1.
json CellAt(int x, int y, const char* kind, int level, bool busy = false) {
  return {{"x", x}, {"y", y}, {"kind", kind}, {"level", level}, {"busy", busy}};
}

// A 2 x 2 board; `cells` row by row.
json State(std::vector<json> cells, int bases = 1, int taken = 0) {
  // Counted from the cells, so the free count cannot disagree with the list a case passes in.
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
  // The names of what can be tapped at the moment. It starts empty, and a test adds a button here
  // when the choice depends on that button being on screen.
  state["targets"] = json::object();
  return state;
}

// Gives the first line of a decision, or an empty string when the player does nothing. Each call
// starts with a new memory, so nothing carries over from one check to the next; a test about
// repeated decisions keeps a SimMemory of its own.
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
  // The last two arguments of State are the bases and how many are taken. Left out, one base is
  // free; with 1, 1 the track is full, so sending a cat out is no choice. The box case also holds
  // a pair and a free base, which shows that opening comes first. Of two equal cats the later one
  // is dragged onto the earlier. On the full board the waiting cats are levels 4, 2 and 3, so the
  // level 2 goes.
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
         // The cats make a pair and a base is free, so the busy flag alone is what keeps the
         // player still.
         json s = State({CellAt(0, 0, "cat", 2), CellAt(1, 0, "cat", 2), CellAt(0, 1, "empty", -1), CellAt(1, 1, "empty", -1)});
         s["board"]["busy"] = true;
         return s;
       }(), ""},
      {"nothing to do", State({CellAt(0, 0, "cat", 3, true), CellAt(1, 0, "cat", 2), CellAt(0, 1, "empty", -1),
                               CellAt(1, 1, "empty", -1)}, 1, 1),
       ""},
      {"a full board without a pair makes room", State({CellAt(0, 0, "cat", 5, true), CellAt(1, 0, "cat", 4), CellAt(0, 1, "cat", 2),
                                                        CellAt(1, 1, "cat", 3)}, 1, 1),
       "drag cell:0,1 delete 0.25"},
  };
  for (const Case& c : cases) EXPECT_EQ(First(c.state), c.expected) << c.what;
}

TEST(SimPolicy, KeepsToWhatThePlayerDoes) {
  // Box, pair and full track together: each switch turned off uncovers the next choice. Without
  // boxes the pair merges. Without merging as well nothing is left, because the empty cell means
  // no cat has to be deleted to make room.
  const json pair = State({CellAt(0, 0, "cat", 2), CellAt(1, 0, "cat", 2), CellAt(0, 1, "box", 1, true), CellAt(1, 1, "empty", -1)}, 1, 1);
  SimPlayer noBoxes;
  noBoxes.opensBoxes = false;
  EXPECT_EQ(First(pair, noBoxes), "drag cell:1,0 cell:0,0 0.25");
  noBoxes.merges = false;
  EXPECT_EQ(First(pair, noBoxes), "");
}

TEST(SimPolicy, WatchesAnAdToItsEnd) {
  // This board holds a pair that would be merged at once, so an empty answer shows that the advert
  // holds back everything else until its close button is listed among the targets.
  json s = State({CellAt(0, 0, "cat", 2), CellAt(1, 0, "cat", 2), CellAt(0, 1, "empty", -1), CellAt(1, 1, "empty", -1)});
  s["ads"]["showing"] = true;
  EXPECT_EQ(First(s), "") << "the countdown runs";
  s["targets"]["button:CloseAd"] = {540, 1700};
  EXPECT_EQ(First(s), "tap button:CloseAd");
}

TEST(SimPolicy, TakesACardDoubledOnlyWhenItWatchesVideos) {
  json s = State({CellAt(0, 0, "empty", -1), CellAt(1, 0, "empty", -1), CellAt(0, 1, "empty", -1), CellAt(1, 1, "empty", -1)});
  s["dialog"] = "LevelPlayerManager";
  // Both buttons are on screen, so the player's attitude to videos decides between them. With
  // neither listed, Escape is the way out of the dialog.
  s["targets"] = {{"button:InteractDoubleReward", {540, 1300}}, {"button:InteractCloseLevelUp", {540, 1500}}};
  SimPlayer watcher;
  watcher.watchesVideos = true;
  EXPECT_EQ(First(s, watcher), "tap button:InteractDoubleReward");
  EXPECT_EQ(First(s), "tap button:InteractCloseLevelUp");
  s["targets"] = json::object();
  EXPECT_EQ(First(s), "key Escape");
}

// A cat level's offer as the state section writes it: prices as log10 of coins.
json Offer(int level, double price, double upgrade, double earning, bool diamonds = false, int diamondPrice = 20) {
  const auto amount = [](double log10) { return json{{"mantissa", std::pow(10.0, log10)}, {"unit", 0}}; };
  return {{"level", level}, {"diamonds", diamonds}, {"price", amount(price)}, {"price_diamonds", diamondPrice},
          {"upgrade_price", amount(upgrade)}, {"earning", amount(earning)}, {"upgrade_gain", 0.1}};
}

// Replaces the whole player section, so anything else kept in it, such as Coca, has to be added
// after this call.
json WithCoins(json s, double coins, int diamonds = 0) {
  s["player"] = {{"coins", {{"mantissa", coins}, {"unit", 0}}}, {"diamonds", diamonds}, {"level", 5}};
  return s;
}

// Levels 1 to 7 made: 1 to 5 for coins (a level-1 cat's worth cheapest at level 4 of the four
// highest, cheaper still at level 1, which is no longer weighed), 6 and 7 for
// diamonds; a level-3 runner earning $100/s whose upgrade ($3000) pays back in 300 s.
json Shop(double coins, int diamonds = 0, bool freeCell = true) {
  // The level-3 cat holds the only base, so its earning is the whole income. Without the free cell
  // a level-1 cat fills the gap and a bought cat has nowhere to go.
  json s = State({CellAt(0, 0, "cat", 3, true), CellAt(1, 0, freeCell ? "empty" : "cat", freeCell ? -1 : 1), CellAt(0, 1, "cat", 2),
                  CellAt(1, 1, "cat", 1)},
                 1, 1);
  // A cat of level n is worth 2^(n-1) level-1 cats. Price over worth for levels 2 to 5 is about
  // 3972, 4446, 2798 and 6250 coins, so level 4 at $22387 is the one wanted. Level 1 would cost
  // 1000 but lies below the four highest coin levels. The level-3 upgrade adds a tenth of $100/s,
  // so its $3000 come back in 300 s.
  s["offers"]["cats"] = json::array({Offer(1, 3.0, 2.0, 0.3), Offer(2, 3.9, 2.5, 0.8), Offer(3, 4.25, std::log10(3000), 2.0),
                                     Offer(4, 4.35, 3.5, 2.5), Offer(5, 5.0, 4.0, 3.0), Offer(6, 6.0, 5.0, 3.5, true, 22),
                                     Offer(7, 7.0, 6.0, 4.0, true, 24)});
  return WithCoins(s, coins, diamonds);
}

TEST(SimPolicy, ChoosesWhatTheShopSells) {
  SimPlayer diamondsForCats;
  diamondsForCats.diamondsFor = {"cat"};
  // With 30 diamonds 25 are spare, enough for level 7 at 24. With 26 only 21 are spare, one short
  // of level 6 at 22, and the choice falls back to coins.
  diamondsForCats.keepsDiamonds = 5;
  SimPlayer savesForJumps;
  savesForJumps.diamondsFor = {"time_jump", "cat"};
  SimPlayer patient;
  patient.upgradePaybackMinutes = 2;  // the upgrade's 300 s are too long
  struct Case {
    const char* what;
    json state;
    SimPlayer player;
    SimShopPlan::Act act;
    int level;
  };
  // 40000 coins cover both the $22387 cat and the $3000 upgrade, 5000 cover the upgrade alone and
  // 2000 neither. A plan that does nothing has level 0.
  const Case cases[] = {
      {"the upgrade, cheaper than the cat and paying back in time", Shop(40000), {}, SimShopPlan::Act::Upgrade, 3},
      {"the cat when the upgrade pays back too slowly", Shop(40000), patient, SimShopPlan::Act::Buy, 4},
      {"the upgrade alone while the cat is out of reach", Shop(5000), {}, SimShopPlan::Act::Upgrade, 3},
      {"nothing while coins cover neither", Shop(2000), {}, SimShopPlan::Act::None, 0},
      {"no cat without a free cell", Shop(40000, 0, false), patient, SimShopPlan::Act::None, 0},
      {"the best diamond cat its spare diamonds cover", Shop(40000, 30), diamondsForCats, SimShopPlan::Act::BuyWithDiamonds, 7},
      {"diamonds below the reserve are kept", Shop(40000, 26), diamondsForCats, SimShopPlan::Act::Upgrade, 3},
      {"diamonds are kept by a player who spends none", Shop(40000, 99), {}, SimShopPlan::Act::Upgrade, 3},
      {"a cat listed after a time jump waits for the jump's diamonds", [] {
         // The jump's 15 are set aside first, and the 15 left do not reach the cheapest diamond
         // cat at 22.
         json s = Shop(40000, 30);
         s["boost_shop"] = {{"rows", json::array({{{"price", 15}}})}};
         return s;
       }(), savesForJumps, SimShopPlan::Act::Upgrade, 3},
      {"and is bought from what is left beyond them", [] {
         // Now 40 less 15 leaves 25, and level 7 costs 24.
         json s = Shop(40000, 40);
         s["boost_shop"] = {{"rows", json::array({{{"price", 15}}})}};
         return s;
       }(), savesForJumps, SimShopPlan::Act::BuyWithDiamonds, 7},
  };
  for (const Case& c : cases) {
    const SimShopPlan plan = SimShopChoice(c.state, c.player);
    EXPECT_EQ(plan.act, c.act) << c.what;
    EXPECT_EQ(plan.level, c.level) << c.what;
  }
  EXPECT_EQ(SimWantedCat(Shop(0)).level, 4) << "wanted whether or not it is paid";
}

// Level 2 made nearly as good as level 4 (per worth 10^3.5 against 10^3.447, within one
// purchase's 1.25) at about a quarter of its price.
json NearlyAsGood(double coins) {
  json s = Shop(coins);
  // The offers start at level 1, so index 1 is level 2. Its price drops from $7943 to $6310.
  s["offers"]["cats"][1]["price"]["mantissa"] = std::pow(10.0, 3.8);
  return s;
}

TEST(SimPolicy, BuysANearlyAsGoodCatRatherThanWaitForTheBest) {
  SimPlayer patient;
  patient.upgradePaybackMinutes = 2;
  struct Case {
    const char* what;
    json state;
    int wanted;
  };
  // The 30000 coins pay for level 4; 10000 pay only for level 2 at $6310. The last case keeps
  // level 2 at $7943, which is 3972 per worth against 2798: a ratio of 1.42, beyond the 1.25
  // allowed, so level 4 stays wanted although level 2 could be paid at once.
  const Case cases[] = {
      {"the best when the coins pay it", NearlyAsGood(30000), 4},
      {"the nearly-as-good one the coins pay while the best is out of reach", NearlyAsGood(10000), 2},
      {"short of both: the cheaper, first in reach", NearlyAsGood(0), 2},
      {"a cheaper cat a purchase's step worse is not nearly as good", Shop(10000), 4},
  };
  for (const Case& c : cases) EXPECT_EQ(SimWantedCat(c.state).level, c.wanted) << c.what;
  EXPECT_EQ(SimShopChoice(NearlyAsGood(10000), patient).level, 2);
  // The missing $12387 come in at $100/s in about 124 s, sooner than the upgrade's 300 s, so
  // buying the upgrade would only delay the cat.
  EXPECT_EQ(SimShopChoice(Shop(10000), patient).act, SimShopPlan::Act::None) << "the best is waited for";
}

TEST(SimPolicy, TakesAnUpgradeThatPaysBackBeforeTheCatComes) {
  SimPlayer patient;
  patient.upgradePaybackMinutes = 2;
  // The level-3 runner earns $31.6/s; its $500 upgrade pays back in 158 s, past the 120 s limit.
  const auto slow = [](double coins) {
    json s = Shop(coins);
    s["offers"]["cats"][2]["earning"]["mantissa"] = std::pow(10.0, 1.5);
    s["offers"]["cats"][2]["upgrade_price"]["mantissa"] = 500.0;
    return s;
  };
  // An upgrade over the player's limit is still worth taking when it pays for itself before the
  // cat can be bought. From nothing, $22387 at $31.6/s take 708 s, longer than the 158 s. From
  // 20000 coins the remaining $2387 take 76 s, so the upgrade has to wait.
  EXPECT_EQ(SimWantedUpgrade(slow(0), patient).level, 3) << "the level-4 cat is 708 s of earning away";
  EXPECT_EQ(SimWantedUpgrade(slow(20000), patient).act, SimShopPlan::Act::None) << "the cat comes in 76 s";
  EXPECT_EQ(SimWantedUpgrade(slow(0), {}).level, 3) << "within the player's own limit anyway";
}

// No cat for sale; one equipment row priced in Coca.
json CocaRow(double coins, double coca, double price, bool open = true) {
  // There is no offers section, so the cat shop has nothing to want and cannot take the coins
  // first. The row is marked enabled exactly when the Coca held covers its price, and a currency
  // of 1 means Coca.
  json s = WithCoins(State({CellAt(0, 0, "cat", 3, true), CellAt(1, 0, "empty", -1), CellAt(0, 1, "cat", 2), CellAt(1, 1, "cat", 1)}, 1, 1), coins);
  s["player"]["coca"] = {{"mantissa", coca}, {"unit", 0}};
  s["equipment"]["rows"] = json::array({{{"currency", 1}, {"price", {{"mantissa", price}, {"unit", 0}}}, {"maxed", false}, {"open", open},
                                         {"enabled", coca >= price}}});
  return s;
}

TEST(SimPolicy, ExchangesCoinsForAPriceInCoca) {
  struct Case {
    const char* what;
    json state;
    bool exchanges;
  };
  // Only the Coca still missing has to be bought: 10000 coins are enough with 2 of 3 held, while
  // 20000 are not enough for all 3.
  const Case cases[] = {
      {"the coins cover the Coca price", CocaRow(30000, 0, 3), true},
      {"with the Coca held", CocaRow(10000, 2, 3), true},
      {"the coins fall short", CocaRow(20000, 0, 3), false},
      {"the Coca held pays already", CocaRow(50000, 3, 3), false},
      {"the row is not open yet", CocaRow(50000, 0, 3, false), false},
      {"the cat shop comes first", [] {
         // With 40000 coins the cat page has an upgrade to buy, and that claim on the coins stops
         // the exchange.
         json s = Shop(40000);
         s["player"]["coca"] = {{"mantissa", 0.0}, {"unit", 0}};
         s["equipment"] = CocaRow(40000, 0, 3)["equipment"];
         return s;
       }(), false},
  };
  for (const Case& c : cases) EXPECT_EQ(SimExchangesForEquipment(c.state, {}), c.exchanges) << c.what;

  SimMemory memory;
  // Times far ahead of the clock keep the cat shop and the look-around from falling due at 100.
  // The equipment visit keeps its starting time and is due, as the last check needs.
  memory.lastShopVisit = memory.lastExtras = 1e9;
  json s = CocaRow(30000, 0, 3);
  EXPECT_EQ(DecideSimAction(s, {}, memory, 100).front(), "tap button:OpenTradeCoca");
  s["dialog"] = "CocaManager";
  s["targets"]["button:Exchange"] = {540, 1200};
  EXPECT_EQ(DecideSimAction(s, {}, memory, 100), (std::vector<std::string>{"tap button:Max", "wait 0.2", "tap button:Exchange", "wait 0.3"}))
      << "all the coins go: the amount steps by one Coca";
  // The state is the same as for the exchange above; the memory alone knows that this visit has
  // made its exchange, so the dialog is closed.
  EXPECT_EQ(DecideSimAction(s, {}, memory, 100).front(), "tap button:InteractClose");
  json paid = CocaRow(0, 3, 3);
  EXPECT_EQ(DecideSimAction(paid, {}, memory, 100).front(), "tap button:OpenUpgradeShop") << "and the equipment visit follows";
}

TEST(SimPolicy, WorksTheCatPageTowardsItsChoice) {
  SimPlayer patient;
  patient.upgradePaybackMinutes = 2;
  json s = Shop(40000);
  s["dialog"] = "ShopManager";
  s["shop"] = {{"page", "cats"}, {"level", 5}, {"buy_enabled", true}, {"upgrade_enabled", true}, {"is_use_diamond", false}};
  SimMemory memory;
  // The page shows level 5 and level 4 is wanted, so the player pages back. From level 2 it pages
  // forward, and it buys once the page shows the wanted level.
  EXPECT_EQ(DecideSimAction(s, patient, memory, 0).front(), "tap button:InteractPreviousCats");
  s["shop"]["level"] = 2;
  EXPECT_EQ(DecideSimAction(s, patient, memory, 0).front(), "tap button:InteractNextCats");
  s["shop"]["level"] = 4;
  EXPECT_EQ(DecideSimAction(s, patient, memory, 0).front(), "tap button:InteractBuyCats");
  s["shop"]["buy_enabled"] = false;  // the game refuses what the snapshot's rounding allowed
  EXPECT_EQ(DecideSimAction(s, patient, memory, 0).front(), "tap button:InteractClose");
  s["shop"]["level"] = 3;
  EXPECT_EQ(DecideSimAction(s, {}, memory, 0).front(), "tap button:InteractUpgradeCats");
  // The snapshot never changes, as if the taps had no effect. The memory counts the steps of a
  // visit and ends it, otherwise a purchase that never goes through would be tapped for ever.
  for (int i = 0; i < 20; ++i) DecideSimAction(s, {}, memory, 0);
  EXPECT_EQ(DecideSimAction(s, {}, memory, 0).front(), "tap button:InteractClose") << "a visit ends";
  s["player"]["coins"]["mantissa"] = 10;
  // Resets the count, so the close that follows comes from the 10 coins and not from the limit on
  // steps.
  memory.pagesBrowsed = 0;
  EXPECT_EQ(DecideSimAction(s, {}, memory, 0).front(), "tap button:InteractClose") << "nothing paid: the visit ends";
}

TEST(SimPolicy, TakesEquipmentItCanPay) {
  json s = Shop(40000);
  s["dialog"] = "ShopManager";
  s["shop"]["page"] = "equipment";
  // The button's number is the row's index from 0. Row 0 cannot be paid and row 1 is at its
  // maximum, which leaves row 2. It names no currency or price, and that does not hold it back.
  s["equipment"]["rows"] = json::array({{{"enabled", false}}, {{"enabled", true}, {"maxed", true}}, {{"enabled", true}}});
  SimMemory memory;
  EXPECT_EQ(DecideSimAction(s, {}, memory, 0).front(), "tap button:InteractUpgrade2");
  s["equipment"]["rows"][2]["currency"] = 3;  // paid by a video
  EXPECT_EQ(DecideSimAction(s, {}, memory, 0).front(), "tap button:InteractClose");
  SimPlayer watcher;
  watcher.watchesVideos = true;
  EXPECT_EQ(DecideSimAction(s, watcher, memory, 0).front(), "tap button:InteractUpgrade2");
  // A row paid in diamonds only for a player whose diamonds go to equipment, and only from spare ones.
  s["equipment"]["rows"][2]["currency"] = 0;
  // The player holds 10 diamonds and the price is 8. That is enough once equipment is on the
  // player's list, but a reserve of 5 leaves 5 spare and the row is passed over.
  s["equipment"]["rows"][2]["price"] = {{"mantissa", 8.0}, {"unit", 0}};
  s["player"]["diamonds"] = 10;
  EXPECT_EQ(DecideSimAction(s, {}, memory, 0).front(), "tap button:InteractClose");
  SimPlayer equips;
  equips.diamondsFor = {"equipment"};
  EXPECT_EQ(DecideSimAction(s, equips, memory, 0).front(), "tap button:InteractUpgrade2");
  equips.keepsDiamonds = 5;
  EXPECT_EQ(DecideSimAction(s, equips, memory, 0).front(), "tap button:InteractClose");
}

TEST(SimPolicy, VisitsTheShopsAtItsPace) {
  const json s = Shop(40000);
  SimPlayer p;
  p.shopEverySeconds = 20;
  p.upgradeEverySeconds = 60;
  // Longer than the test runs, so the look-around never mixes with the shop visits.
  p.extrasEverySeconds = 1000;
  SimMemory memory;
  memory.lastShopVisit = memory.lastUpgradeVisit = memory.lastExtras = 0;
  EXPECT_TRUE(DecideSimAction(s, p, memory, 10).empty());
  EXPECT_EQ(DecideSimAction(s, p, memory, 20).front(), "tap button:OpenKittyShop");
  EXPECT_TRUE(DecideSimAction(s, p, memory, 30).empty());
  // Both visits are due here, 40 s after the last cat shop and 60 s after the start. The cat shop
  // goes first and the equipment follows at the next decision.
  EXPECT_EQ(DecideSimAction(s, p, memory, 60).front(), "tap button:OpenKittyShop");
  EXPECT_EQ(DecideSimAction(s, p, memory, 61).front(), "tap button:OpenUpgradeShop");
  EXPECT_TRUE(DecideSimAction(Shop(10), p, memory, 90).empty()) << "no visit when nothing can be paid";
}

// The board with the rewards around it as the snapshot shows them: nothing running, a wheel
// turn, a completed mission, the boosts idle, a time jump for 15 diamonds.
json Around(int diamonds = 0) {
  // Ten coins pay for nothing in the shop, so what the player opens is down to the rewards.
  json s = Shop(10, diamonds);
  s["wheel"] = {{"turns", 1}, {"busy", false}, {"turning", false}, {"ready_to_collect", false}};
  s["missions"] = {{"completed", true}, {"list", json::array({{{"kind", "merge"}, {"collectable", true}}})}};
  s["speed_up"] = {{"running", false}};
  s["more_cash"] = {{"running", false}, {"watch_ads_usable", true}};
  s["diamond_shop"] = {{"locked", false}};
  s["boost_shop"] = {{"rows", json::array({{{"price", 15}}, {{"price", 80}}})}};
  s["bonus"] = {{"shown", false}, {"visible", false}};
  return s;
}

// Every reward due in one look-around, in order, each opened once.
std::vector<std::string> LookAround(const json& s, const SimPlayer& p) {
  SimMemory memory;
  // Keeps both shop visits out of the way; the look-around has its starting time and is due at
  // 200.
  memory.lastShopVisit = memory.lastUpgradeVisit = 1e9;
  std::vector<std::string> opened;
  // The state stays the same between calls, so the memory alone stops a reward from being opened
  // twice. The limit of 12 ends the loop if that fails, and the list is then too long to match.
  for (int i = 0; i < 12; ++i) {
    const std::vector<std::string> lines = DecideSimAction(s, p, memory, 200);
    if (lines.empty()) break;
    opened.push_back(lines.front());
  }
  return opened;
}

TEST(SimPolicy, LooksAroundForTheRewardsItUses) {
  SimPlayer watcher;
  watcher.watchesVideos = true;
  watcher.diamondsFor = {"time_jump"};
  watcher.freePackEveryMinutes = 2;
  SimPlayer noVideos;
  noVideos.diamondsFor = {"speed_up", "wheel"};
  SimPlayer none;
  none.spinsWheel = none.collectsMissions = none.speedsUp = none.moreCash = false;
  none.exchangeEveryMinutes = 1;
  struct Case {
    const char* what;
    SimPlayer player;
    int diamonds;
    std::vector<std::string> opened;
  };
  // The order of opening is fixed, while diamondsFor settles who gets the diamonds. The player
  // without videos opens the wheel before the speed-up, yet with 4 diamonds it skips the wheel,
  // because the speed-up is listed first and has the first claim. The time jump needs 15, so 20
  // diamonds open its shop and 10 do not.
  const Case cases[] = {
      {"a watcher with a time jump's diamonds", watcher, 20,
       {"tap button:OpenMission", "tap button:OpenWheelLucky", "tap button:OpenSpeedUp", "tap button:InteractMoreCash",
        "tap button:OpenDiamondsShop", "tap button:InteractBoostShop"}},
      {"a watcher short of the jump", watcher, 10,
       {"tap button:OpenMission", "tap button:OpenWheelLucky", "tap button:OpenSpeedUp", "tap button:InteractMoreCash",
        "tap button:OpenDiamondsShop"}},
      {"no videos: what its diamonds cover", noVideos, 5, {"tap button:OpenMission", "tap button:OpenWheelLucky", "tap button:OpenSpeedUp"}},
      {"no videos: the wheel waits for the speed-up listed first", noVideos, 4, {"tap button:OpenMission", "tap button:OpenSpeedUp"}},
      {"no videos, no diamonds", noVideos, 0, {"tap button:OpenMission"}},
      {"only the exchange", none, 0, {"tap button:OpenTradeCoca"}},
  };
  for (const Case& c : cases) EXPECT_EQ(LookAround(Around(c.diamonds), c.player), c.opened) << c.what;
}

TEST(SimPolicy, TapsABalloonWhenItShows) {
  json s = Around();
  s["bonus"] = {{"shown", true}, {"visible", true}};
  s["targets"]["bonus_balloon"] = {300, 600};
  EXPECT_EQ(First(s), "tap bonus_balloon");
  SimPlayer ignores;
  ignores.tapsBalloons = false;
  // Checks only that the balloon is left alone, since the player is free to do something else on
  // this board.
  EXPECT_NE(First(s, ignores), "tap bonus_balloon");
  // A video reward declined leaves that balloon alone until it goes; the next one is tapped.
  SimMemory memory;
  json offer = s;
  offer["dialog"] = "BonusManager";
  // This player watches no videos, so it closes the offer, and the memory marks the balloon as
  // declined.
  EXPECT_EQ(DecideSimAction(offer, {}, memory, 0).front(), "tap button:InteractClose");
  EXPECT_NE(DecideSimAction(s, {}, memory, 0).front(), "tap bonus_balloon");
  json gone = s;
  gone["bonus"]["shown"] = false;
  // The answer is not needed: the call lets the memory see the balloon gone, which clears the
  // mark. Without it the next balloon would be taken for the declined one.
  DecideSimAction(gone, {}, memory, 0);
  EXPECT_EQ(DecideSimAction(s, {}, memory, 0).front(), "tap bonus_balloon");
}

// One dialog's choice for a watcher and for a player who pays diamonds for everything.
TEST(SimPolicy, UsesEachRewardDialog) {
  SimPlayer watcher;
  watcher.watchesVideos = true;
  SimPlayer payer;
  payer.diamondsFor = {"wheel", "speed_up", "time_jump"};
  struct Case {
    const char* what;
    const char* dialog;
    std::function<void(json&)> change;
    std::string watcherTaps, payerTaps;
  };
  // Each change is made to a board with 20 diamonds and one wheel turn. The mission is collectable
  // in both of its cases, but it is claimed only when its button is among the targets; otherwise
  // Escape closes the panel. With 100 diamonds both jumps, at 15 and 80, can be paid, and the
  // dearer one is row 1.
  const Case cases[] = {
      {"a wheel turn", "WheelLuckyManager", [](json&) {}, "tap button:DoSpinLuckyWheel", "tap button:DoSpinLuckyGem"},
      {"a turning wheel is left to stop", "WheelLuckyManager", [](json& s) { s["wheel"]["turning"] = true; }, "", ""},
      {"a won reward is collected", "WheelLuckyManager",
       [](json& s) {
         s["wheel"]["busy"] = s["wheel"]["ready_to_collect"] = true;
         s["targets"]["button:TapToGetReward"] = {540, 900};
       },
       "tap button:TapToGetReward", "tap button:TapToGetReward"},
      {"no turns left", "WheelLuckyManager", [](json& s) { s["wheel"]["turns"] = 0; }, "tap button:Close", "tap button:Close"},
      {"a completed mission is claimed", "UIMissionManager",
       [](json& s) { s["targets"]["button:OnTouchReceiveReward-merge"] = {800, 700}; }, "tap button:OnTouchReceiveReward-merge",
       "tap button:OnTouchReceiveReward-merge"},
      {"a claim out of view closes the panel", "UIMissionManager", [](json&) {}, "key Escape", "key Escape"},
      {"the speed-up", "SpeedUpManager", [](json&) {}, "tap button:FreeSpeedUp", "tap button:BuySpeedUpDiamonds"},
      {"a running speed-up", "SpeedUpManager", [](json& s) { s["speed_up"]["running"] = true; }, "tap button:Close", "tap button:Close"},
      {"more cash", "MoreCashManager", [](json&) {}, "tap button:InteractWatchAds", "tap button:InteractClose"},
      {"the free pack", "DiamondManager", [](json& s) { s["targets"]["button:DoBuy"] = {540, 900}; }, "tap button:DoBuy",
       "tap button:InteractClose"},
      {"the time jumps: the dearest covered", "BoostManager", [](json& s) { s["player"]["diamonds"] = 100; }, "tap button:InteractClose",
       "tap button:InteractBuy1"},
      {"a balloon's video reward", "BonusManager", [](json&) {}, "tap button:InteractWatchAdsForReward", "tap button:InteractClose"},
  };
  for (const Case& c : cases) {
    // Built anew for each case, so one case's change never reaches the next.
    json s = Around(20);
    s["dialog"] = c.dialog;
    c.change(s);
    EXPECT_EQ(First(s, watcher), c.watcherTaps) << c.what;
    EXPECT_EQ(First(s, payer), c.payerTaps) << c.what;
  }
}

TEST(SimPolicy, ExchangesTheLeastOncePerVisit) {
  // No equipment row is waiting for Coca here, so the player takes the smallest amount, where a
  // wanted row makes it take the most. The second decision sees the same dialog and closes it,
  // because the memory holds that the exchange is done.
  json s = Around();
  s["dialog"] = "CocaManager";
  s["targets"]["button:Exchange"] = {540, 1200};
  SimMemory memory;
  EXPECT_EQ(DecideSimAction(s, {}, memory, 0), (std::vector<std::string>{"tap button:Min", "wait 0.2", "tap button:Exchange", "wait 0.3"}));
  EXPECT_EQ(DecideSimAction(s, {}, memory, 0).front(), "tap button:InteractClose");
}

}  // namespace
