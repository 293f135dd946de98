#pragma once
// The cat page's arithmetic, free of widgets: which levels can be bought and in which currency,
// the current prices from the base record, counts and equipment discounts, and the comparison of
// a price with a balance.
#include "game/content/ItemNodeData.h"
#include "game/core/Money.h"

namespace ShopRules {

// What the page shows for a level, given the highest cat level ever made (L): levels up to L can
// be bought, and the two highest of them (L and L - 1) are sold for diamonds.
struct Conditions {
  bool is_unlock = false;
  bool is_can_buy = false;
  bool is_use_diamond = false;
};
Conditions ConditionsFor(int level, int lastLevelUnlocked);
// The level the cat page opens on: the highest one sold for coins, else the highest one for sale.
int NextCatToBuy(int lastLevelUnlocked);

// An equipment discount as a fraction (0.05 = 5 %): coefficient ^ level / 100, none at level 0,
// never above kMaxDiscount (a price at 100 % off or more would be free or pay the buyer).
inline constexpr double kMaxDiscount = 0.9;
double DiscountFraction(double upgradeCoefficient, int level);

// The balance covers the price; both sides normalised first, so the forms they come in do not
// matter.
bool Covers(Money balance, Money price);

struct Prices {
  Money price;
  Money price_upgrade;
  Money price_earning;
};
// (base - base * discount) * coefficient ^ count for the buy and upgrade prices, and the earning
// per second after the upgrades; every amount normalised.
Prices PricesFor(const ItemNodeData& record, int numberBuyTimes, int numberUpgradeTimes, double discountPrices,
                 double discountUpgradePrices);

// One more purchase or upgrade: the price times its coefficient, normalised.
Money Grown(Money price, double coefficient);

}  // namespace ShopRules
