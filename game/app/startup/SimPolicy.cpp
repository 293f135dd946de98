#include "game/app/startup/SimPolicy.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "game/app/startup/SimOffers.h"
#include "game/core/CatalogueEnums.h"
#include "game/rewards/BonusRules.h"

namespace {

// Shop pages a visit may turn or buy on before it closes (a refused button cannot loop).
constexpr int kActionsPerVisit = 12;
// The coin levels a purchase is chosen from, counted down from the highest.
constexpr int kCoinLevelsWeighed = 4;
// A cat whose price per level-1 cat's worth is within one purchase's step (the 1.25 each purchase
// adds) of the best is nearly as good: the best would cost that after one more purchase anyway,
// so a player buys it now rather than wait most of an hour for the best (log10 of 1.25).
constexpr double kNearlyAsGood = 0.09691;
constexpr const char* kDrag = " 0.25";
// An equipment row whose price is a video.
constexpr int kPaidByVideo = static_cast<int>(CurrencyEnums::CurrencyId::Ads);
constexpr int kPaidInDiamonds = static_cast<int>(CurrencyEnums::CurrencyId::Diamonds);
constexpr int kPaidInCoca = static_cast<int>(CurrencyEnums::CurrencyId::Coca);
// Rounding between the snapshot's amounts and the game's comparison.
constexpr double kSlack = 1e-9;

using Lines = std::vector<std::string>;
using nlohmann::json;

std::string Cell(const json& c) { return "cell:" + std::to_string(c.value("x", 0)) + "," + std::to_string(c.value("y", 0)); }
bool Free(const json& c) { return !c.value("busy", false); }
bool HasTarget(const json& state, const std::string& name) { return SimAt(state, "targets").is_object() && SimAt(state, "targets").contains(name); }
Lines Tap(const std::string& target, const char* wait = "0.3") { return {"tap " + target, std::string("wait ") + wait}; }

double Coins(const json& state) { return SimLog10(SimAt(SimAt(state, "player"), "coins")); }
int Diamonds(const json& state) { return SimAt(state, "player").value("diamonds", 0); }
bool Spends(const SimPlayer& player, const char* kind) {
  return std::find(player.diamondsFor.begin(), player.diamondsFor.end(), kind) != player.diamondsFor.end();
}
int SavingFor(const json& state, const std::string& kind);
// Diamonds `kind` may take: those beyond the reserve and beyond what the uses listed before it
// are saved for.
int Spendable(const json& state, const SimPlayer& player, const std::string& kind) {
  int spare = Diamonds(state) - player.keepsDiamonds;
  for (const std::string& k : player.diamondsFor) {
    if (k == kind) break;
    spare -= SavingFor(state, k);
  }
  return spare;
}

const json& Offers(const json& state) {
  static const json none = json::array();
  const json& o = SimAt(state, "offers");
  return o.is_object() && SimAt(o, "cats").is_array() ? SimAt(o, "cats") : none;
}

// Runners per cat level: the cats out on the track.
std::map<int, int> Runners(const json& state) {
  std::map<int, int> runners;
  for (const json& c : SimAt(SimAt(state, "board"), "cells"))
    if (c.value("kind", "") == "cat" && !Free(c)) ++runners[c.value("level", 0)];
  return runners;
}

// The dearest time jump the spendable diamonds cover; -1 when none (or the shop is not open yet).
int JumpCovered(const json& state, const SimPlayer& player) {
  const json& rows = SimAt(SimAt(state, "boost_shop"), "rows");
  int best = -1, bestPrice = -1;
  for (std::size_t i = 0; rows.is_array() && i < rows.size(); ++i) {
    const int price = rows[i].value("price", 0);
    if (price > 0 && price <= Spendable(state, player, "time_jump") && price > bestPrice) best = static_cast<int>(i), bestPrice = price;
  }
  return best;
}

// The equipment row paid in diamonds that is for sale now, and its price; -1 when none.
std::pair<int, int> DiamondEquipment(const json& state) {
  const json& rows = SimAt(SimAt(state, "equipment"), "rows");
  for (std::size_t i = 0; rows.is_array() && i < rows.size(); ++i)
    if (rows[i].value("currency", -1) == kPaidInDiamonds && !rows[i].value("maxed", false))
      return {static_cast<int>(i), static_cast<int>(std::lround(SimAt(rows[i], "price").value("mantissa", 0.0)))};
  return {-1, 0};
}

// The best cat sold for diamonds that the spendable diamonds cover.
SimShopPlan DiamondCat(const json& state, const SimPlayer& player) {
  SimShopPlan plan;
  if (SimAt(state, "board").value("free", 0) <= 0) return plan;
  for (const json& o : Offers(state))
    if (o.value("diamonds", false) && o.value("price_diamonds", 0) <= Spendable(state, player, "cat") && o.value("level", 0) > plan.level)
      plan = {SimShopPlan::Act::BuyWithDiamonds, o.value("level", 0), static_cast<double>(o.value("price_diamonds", 0))};
  return plan;
}

// One of the player's diamond uses, wanted now and covered by its spare diamonds.
bool DiamondUseCovered(const json& state, const SimPlayer& player, const std::string& kind) {
  if (!Spends(player, kind.c_str())) return false;
  const int level = SimAt(state, "player").value("level", 1);
  if (kind == "time_jump") return level >= 3 && JumpCovered(state, player) >= 0;
  if (kind == "cat") return DiamondCat(state, player).act != SimShopPlan::Act::None;
  if (kind == "speed_up") return player.speedsUp && !SimAt(state, "speed_up").value("running", true) && Spendable(state, player, kind) >= 3;
  if (kind == "wheel")
    return player.spinsWheel && level >= 2 && SimAt(state, "wheel").value("turns", 0) > 0 && Spendable(state, player, kind) >= 2;
  if (kind == "equipment") {
    const auto [row, price] = DiamondEquipment(state);
    return row >= 0 && price <= Spendable(state, player, kind);
  }
  return false;
}

// What a use of diamonds holds back for itself from the uses listed after it: the cheapest price
// it waits for (a time jump, the best diamond cat, the diamond equipment row), or a boost's price
// while that boost can be taken.
int SavingFor(const json& state, const std::string& kind) {
  if (kind == "time_jump") {
    int cheapest = 0;
    for (const json& r : SimAt(SimAt(state, "boost_shop"), "rows")) {
      const int price = r.value("price", 0);
      if (price > 0 && (cheapest == 0 || price < cheapest)) cheapest = price;
    }
    return cheapest;
  }
  if (kind == "cat") {
    int best = 0, price = 0;
    for (const json& o : Offers(state))
      if (o.value("diamonds", false) && o.value("level", 0) > best) best = o.value("level", 0), price = o.value("price_diamonds", 0);
    return price;
  }
  if (kind == "equipment") return DiamondEquipment(state).second;
  if (kind == "speed_up") return SimAt(state, "speed_up").value("running", true) ? 0 : 3;
  if (kind == "wheel") return SimAt(state, "wheel").value("turns", 0) > 0 ? 2 : 0;
  return 0;
}

// ---- dialogs ----

Lines InCatShop(const json& state, const SimPlayer& player, SimMemory& memory) {
  const json& shop = SimAt(state, "shop");
  const SimShopPlan plan = SimShopChoice(state, player);
  if (plan.act == SimShopPlan::Act::None || memory.pagesBrowsed++ >= kActionsPerVisit) return Tap("button:InteractClose");
  const int page = shop.value("level", 0);
  if (page > plan.level) return Tap("button:InteractPreviousCats", "0.2");
  if (page < plan.level) return Tap("button:InteractNextCats", "0.2");
  if (plan.act == SimShopPlan::Act::Upgrade) {
    if (shop.value("upgrade_enabled", false)) return Tap("button:InteractUpgradeCats");
  } else if (shop.value("buy_enabled", false) && shop.value("is_use_diamond", false) == (plan.act == SimShopPlan::Act::BuyWithDiamonds)) {
    return Tap("button:InteractBuyCats");
  }
  return Tap("button:InteractClose");
}

Lines InShop(const json& state, const SimPlayer& player, SimMemory& memory) {
  const std::string page = SimAt(state, "shop").value("page", "");
  if (page == "cats") return InCatShop(state, player, memory);
  if (page == "equipment" && player.upgrades) {
    const json& rows = SimAt(SimAt(state, "equipment"), "rows");
    for (std::size_t i = 0; rows.is_array() && i < rows.size(); ++i) {
      const int currency = rows[i].value("currency", -1);
      if (rows[i].value("enabled", false) && !rows[i].value("maxed", false) && (player.watchesVideos || currency != kPaidByVideo) &&
          (currency != kPaidInDiamonds || DiamondUseCovered(state, player, "equipment")))
        return Tap("button:InteractUpgrade" + std::to_string(i));
    }
  }
  return Tap("button:InteractClose");
}

Lines InWheel(const json& state, const SimPlayer& player) {
  const json& wheel = SimAt(state, "wheel");
  if (wheel.value("ready_to_collect", false) && HasTarget(state, "button:TapToGetReward")) return Tap("button:TapToGetReward");
  if (wheel.value("busy", false) || wheel.value("turning", false)) return {};
  if (player.spinsWheel && wheel.value("turns", 0) > 0) {
    if (player.watchesVideos) return Tap("button:DoSpinLuckyWheel");
    if (DiamondUseCovered(state, player, "wheel")) return Tap("button:DoSpinLuckyGem");
  }
  return Tap("button:Close");
}

Lines InMissions(const json& state) {
  for (const json& m : SimAt(SimAt(state, "missions"), "list"))
    if (m.value("collectable", false)) {
      const std::string claim = "button:OnTouchReceiveReward-" + m.value("kind", std::string());
      if (HasTarget(state, claim)) return Tap(claim);
    }
  if (HasTarget(state, "button:Close-Mission")) return Tap("button:Close-Mission");
  return {"key Escape", "wait 0.3"};
}

Lines InSpeedUp(const json& state, const SimPlayer& player) {
  if (!SimAt(state, "speed_up").value("running", true)) {
    if (player.watchesVideos) return Tap("button:FreeSpeedUp");
    if (DiamondUseCovered(state, player, "speed_up")) return Tap("button:BuySpeedUpDiamonds");
  }
  return Tap("button:Close");
}

Lines InMoreCash(const json& state, const SimPlayer& player) {
  const json& m = SimAt(state, "more_cash");
  if (player.watchesVideos && !m.value("running", true) && m.value("watch_ads_usable", false)) return Tap("button:InteractWatchAds");
  return Tap("button:InteractClose");
}

Lines InDiamondShop(const json& state, const SimPlayer& player) {
  if (player.watchesVideos && !SimAt(state, "diamond_shop").value("locked", true) && HasTarget(state, "button:DoBuy")) return Tap("button:DoBuy");
  return Tap("button:InteractClose");
}

Lines InBoostShop(const json& state, const SimPlayer& player) {
  const int row = JumpCovered(state, player);
  if (row >= 0 && DiamondUseCovered(state, player, "time_jump")) return Tap("button:InteractBuy" + std::to_string(row), "0.5");
  return Tap("button:InteractClose");
}

Lines InExchange(const json& state, SimMemory& memory) {
  if (!memory.exchanged && HasTarget(state, "button:Exchange")) {
    memory.exchanged = true;
    // The amount is set by Min, Max and single steps: a price in Coca takes all the coins, the
    // rest stays as Coca towards the next level.
    return {memory.exchangesAll ? "tap button:Max" : "tap button:Min", "wait 0.2", "tap button:Exchange", "wait 0.3"};
  }
  return Tap("button:InteractClose");
}

// A balloon whose reward wants a video is left, by a player who watches none, until it goes.
Lines InBalloon(const SimPlayer& player, SimMemory& memory) {
  if (player.watchesVideos) return Tap("button:InteractWatchAdsForReward");
  memory.balloonDeclined = true;
  return Tap("button:InteractClose");
}

// Every other card (a level's reward, the offline earnings, an unlock) is taken: doubled by a
// video for a player who watches them, else closed by its own close button or Escape.
Lines TakeCard(const json& state, const SimPlayer& player) {
  const json& targets = SimAt(state, "targets");
  if (player.watchesVideos && targets.is_object())
    for (const auto& [name, at] : targets.items())
      if (name.rfind("button:InteractDouble", 0) == 0 || name.rfind("button:InteractWatch", 0) == 0) return Tap(name, "0.5");
  if (targets.is_object())
    for (const auto& [name, at] : targets.items())
      if (name.rfind("button:InteractClose", 0) == 0) return Tap(name);
  return {"key Escape", "wait 0.3"};
}

Lines InDialog(const std::string& dialog, const json& state, const SimPlayer& player, SimMemory& memory) {
  if (dialog == "ShopManager") return InShop(state, player, memory);
  if (dialog == "WheelLuckyManager") return InWheel(state, player);
  if (dialog.find("Mission") != std::string::npos) return InMissions(state);
  if (dialog == "SpeedUpManager") return InSpeedUp(state, player);
  if (dialog == "MoreCashManager") return InMoreCash(state, player);
  if (dialog == "DiamondManager") return InDiamondShop(state, player);
  if (dialog == "BoostManager") return InBoostShop(state, player);
  if (dialog == "CocaManager") return InExchange(state, memory);
  if (dialog == "BonusManager") return InBalloon(player, memory);
  return TakeCard(state, player);
}

// ---- the board ----

Lines OnBoard(const json& state, const SimPlayer& player) {
  const json& board = SimAt(state, "board");
  const json& cells = SimAt(board, "cells");
  if (player.opensBoxes) {
    for (const auto& c : cells)
      if (c.value("kind", "") == "box") return Tap(Cell(c));
    const json& timer = SimAt(SimAt(state, "hud"), "box_timer");
    if (timer.value("current", 0.0) >= timer.value("max", 1.0) && board.value("free", 0) > 0) return Tap("button:GetReward");
  }
  if (player.merges) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
      if (cells[i].value("kind", "") != "cat" || !Free(cells[i])) continue;
      for (std::size_t k = i + 1; k < cells.size(); ++k)
        if (cells[k].value("kind", "") == "cat" && Free(cells[k]) && cells[k].value("level", -1) == cells[i].value("level", -2))
          return {"drag " + Cell(cells[k]) + " " + Cell(cells[i]) + kDrag, "wait 0.3"};
    }
  }
  // A cat out on the track comes back (a tap on its cell) when a board cat would merge with it
  // or when a higher cat waits on the board for its place.
  if (player.sendsToTrack || player.merges) {
    for (const auto& out : cells) {
      if (out.value("kind", "") != "cat" || Free(out)) continue;
      for (const auto& c : cells)
        if (c.value("kind", "") == "cat" && Free(c) &&
            ((player.merges && c.value("level", -1) == out.value("level", -2)) ||
             (player.sendsToTrack && c.value("level", -1) > out.value("level", 0))))
          return Tap(Cell(out));
    }
  }
  if (player.sendsToTrack) {
    const json& track = SimAt(state, "track");
    if (track.value("taken", 0) < track.value("bases", 0)) {
      std::optional<std::size_t> best;
      for (std::size_t i = 0; i < cells.size(); ++i)
        if (cells[i].value("kind", "") == "cat" && Free(cells[i]) && (!best || cells[i].value("level", 0) > cells[*best].value("level", 0)))
          best = i;
      if (best) return {"drag " + Cell(cells[*best]) + " track" + kDrag, "wait 0.3"};
    }
  }
  // A full board with no pair to merge takes no box and no purchase: the smallest resting cat
  // goes to the delete house to make room (the calls back above came first).
  if (player.merges && board.value("free", 0) <= 0) {
    std::optional<std::size_t> smallest;
    for (std::size_t i = 0; i < cells.size(); ++i)
      if (cells[i].value("kind", "") == "cat" && Free(cells[i]) &&
          (!smallest || cells[i].value("level", 0) < cells[*smallest].value("level", 0)))
        smallest = i;
    if (smallest) return {"drag " + Cell(cells[*smallest]) + " delete" + kDrag, "wait 0.3"};
  }
  return {};
}

// The rewards around the board, in the order a player meets them; one at a time, each tried at
// most once per look-around, so a reward that does not come (no video, a claim out of view) is
// left until the next.
Lines Extras(const json& state, const SimPlayer& player, SimMemory& memory, double now) {
  const int level = SimAt(state, "player").value("level", 1);
  const bool speedUpIdle = !SimAt(state, "speed_up").value("running", true);
  const auto tried = [&memory](const char* kind) {
    const auto it = memory.tried.find(kind);
    return it == memory.tried.end() ? -1e9 : it->second;
  };
  const struct {
    const char* kind;
    bool due;
    const char* button;
  } extras[] = {
      {"missions", player.collectsMissions && level >= 3 && SimAt(state, "missions").value("completed", false), "button:OpenMission"},
      {"wheel", player.spinsWheel && level >= 2 && SimAt(state, "wheel").value("turns", 0) > 0 && (player.watchesVideos || DiamondUseCovered(state, player, "wheel")),
       "button:OpenWheelLucky"},
      {"speed_up", player.speedsUp && speedUpIdle && (player.watchesVideos || DiamondUseCovered(state, player, "speed_up")),
       "button:OpenSpeedUp"},
      {"more_cash", player.moreCash && player.watchesVideos && !SimAt(state, "more_cash").value("running", true), "button:InteractMoreCash"},
      {"free_pack", player.freePackEveryMinutes > 0 && player.watchesVideos && now - tried("free_pack") >= player.freePackEveryMinutes * 60, "button:OpenDiamondsShop"},
      {"time_jump", DiamondUseCovered(state, player, "time_jump"), "button:InteractBoostShop"},
      {"exchange", player.exchangeEveryMinutes > 0 && now - tried("exchange") >= player.exchangeEveryMinutes * 60,
       "button:OpenTradeCoca"},
  };
  for (const auto& e : extras) {
    if (!e.due || tried(e.kind) > memory.lastExtras) continue;
    memory.tried[e.kind] = now;
    memory.exchanged = memory.exchangesAll = false;
    return Tap(e.button, "0.4");
  }
  memory.lastExtras = now;
  return {};
}

}  // namespace

SimShopPlan SimWantedCat(const json& state) {
  const json& offers = Offers(state);
  int top = 0;
  for (const json& o : offers)
    if (!o.value("diamonds", false)) top = std::max(top, o.value("level", 0));
  // Price per level-1 cat's worth, as log10, of each weighed coin level.
  std::vector<std::pair<const json*, double>> weighed;
  double bestPerWorth = 0;
  for (const json& o : offers) {
    const int level = o.value("level", 0);
    if (o.value("diamonds", false) || level <= top - kCoinLevelsWeighed) continue;
    const double perWorth = SimLog10(SimAt(o, "price")) - (level - 1) * std::log10(2.0);
    if (weighed.empty() || perWorth < bestPerWorth) bestPerWorth = perWorth;
    weighed.emplace_back(&o, perWorth);
  }
  // Of the nearly-as-good cats: the best one paid now, else the cheapest, the first to come in reach.
  const double coins = Coins(state) + kSlack;
  SimShopPlan paid, cheapest;
  double paidPerWorth = 0;
  for (const auto& [o, perWorth] : weighed) {
    if (perWorth > bestPerWorth + kNearlyAsGood + kSlack) continue;
    const SimShopPlan plan{SimShopPlan::Act::Buy, o->value("level", 0), SimLog10(SimAt(*o, "price"))};
    if (plan.log10Price <= coins && (paid.act == SimShopPlan::Act::None || perWorth < paidPerWorth)) paid = plan, paidPerWorth = perWorth;
    if (cheapest.act == SimShopPlan::Act::None || plan.log10Price < cheapest.log10Price) cheapest = plan;
  }
  return paid.act != SimShopPlan::Act::None ? paid : cheapest;
}

namespace {

// Seconds the runners' earning takes to cover the wanted cat; 0 when it is paid or not wanted.
double SecondsToWantedCat(const json& state, const std::map<int, int>& runners) {
  const SimShopPlan cat = SimWantedCat(state);
  const double coins = Coins(state);
  if (cat.act == SimShopPlan::Act::None || cat.log10Price <= coins) return 0;
  double earning = 0;
  for (const json& o : Offers(state)) {
    const auto on = runners.find(o.value("level", 0));
    if (on != runners.end()) earning += on->second * std::pow(10.0, SimLog10(SimAt(o, "earning")));
  }
  if (earning <= 0) return 0;
  return (std::pow(10.0, cat.log10Price) - (coins < 0 ? 0 : std::pow(10.0, coins))) / earning;
}

}  // namespace

SimShopPlan SimWantedUpgrade(const json& state, const SimPlayer& player) {
  SimShopPlan best;
  if (!player.upgradesCats) return best;
  const std::map<int, int> runners = Runners(state);
  // An upgrade that pays for itself before the wanted cat would come in reach speeds that cat
  // too: the wait for the cat stretches the player's own limit.
  double bestPayback = std::max(player.upgradePaybackMinutes * 60, SecondsToWantedCat(state, runners));
  for (const json& o : Offers(state)) {
    const auto on = runners.find(o.value("level", 0));
    const double gain = o.value("upgrade_gain", 0.0);
    if (on == runners.end() || gain <= 0) continue;
    const double price = SimLog10(SimAt(o, "upgrade_price"));
    // Seconds for the upgrade to pay for itself on this level's runners.
    const double payback = std::pow(10.0, price - SimLog10(SimAt(o, "earning"))) / (gain * on->second);
    if (payback <= bestPayback) best = {SimShopPlan::Act::Upgrade, on->first, price}, bestPayback = payback;
  }
  return best;
}

SimShopPlan SimShopChoice(const json& state, const SimPlayer& player) {
  if (DiamondUseCovered(state, player, "cat")) return DiamondCat(state, player);
  const double coins = Coins(state) + kSlack;
  const SimShopPlan cat = player.buys && SimAt(state, "board").value("free", 0) > 0 ? SimWantedCat(state) : SimShopPlan{};
  const SimShopPlan upgrade = SimWantedUpgrade(state, player);
  const bool catPaid = cat.act != SimShopPlan::Act::None && cat.log10Price <= coins;
  const bool upgradePaid = upgrade.act != SimShopPlan::Act::None && upgrade.log10Price <= coins;
  if (upgradePaid && (cat.act == SimShopPlan::Act::None || upgrade.log10Price <= cat.log10Price)) return upgrade;
  if (catPaid) return cat;
  return {};
}

bool SimExchangesForEquipment(const json& state, const SimPlayer& player) {
  if (!player.upgrades || SimShopChoice(state, player).act != SimShopPlan::Act::None) return false;
  const double coca = SimLog10(SimAt(SimAt(state, "player"), "coca"));
  const double coins = Coins(state) - std::log10(CocaExchange::kCoinExchange);
  // log10 of the Coca held once the coins are exchanged.
  const double after = coca < 0 ? coins : std::max(coca, coins) + std::log10(1.0 + std::pow(10.0, -std::fabs(coca - coins)));
  for (const json& r : SimAt(SimAt(state, "equipment"), "rows")) {
    if (r.value("currency", -1) != kPaidInCoca || r.value("maxed", false) || !r.value("open", false)) continue;
    const double price = SimLog10(SimAt(r, "price"));
    if (coca + kSlack < price && coins >= 0 && after + kSlack >= price) return true;
  }
  return false;
}

std::vector<std::string> DecideSimAction(const json& state, const SimPlayer& player, SimMemory& memory, double now) {
  if (!state.contains("board") || !state.contains("hud")) return {};
  // An ad on screen is watched to its end and closed.
  if (state.contains("ads") && SimAt(state, "ads").value("showing", false)) {
    if (HasTarget(state, "button:CloseAd")) return Tap("button:CloseAd");
    return {};
  }
  const json& dialog = SimAt(state, "dialog");
  if (dialog.is_string()) return InDialog(dialog.get<std::string>(), state, player, memory);
  const json& board = SimAt(state, "board");
  if (board.value("busy", false) || board.value("drag", false)) return {};

  if (Lines lines = OnBoard(state, player); !lines.empty()) return lines;
  // A balloon is tapped once the board is seen to.
  const bool balloon = SimAt(state, "bonus").value("shown", false) && SimAt(state, "bonus").value("visible", false);
  if (!balloon) memory.balloonDeclined = false;
  if (player.tapsBalloons && balloon && !memory.balloonDeclined && HasTarget(state, "bonus_balloon")) return Tap("bonus_balloon");
  if ((player.buys || player.upgradesCats) && now - memory.lastShopVisit >= player.shopEverySeconds) {
    memory.lastShopVisit = now;
    if (SimShopChoice(state, player).act != SimShopPlan::Act::None) {
      memory.pagesBrowsed = 0;
      return Tap("button:OpenKittyShop", "0.4");
    }
  }
  if (player.upgrades && now - memory.lastUpgradeVisit >= player.upgradeEverySeconds) {
    if (SimExchangesForEquipment(state, player)) {
      memory.exchanged = false;
      memory.exchangesAll = true;
      return Tap("button:OpenTradeCoca", "0.4");  // the equipment visit follows
    }
    memory.lastUpgradeVisit = now;
    return Tap("button:OpenUpgradeShop", "0.4");
  }
  if (now - memory.lastExtras >= player.extrasEverySeconds)
    if (Lines lines = Extras(state, player, memory, now); !lines.empty()) return lines;
  return {};
}
