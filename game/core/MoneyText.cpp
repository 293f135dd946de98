#include "game/core/MoneyText.h"

#include <cmath>

#include "game/core/Helper.h"

namespace MoneyText {
namespace {
const std::string& Finish(StringFast& buffer, const Unit& units, int unit) {
  if (unit > 0) buffer.Append(units.GetExtensionWithIndex(unit - 1));
  return buffer.ToString();
}
}  // namespace

const std::string& AppendFromUnit(StringFast& buffer, const Unit& units, int value, int unit) {
  buffer.Clear();
  Helper::AppendInt(buffer, value);
  return Finish(buffer, units, unit);
}

const std::string& AppendFromUnit(StringFast& buffer, const Unit& units, double value, int unit) {
  buffer.Clear();
  Helper::AppendRounded(buffer, value);
  return Finish(buffer, units, unit);
}

const std::string& AppendFromUnit(StringFast& buffer, const Unit& units, double value, int unit, int decimal_number) {
  buffer.Clear();
  Helper::AppendDecimals(buffer, value, decimal_number);
  return Finish(buffer, units, unit);
}

const std::string& AppendFromCashUnit(StringFast& buffer, const Unit& units, double value, int unit) {
  buffer.Clear();
  buffer.Append('$');
  Helper::AppendRounded(buffer, value);
  return Finish(buffer, units, unit);
}

const std::string& AppendFromCashUnit(StringFast& buffer, const Unit& units, double value, int unit, int decimal_number) {
  buffer.Clear();
  buffer.Append('$');
  Helper::AppendDecimals(buffer, value, decimal_number);
  return Finish(buffer, units, unit);
}

const std::string& CachedBalanceText::Get(StringFast& buffer, const Unit& units, double value, int unit) {
  const double integral = std::trunc(value);
  if (valid_ && unit == unit_ && integral == integral_) return text_;
  text_ = cash_ ? AppendFromCashUnit(buffer, units, value, unit) : AppendFromUnit(buffer, units, value, unit);
  integral_ = integral;
  unit_ = unit;
  valid_ = true;
  return text_;
}

}  // namespace MoneyText
