/*
 * Lets callers keep mantissa and unit in separate variables while Money does the arithmetic. The
 * in-place operations go through OnPair, the others build a Money result and store its two parts
 * in the output references. The comparisons only put their arguments in the order Money's
 * operators expect.
 */
#pragma once
// The money operations of Helper: the pair in place, through Money. Included by Helper.h.
#include "game/core/Helper.h"
#include "game/core/Money.h"

namespace HelperDetail {
// Runs `op` on the pair as a Money and writes the result back.
template <class Op>
inline void OnPair(double& value, int& unit, Op op) {
  Money m{value, unit};
  op(m);
  value = m.value;
  unit = m.unit;
}
}  // namespace HelperDetail

// For example, 2 500 000 at unit 0 becomes 2500 at unit 1, and 1 is returned.
inline int Helper::FixUnit(double& value, int& unit) {
  HelperDetail::OnPair(value, unit, [](Money& m) { m.Raise(); });
  return unit;
}

inline double Helper::FixNumber(double& value, int& unit) {
  HelperDetail::OnPair(value, unit, [](Money& m) { m.Lower(); });
  return value;
}

inline void Helper::Normalise(double& value, int& unit) {
  HelperDetail::OnPair(value, unit, [](Money& m) { m.Normalise(); });
}

inline void Helper::AddValue(double& value, int& unit, double valueAdd, int unitAdd) {
  HelperDetail::OnPair(value, unit, [&](Money& m) { m.Add({valueAdd, unitAdd}); });
}

inline void Helper::AddValue(double& value, int& unit, double valueAdd, int unitAdd, double times) {
  HelperDetail::OnPair(value, unit, [&](Money& m) { m.Add({valueAdd, unitAdd}, times); });
}

// The share is added at percent_unit, not at the amount's own unit: 10 percent on 200 at unit 1
// gives 220 with percent_unit 1, but 200.02 with percent_unit 0.
inline void Helper::AddPercents(double& value, int& unit, double percents, int percent_unit) {
  HelperDetail::OnPair(value, unit, [&](Money& m) { m.AddPercents(percents, percent_unit); });
}

// The operands arrive by value, so the outputs may be the balance's own variables. 5 minus 4.5,
// both at unit 1, leaves 0.5 and is lowered to 500 at unit 0.
inline void Helper::MinusValue(double value, int unit, double valueMinus, int unitMinus, double& valueOut,
                               int& unitOut) {
  const Money r = Money{value, unit} - Money{valueMinus, unitMinus};
  valueOut = r.value;
  unitOut = r.unit;
}

inline void Helper::GetRealExchangeCoins(double& coins, int& unit, double exchange, int unitExchange, double _CoinExchange,
                                         int coinExchangeUnit) {
  const Money r = Money{exchange, unitExchange} * Money{_CoinExchange, coinExchangeUnit};
  coins = r.value;
  unit = r.unit;
}

// For example, 6 at unit 2 over 4 at unit 1 is 1.5 at unit 1, lowered to 1500 at unit 0.
inline void Helper::GetTimesValue(double coins, int unit, double valueIn, int unitIn, double& valueOut, int& unitOut) {
  const Money r = Money{coins, unit} / Money{valueIn, unitIn};
  valueOut = r.value;
  unitOut = r.unit;
}

inline void Helper::GetCashWithTime(double& coins, int& unit, double coins_earn, int unit_earn, double time) {
  const Money r = Money{coins_earn, unit_earn} * time;
  coins = r.value;
  unit = r.unit;
}

inline bool Helper::IsEqualOrSmaller(double valueBigger, int unitBigger, double valueSmaller, int unitSmaller) {
  return Money{valueSmaller, unitSmaller} <= Money{valueBigger, unitBigger};
}

// Units decide before mantissas, so both pairs have to be normalised first: 2000 at unit 0 ranks
// below 1 at unit 1, although it is worth more.
inline bool Helper::IsSmaller(double valueBigger, int unitBigger, double valueSmaller, int unitSmaller) {
  return Money{valueBigger, unitBigger} < Money{valueSmaller, unitSmaller};
}
