#pragma once
// The big-number workload: a fixed sequence of money operations shaped like a long play session
// (laps that pay, taps, shop prices checked and paid, the earning per second, offline earnings
// after a return), drawn from the real item table with a fixed seed. The same sequence runs
// through our Helper + MoneyText and, as a text file, through the JavaScript baseline.
//
// Every amount the sequence makes stays in normal form (factors and times are at least 1, loaded
// amounts are normalised), because the comparison of two amounts is exact only there.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "game/content/ItemNodeData.h"

namespace bignum {

// One operation on a small bank of registers. Text form (one a line): CODE R S A UNIT B.
enum class Code : char {
  Load = 'L',     // R = (A, UNIT)
  Zero = 'Z',     // R = 0
  Add = 'A',      // R += S, times A                      (Helper::AddValue)
  AddConst = 'K', // R += (A, UNIT), times B              (Helper::AddValue)
  Product = 'X',  // R = S * (A, 0)                        (Helper::GetRealExchangeCoins)
  RateTime = 'W', // R = S * A seconds                     (Helper::GetCashWithTime)
  Percent = 'P',  // R += A percent of R                   (Helper::AddPercents)
  Buy = 'B',      // if R covers S: R -= S; result 1 or 0  (IsEqualOrSmaller + MinusValue)
  Short = 'C',    // R falls short of S; result 1 or 0     (Helper::IsSmaller)
  Text = 'T',     // "$" text of R, no decimals            (MoneyText::AppendFromCashUnit)
  Decimals = 'D', // text of R with A decimals             (MoneyText::AppendFromUnit)
};

struct Op {
  Code code = Code::Zero;
  std::uint8_t r = 0, s = 0;
  int unit = 0;
  double a = 0, b = 0;
};

constexpr int kRegisters = 8;
enum Reg : std::uint8_t { Balance = 0, Earning = 1, Lap = 2, Price = 3, Offline = 4, Rate = 5 };

struct Workload {
  std::vector<Op> ops;
  int texts = 0, results = 0;
};

// A session of `minutes` of play. The generator keeps a rough copy of the balance (a long
// double) only to choose plausible purchases; the sequence itself decides what they cost.
inline Workload Generate(const ItemNodeGroupData& items, std::uint64_t seed, int minutes) {
  Workload w;
  std::mt19937_64 rng(seed);
  auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; };
  auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  auto push = [&](Op op) {
    if (op.code == Code::Text || op.code == Code::Decimals) ++w.texts;
    if (op.code == Code::Buy || op.code == Code::Short) ++w.results;
    w.ops.push_back(op);
  };
  const int max_level = items.GetMaxLevel();
  auto item = [&](int level) -> const ItemNodeData& { return *items.GetDataItemWithLevel(level); };
  auto worth = [](double v, int u) { return static_cast<long double>(v) * std::pow(1000.0L, u); };

  long double balance = 0;
  std::vector<int> bought(static_cast<std::size_t>(max_level) + 1, 0);
  std::vector<int> upgrades(static_cast<std::size_t>(max_level) + 1, 0);
  std::vector<int> runners{1};
  int top = 1;
  double boost = 1;  // the speed-up / more-cash multiplier while one runs
  int boost_left = 0;
  push({Code::Zero, Balance});

  for (int minute = 0; minute < minutes; ++minute) {
    // The best cat rises through the catalogue over the session; the track fills up.
    top = std::min(max_level, 1 + minute * max_level / std::max(1, minutes * 9 / 10));
    const int bases = std::min(15, 1 + minute / 6);
    while (static_cast<int>(runners.size()) < bases) runners.push_back(std::max(1, top - pick(0, 3)));
    if (chance(0.3)) runners[static_cast<std::size_t>(pick(0, static_cast<int>(runners.size()) - 1))] = top;
    if (boost_left == 0 && chance(0.1)) {
      boost = chance(0.5) ? 2 : 5;
      boost_left = pick(60, 300);
    }
    for (int second = 0; second < 60; ++second) {
      if (boost_left > 0 && --boost_left == 0) boost = 1;
      for (int level : runners) {
        const ItemNodeData& d = item(level);
        if (!chance(1.0 / d.PerCircleTime)) continue;
        // One lap: the level's earning over its lap time, its upgrades, the boost.
        const double factor = d.PerCircleTime * std::pow(d.ProfitPerUpgradeCoefficient, upgrades[static_cast<std::size_t>(level)]) * boost;
        push({Code::Load, Lap, 0, d.ProfitPerSecUnit, d.ProfitPerSec});
        push({Code::Product, Lap, Lap, 0, factor});
        if (chance(0.2)) push({Code::Percent, Lap, 0, 0, static_cast<double>(pick(1, 50))});
        push({Code::Add, Balance, Lap, 0, 1});
        push({Code::Text, Lap});
        push({Code::Text, Balance});
        balance += worth(d.ProfitPerSec, d.ProfitPerSecUnit) * factor;
      }
      if (chance(0.3)) {  // a tap on a resting cat
        const ItemNodeData& d = item(std::max(1, top - pick(0, 5)));
        const double times = pick(1, 3);
        push({Code::AddConst, Balance, 0, d.ProfitPerSecUnit, d.ProfitPerSec, times});
        push({Code::Text, Balance});
        balance += worth(d.ProfitPerSec, d.ProfitPerSecUnit) * times;
      }
      if (second % 5 == 0) {  // the earning-per-second line
        push({Code::Zero, Earning});
        for (int level : runners) {
          const ItemNodeData& d = item(level);
          push({Code::Load, Rate, 0, d.ProfitPerSecUnit, d.ProfitPerSec});
          push({Code::Add, Earning, Rate, 0, std::pow(d.ProfitPerUpgradeCoefficient, upgrades[static_cast<std::size_t>(level)]) * boost});
        }
        push({Code::Text, Earning});
        push({Code::Decimals, Earning, 0, 0, 2});
      }
      if (second % 10 == 0) {  // the shop: every row's price, whether it can be paid, a purchase
        const int first = std::max(1, top - 7);
        int best = -1;
        for (int level = first; level <= top; ++level) {
          const ItemNodeData& d = item(level);
          const double growth = std::pow(d.PricesCoefficient, bought[static_cast<std::size_t>(level)]);
          push({Code::Load, Price, 0, d.PricesUnit, d.Prices});
          push({Code::Product, Price, Price, 0, growth});
          push({Code::Short, Balance, Price});
          push({Code::Text, Price});
          if (worth(d.Prices, d.PricesUnit) * growth <= balance) best = level;
        }
        if (best > 0 || chance(0.05)) {  // sometimes a tap on a price that cannot be paid
          const int level = best > 0 ? best : top;
          const ItemNodeData& d = item(level);
          const double growth = std::pow(d.PricesCoefficient, bought[static_cast<std::size_t>(level)]);
          push({Code::Load, Price, 0, d.PricesUnit, d.Prices});
          push({Code::Product, Price, Price, 0, growth});
          push({Code::Buy, Balance, Price});
          push({Code::Text, Balance});
          const long double price = worth(d.Prices, d.PricesUnit) * growth;
          if (price <= balance) {
            balance -= price;
            ++bought[static_cast<std::size_t>(level)];
          }
        }
        if (chance(0.2)) ++upgrades[static_cast<std::size_t>(pick(1, top))];
      }
    }
    if (minute % 20 == 19) {  // back after a while away: the offline earnings, maybe doubled
      const double away = uniform(600, 8 * 3600);
      push({Code::RateTime, Offline, Earning, 0, away});
      if (chance(0.5)) push({Code::Product, Offline, Offline, 0, 2});
      push({Code::Text, Offline});
      push({Code::Decimals, Offline, 0, 0, 1});
      push({Code::Add, Balance, Offline, 0, 1});
      push({Code::Text, Balance});
    }
  }
  return w;
}

inline bool WriteText(const Workload& w, const std::string& file) {
  std::FILE* f = std::fopen(file.c_str(), "w");
  if (!f) return false;
  for (const Op& op : w.ops)
    std::fprintf(f, "%c %d %d %.17g %d %.17g\n", static_cast<char>(op.code), op.r, op.s, op.a, op.unit, op.b);
  return std::fclose(f) == 0;
}

// FNV-1a over every text and every yes/no result, each text closed by a newline.
struct Digest {
  std::uint32_t h = 2166136261u;
  void Byte(unsigned char c) { h = (h ^ c) * 16777619u; }
  void Text(const std::string& s) {
    for (char c : s) Byte(static_cast<unsigned char>(c));
    Byte('\n');
  }
  void Result(bool yes) { Byte(yes ? '1' : '0'); }
};

}  // namespace bignum
