#pragma once
// How a reward is shared out among the icons that fly it to its counter.
#include <algorithm>
#include <cmath>

#include "game/core/Money.h"

struct CoinSplit {
  int icons = 0;       // 0: too little to fly
  double share = 0;    // each icon's mantissa, in `unit`
  double lastShare = 0;  // the last icon's: the rest, so that the shares add up to the amount exactly
  int unit = 0;
};

// Up to 6 icons: the whole coins of a small plain amount (3.7 -> 3 icons of 1.2333...), else 6
// sixths. A negative or non-finite amount flies nothing.
inline CoinSplit SplitCoins(Money coins) {
  CoinSplit s;
  if (!std::isfinite(coins.value) || coins.value <= 0) return s;
  s.icons = coins.unit == 0 && coins.value < 6.0 ? static_cast<int>(coins.value) : 6;
  if (s.icons == 0) return s;
  const Money share = Money{coins.value / s.icons, coins.unit}.Lower();
  s.share = share.value;
  s.unit = share.unit;
  // Six sixths of 250 add up to 249.99999999999997, which would no longer pay a price of 250. The
  // last icon takes what the others leave, summed in the order they land.
  const double total = coins.value * std::pow(1000.0, coins.unit - s.unit);
  double others = 0;
  for (int i = 1; i < s.icons; ++i) others += s.share;
  s.lastShare = total - others;
  return s;
}

struct DiamondSplit {
  int icons = 0;
  int share = 0;      // diamonds each icon carries
  int atOnce = 0;     // credited at once, without an icon
};

// Above 10: ten icons of diamonds / 10 and the remainder at once (25 -> 10 x 2 + 5); 1..10: one
// icon each; below 1: nothing.
inline DiamondSplit SplitDiamonds(int diamonds) {
  DiamondSplit s;
  if (diamonds > 10) {
    s.icons = 10;
    s.share = diamonds / 10;
    s.atOnce = diamonds % 10;
  } else if (diamonds >= 1) {
    s.icons = diamonds;
    s.share = 1;
  }
  return s;
}

// The icon counts of the fly-only overloads.
inline int CoinIconsFor(int quantity) { return std::clamp(quantity, 0, 6); }
inline int DiamondIconsFor(int quantity) { return std::clamp(quantity, 0, 10); }
