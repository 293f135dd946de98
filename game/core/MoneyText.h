#pragma once
// Texts of amounts: the mantissa's digits and the unit's suffix, written into a reused buffer.
// Amounts of a thousand and more follow the player's notation (PlayerData::NumberNotation).
// The returned text belongs to the buffer: keep a copy if it must outlive the next call.
#include <string>

#include "game/core/Money.h"
#include "game/core/Notation.h"
#include "game/core/StringFast.h"
#include "game/core/Unit.h"

namespace MoneyText {

const std::string& AppendFromUnit(StringFast& buffer, const Unit& units, int value, int unit);
const std::string& AppendFromUnit(StringFast& buffer, const Unit& units, Money amount);
const std::string& AppendFromUnit(StringFast& buffer, const Unit& units, Money amount, int decimal_number);
const std::string& AppendFromCashUnit(StringFast& buffer, const Unit& units, Money amount);
const std::string& AppendFromCashUnit(StringFast& buffer, const Unit& units, Money amount, int decimal_number);
// A mantissa and unit apart would silently take the int form above.
const std::string& AppendFromUnit(StringFast&, const Unit&, double, int) = delete;

// A balance text rebuilt only when the integer part of the mantissa or the unit changes.
class CachedBalanceText {
 public:
  explicit CachedBalanceText(bool cash) : cash_(cash) {}
  const std::string& Get(StringFast& buffer, const Unit& units, Money amount);

 private:
  bool cash_;
  bool valid_ = false;
  double integral_ = 0;
  int unit_ = 0;
  Notation notation_ = Notation::Suffix;
  std::string text_;
};

}  // namespace MoneyText
