#include "game/core/Helper.h"

#include <array>
#include <cmath>

#include "game/core/MoneyDigits.h"

namespace {

// Non-finite amounts never reach the game: they read as nothing.
bool Sanitise(double& value, int& unit) {
  if (std::isfinite(value)) return true;
  value = 0;
  unit = 0;
  return false;
}

// The lowering loop shared by subtraction and division. Zero has no unit; a value that is not
// positive cannot be lowered towards 1000 at a negative unit, so it stops at unit 0 instead of
// running away.
void Lower(double& value, int& unit) {
  if (!Sanitise(value, unit) || value == 0) {
    value = 0;
    unit = 0;
    return;
  }
  while (value < Helper::kLowerBelow && unit != 0) {
    if (value < 0 && unit < 0) {
      value = 0;
      unit = 0;
      return;
    }
    unit -= 1;
    value *= 1000;
  }
}

// 0.001^d, from the power function as the rules say; the common small differences of units come
// from a table of the same values, filled once, since the power function is the costliest step of
// an addition.
double PowThousandth(int d) {
  static const auto table = [] {
    std::array<double, 64> t{};
    for (int i = 0; i < 64; ++i) t[static_cast<std::size_t>(i)] = std::pow(0.001, i);
    return t;
  }();
  return d >= 0 && d < 64 ? table[static_cast<std::size_t>(d)] : std::pow(0.001, d);
}

}  // namespace

int Helper::FixUnit(double& value, int& unit) {
  if (!Sanitise(value, unit)) return unit;
  while (value > kRaiseAbove) {
    value /= 1000;
    unit += 1;
  }
  return unit;
}

double Helper::FixNumber(double& value, int& unit) {
  Lower(value, unit);
  return value;
}

void Helper::AddValue(double& value, int& unit, double valueAdd, int unitAdd) { AddValue(value, unit, valueAdd, unitAdd, 1.0); }

void Helper::AddValue(double& value, int& unit, double valueAdd, int unitAdd, double times) {
  Sanitise(value, unit);
  const double addend = valueAdd * times;
  if (!std::isfinite(addend)) return;
  if (unitAdd < unit) {
    value = value + PowThousandth(unit - unitAdd) * addend;
  } else {
    value = addend + value * PowThousandth(unitAdd - unit);
    unit = unitAdd;
  }
  FixUnit(value, unit);
}

void Helper::AddPercents(double& value, int& unit, double percents, int percent_unit) {
  AddValue(value, unit, value * percents / 100, percent_unit);
}

void Helper::MinusValue(double value, int unit, double valueMinus, int unitMinus, double& valueOut, int& unitOut) {
  if (!std::isfinite(value) || !std::isfinite(valueMinus) || unit < unitMinus) {
    valueOut = 0;
    unitOut = 0;
    return;
  }
  const int d = unit - unitMinus;
  double r = d <= 5 ? value - PowThousandth(d) * valueMinus : value;
  if (r < 0) {
    valueOut = 0;
    unitOut = 0;
    return;
  }
  int u = unit;
  Lower(r, u);
  valueOut = r;
  unitOut = u;
}

void Helper::GetRealExchangeCoins(double& coins, int& unit, double exchange, int unitExchange, double _CoinExchange,
                                  int coinExchangeUnit) {
  coins = exchange * _CoinExchange;
  unit = unitExchange + coinExchangeUnit;
  FixUnit(coins, unit);
}

void Helper::GetTimesValue(double coins, int unit, double valueIn, int unitIn, double& valueOut, int& unitOut) {
  // A zero divisor would make an infinite amount; nothing divided by nothing is nothing.
  if (valueIn == 0 || !std::isfinite(valueIn)) {
    valueOut = 0;
    unitOut = 0;
    return;
  }
  valueOut = coins / valueIn;
  unitOut = unit - unitIn;
  Lower(valueOut, unitOut);
}

void Helper::GetCashWithTime(double& coins, int& unit, double coins_earn, int unit_earn, double time) {
  coins = coins_earn * time;
  unit = unit_earn;
  FixUnit(coins, unit);
}

bool Helper::IsEqualOrSmaller(double valueBigger, int unitBigger, double valueSmaller, int unitSmaller) {
  if (unitSmaller != unitBigger) return unitSmaller < unitBigger;
  return valueSmaller <= valueBigger;
}

bool Helper::IsSmaller(double valueBigger, int unitBigger, double valueSmaller, int unitSmaller) {
  if (unitBigger != unitSmaller) return unitBigger < unitSmaller;
  return valueBigger < valueSmaller;
}

namespace {
// The digits go into a local array first, then into the buffer in one piece.
template <class Write>
void AppendWith(StringFast& out, Write write) {
  char text[MoneyDigits::kMaxChars + MoneyDigits::kSlack];
  out.Append(std::string_view(text, static_cast<std::size_t>(write(text) - text)));
}
}  // namespace

void Helper::AppendInt(StringFast& out, long long value) {
  AppendWith(out, [&](char* p) { return MoneyDigits::WriteInt(p, value); });
}

void Helper::AppendRounded(StringFast& out, double value) {
  AppendWith(out, [&](char* p) { return MoneyDigits::WriteRounded(p, value); });
}

void Helper::AppendDecimals(StringFast& out, double value, int decimal_number) {
  AppendWith(out, [&](char* p) { return MoneyDigits::WriteDecimals(p, value, decimal_number); });
}

StringFast& Helper::Buffer() {
  static StringFast buffer(32);
  return buffer;
}
