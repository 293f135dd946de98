#pragma once
// The hot money operations of Helper, defined inline: a lap, a tap and a price check each run a
// few of them, and a call costs as much as their work. Included by Helper.h.
#include <array>
#include <cmath>
#include <cstddef>

#include "game/core/Helper.h"

namespace HelperDetail {

// 0.001^d, from the power function as the rules say; the common small differences of units come
// from a table of the same values, filled once, since the power function is the costliest step
// of an addition.
inline double PowThousandth(int d) {
  static const auto table = [] {
    std::array<double, 64> t{};
    for (int i = 0; i < 64; ++i) t[static_cast<std::size_t>(i)] = std::pow(0.001, i);
    return t;
  }();
  return d >= 0 && d < 64 ? table[static_cast<std::size_t>(d)] : std::pow(0.001, d);
}

}  // namespace HelperDetail

inline int Helper::FixUnit(double& value, int& unit) {
  // Non-finite amounts never reach the game: they read as nothing.
  if (!std::isfinite(value)) {
    value = 0;
    unit = 0;
    return unit;
  }
  while (value > kRaiseAbove) {
    value /= 1000;
    unit += 1;
  }
  return unit;
}

inline void Helper::AddValue(double& value, int& unit, double valueAdd, int unitAdd) {
  AddValue(value, unit, valueAdd, unitAdd, 1.0);
}

inline void Helper::AddValue(double& value, int& unit, double valueAdd, int unitAdd, double times) {
  if (!std::isfinite(value)) {
    value = 0;
    unit = 0;
  }
  const double addend = valueAdd * times;
  if (!std::isfinite(addend)) return;
  if (unitAdd < unit) {
    value = value + HelperDetail::PowThousandth(unit - unitAdd) * addend;
  } else {
    value = addend + value * HelperDetail::PowThousandth(unitAdd - unit);
    unit = unitAdd;
  }
  FixUnit(value, unit);
}

inline void Helper::AddPercents(double& value, int& unit, double percents, int percent_unit) {
  AddValue(value, unit, value * percents / 100, percent_unit);
}

inline void Helper::GetRealExchangeCoins(double& coins, int& unit, double exchange, int unitExchange, double _CoinExchange,
                                         int coinExchangeUnit) {
  coins = exchange * _CoinExchange;
  unit = unitExchange + coinExchangeUnit;
  FixUnit(coins, unit);
}

inline void Helper::GetCashWithTime(double& coins, int& unit, double coins_earn, int unit_earn, double time) {
  coins = coins_earn * time;
  unit = unit_earn;
  FixUnit(coins, unit);
}

inline bool Helper::IsEqualOrSmaller(double valueBigger, int unitBigger, double valueSmaller, int unitSmaller) {
  if (unitSmaller != unitBigger) return unitSmaller < unitBigger;
  return valueSmaller <= valueBigger;
}

inline bool Helper::IsSmaller(double valueBigger, int unitBigger, double valueSmaller, int unitSmaller) {
  if (unitBigger != unitSmaller) return unitBigger < unitSmaller;
  return valueBigger < valueSmaller;
}
