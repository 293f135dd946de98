#pragma once
// An amount of money: a double mantissa with a unit index in steps of a thousand, worth
// value * 1000^unit. The arithmetic keeps the amount in the forms Helper describes: additions and
// products raise (the mantissa at most 1 000 000), subtractions and quotients lower (at least 1000
// unless the unit is 0). Defined inline where it is hot: a lap, a tap and a price check each run a
// few of these, and a call costs as much as their work.
#include <array>
#include <cmath>
#include <cstddef>

struct Money {
  static constexpr double kRaiseAbove = 1'000'000;  // a raised mantissa is at most this
  static constexpr double kLowerBelow = 1000;        // a lowered mantissa is at least this (unit != 0)

  double value = 0;
  int unit = 0;

  // Raise: divide by 1000 while above 1 000 000; a small value at a high unit stays.
  inline Money& Raise();
  // Lower: multiply by 1000 while below 1000 and the unit is not 0.
  Money& Lower();
  // Lower, then raise: the one form in which the unit-first comparison of amounts is right.
  // Additions never lower (3.5 at unit 1 is $3500) and discounts leave 900 at unit 2, both of
  // which that comparison ranks above larger amounts at a lower unit.
  Money& Normalise() { return Lower().Raise(); }
  Money Normalised() const { return Money(*this).Normalise(); }

  // Aligned addition of add * times, then raised. Never lowers, so a negative addend can leave a
  // small mantissa at a high unit.
  inline Money& Add(Money add, double times = 1.0);
  Money& operator+=(Money add) { return Add(add); }
  // Adds `percents` percent of the amount itself, taken in `percentUnit`.
  Money& AddPercents(double percents, int percentUnit) { return Add({value * percents / 100, percentUnit}); }
  // The mantissa times a plain factor, raised.
  Money& operator*=(double factor) {
    value *= factor;
    return Raise();
  }
};

inline Money operator+(Money a, Money b) { return a += b; }
inline Money operator*(Money a, double factor) { return a *= factor; }
// A product of two amounts: the mantissas multiplied at the sum of the units, raised.
inline Money operator*(Money a, Money b) { return Money{a.value * b.value, a.unit + b.unit}.Raise(); }
// Subtraction floored at zero, then lowered: a subtrahend at a higher unit, or one that leaves
// less than nothing, gives (0, 0); one more than five units below is too small to count.
Money operator-(Money a, Money b);
// The quotient at the difference of the units, lowered; a zero divisor gives (0, 0).
Money operator/(Money a, Money b);

// Units first, then mantissas at equal units: exact for amounts in normal form (Normalised).
inline bool operator<(Money a, Money b) { return a.unit != b.unit ? a.unit < b.unit : a.value < b.value; }
inline bool operator<=(Money a, Money b) { return a.unit != b.unit ? a.unit < b.unit : a.value <= b.value; }
inline bool operator>(Money a, Money b) { return b < a; }
inline bool operator>=(Money a, Money b) { return b <= a; }

namespace MoneyDetail {

// 0.001^d, from the power function; the common small differences of units come from a table of
// the same values, filled once, since the power function is the costliest step of an addition.
inline double PowThousandth(int d) {
  static const auto table = [] {
    std::array<double, 64> t{};
    for (int i = 0; i < 64; ++i) t[static_cast<std::size_t>(i)] = std::pow(0.001, i);
    return t;
  }();
  return d >= 0 && d < 64 ? table[static_cast<std::size_t>(d)] : std::pow(0.001, d);
}

}  // namespace MoneyDetail

inline Money& Money::Raise() {
  // Non-finite amounts never reach the game: they read as nothing.
  if (!std::isfinite(value)) {
    value = 0;
    unit = 0;
    return *this;
  }
  while (value > kRaiseAbove) {
    value /= 1000;
    unit += 1;
  }
  return *this;
}

inline Money& Money::Add(Money add, double times) {
  if (!std::isfinite(value)) {
    value = 0;
    unit = 0;
  }
  const double addend = add.value * times;
  if (!std::isfinite(addend)) return *this;
  if (add.unit < unit) {
    value = value + MoneyDetail::PowThousandth(unit - add.unit) * addend;
  } else {
    value = addend + value * MoneyDetail::PowThousandth(add.unit - unit);
    unit = add.unit;
  }
  return Raise();
}
