#include "game/core/Money.h"

#include <cmath>

// Zero has no unit; a value that is not positive cannot be lowered towards 1000 at a negative
// unit, so it stops at unit 0 instead of running away.
Money& Money::Lower() {
  if (!std::isfinite(value) || value == 0) return *this = {};
  while (value < kLowerBelow && unit != 0) {
    if (value < 0 && unit < 0) return *this = {};
    unit -= 1;
    value *= 1000;
  }
  return *this;
}

Money operator-(Money a, Money b) {
  if (!std::isfinite(a.value) || !std::isfinite(b.value) || a.unit < b.unit) return {};
  const int d = a.unit - b.unit;
  const double r = d <= 5 ? a.value - MoneyDetail::PowThousandth(d) * b.value : a.value;
  if (r < 0) return {};
  return Money{r, a.unit}.Lower();
}

Money operator/(Money a, Money b) {
  // A zero divisor would make an infinite amount; nothing divided by nothing is nothing.
  if (b.value == 0 || !std::isfinite(b.value)) return {};
  return Money{a.value / b.value, a.unit - b.unit}.Lower();
}
