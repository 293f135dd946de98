#include "game/core/Helper.h"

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

}  // namespace

double Helper::FixNumber(double& value, int& unit) {
  Lower(value, unit);
  return value;
}

void Helper::Normalise(double& value, int& unit) {
  Lower(value, unit);
  FixUnit(value, unit);
}

void Helper::MinusValue(double value, int unit, double valueMinus, int unitMinus, double& valueOut, int& unitOut) {
  if (!std::isfinite(value) || !std::isfinite(valueMinus) || unit < unitMinus) {
    valueOut = 0;
    unitOut = 0;
    return;
  }
  const int d = unit - unitMinus;
  double r = d <= 5 ? value - HelperDetail::PowThousandth(d) * valueMinus : value;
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
