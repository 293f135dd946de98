#include "game/core/MoneyText.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "game/core/MoneyDigits.h"
#include "game/core/PlayerData.h"

namespace MoneyText {
namespace {

constexpr std::size_t kSuffixRoom = 32;  // longer suffixes (authored content) take the slow road

// "$" if asked, the mantissa from `write`, the unit's suffix: composed on the stack and copied
// once, into the text the buffer hands out.
template <class Write>
const std::string& Compose(StringFast& buffer, const Unit& units, int unit, bool cash, Write write) {
  char text[1 + MoneyDigits::kMaxChars + MoneyDigits::kSlack + kSuffixRoom];
  char* p = text;
  if (cash) *p++ = '$';
  p = write(p);
  if (unit > 0) {
    const std::string& suffix = units.GetExtensionWithIndex(unit - 1);
    if (suffix.size() > kSuffixRoom) {
      buffer.Clear().Append(std::string_view(text, static_cast<std::size_t>(p - text))).Append(suffix);
      return buffer.ToString();
    }
    std::memcpy(p, suffix.data(), suffix.size());
    p += suffix.size();
  }
  const auto n = static_cast<std::size_t>(p - text);
  std::memcpy(buffer.Overwrite(n), text, n);
  return buffer.ToString();
}

// The common text, "$" and a rounded mantissa below 10^8 and a suffix of at most two
// characters, eight characters in all at most, is put together in one word (first character in
// the lowest byte) and stored into the buffer in place with two overlapping stores: no loop over
// characters, no call. Returns null when the text is not of that kind.
const std::string* ComposeShortRounded(StringFast& buffer, const Unit& units, double value, int unit, bool cash) {
  if constexpr (std::endian::native != std::endian::little) return nullptr;
  if (!(value > 0 && value < 99'999'999.5)) return nullptr;  // also NaN; rounds below 10^8
  const auto n = static_cast<std::uint32_t>(MoneyDigits::RoundEven(value));
  const int digits = MoneyDigits::DigitCount(n);
  const std::string* suffix = unit > 0 ? &units.GetExtensionWithIndex(unit - 1) : nullptr;
  const std::size_t k = suffix ? suffix->size() : 0;
  const std::size_t size = static_cast<std::size_t>(digits) + (cash ? 1 : 0) + k;
  if (size < 4 || size > 8 || (suffix && (k == 0 || k > 2))) return nullptr;
  std::uint64_t text = MoneyDigits::EightDigitsWord(n) >> (8 * (8 - digits));
  if (cash) text = text << 8 | '$';
  if (k > 0) {
    const auto first = static_cast<unsigned char>((*suffix)[0]), last = static_cast<unsigned char>((*suffix)[k - 1]);
    text |= (first | static_cast<std::uint64_t>(last) << (8 * (k - 1))) << (8 * (size - k));
  }
  char* out = buffer.Overwrite(size);
  const auto head = static_cast<std::uint32_t>(text), tail = static_cast<std::uint32_t>(text >> (8 * (size - 4)));
  std::memcpy(out, &head, 4);
  std::memcpy(out + size - 4, &tail, 4);
  return &buffer.ToString();
}

// The amount as three significant digits and a power of ten, "$" first if asked: d.ddeN in
// scientific notation; in engineering notation the power is a multiple of three and the point
// moves (d.dd, dd.d, ddd). Null when the amount rounds below a thousand (that text is the same
// in every notation) or is not a number.
const std::string* ComposePowerOfTen(StringFast& buffer, double value, int unit, bool cash, Notation notation) {
  const double v = std::fabs(value);
  if (!(v > 0) || !std::isfinite(v)) return nullptr;
  int d = static_cast<int>(std::floor(std::log10(v)));
  // v × 10^(2 − d) lies near [100, 1000); the scale is split so it stays finite for tiny mantissas.
  const int k = 2 - d;
  double t = k > 300 ? v * 1e300 * std::pow(10.0, k - 300) : v * std::pow(10.0, k);
  if (t < 99.5) {
    t *= 10;
    --d;
  }
  if (t >= 999.5) {
    t /= 10;
    ++d;
  }
  const long long power = d + 3LL * unit;
  if (power < 3) return nullptr;
  const auto digits = static_cast<int>(MoneyDigits::RoundEven(t));  // 100..999
  const int lead = notation == Notation::Engineering ? static_cast<int>(power % 3) : 0;
  char text[48];
  char* p = text;
  if (cash) *p++ = '$';
  if (value < 0) *p++ = '-';
  const char all[3] = {static_cast<char>('0' + digits / 100), static_cast<char>('0' + digits / 10 % 10),
                       static_cast<char>('0' + digits % 10)};
  for (int i = 0; i < 3; ++i) {
    *p++ = all[i];
    if (i == lead && i < 2) *p++ = '.';
  }
  *p++ = 'e';
  p = MoneyDigits::WriteInt(p, power - lead);
  const auto n = static_cast<std::size_t>(p - text);
  std::memcpy(buffer.Overwrite(n), text, n);
  return &buffer.ToString();
}

// Null in the suffix notation: the caller writes the suffix text.
const std::string* ComposeInNotation(StringFast& buffer, double value, int unit, bool cash) {
  const Notation notation = PlayerData::NumberNotation;
  if (notation == Notation::Suffix) [[likely]]
    return nullptr;
  return ComposePowerOfTen(buffer, value, unit, cash, notation);
}

const std::string& ComposeRounded(StringFast& buffer, const Unit& units, double value, int unit, bool cash) {
  if (const std::string* text = ComposeInNotation(buffer, value, unit, cash)) return *text;
  if (const std::string* text = ComposeShortRounded(buffer, units, value, unit, cash)) return *text;
  return Compose(buffer, units, unit, cash, [&](char* p) { return MoneyDigits::WriteRounded(p, value); });
}

}  // namespace

const std::string& AppendFromUnit(StringFast& buffer, const Unit& units, int value, int unit) {
  if (const std::string* text = ComposeInNotation(buffer, value, unit, false)) return *text;
  return Compose(buffer, units, unit, false, [&](char* p) { return MoneyDigits::WriteInt(p, value); });
}

const std::string& AppendFromUnit(StringFast& buffer, const Unit& units, Money amount) {
  return ComposeRounded(buffer, units, amount.value, amount.unit, false);
}

const std::string& AppendFromUnit(StringFast& buffer, const Unit& units, Money amount, int decimal_number) {
  if (const std::string* text = ComposeInNotation(buffer, amount.value, amount.unit, false)) return *text;
  return Compose(buffer, units, amount.unit, false,
                 [&](char* p) { return MoneyDigits::WriteDecimals(p, amount.value, decimal_number); });
}

const std::string& AppendFromCashUnit(StringFast& buffer, const Unit& units, Money amount) {
  return ComposeRounded(buffer, units, amount.value, amount.unit, true);
}

const std::string& AppendFromCashUnit(StringFast& buffer, const Unit& units, Money amount, int decimal_number) {
  if (const std::string* text = ComposeInNotation(buffer, amount.value, amount.unit, true)) return *text;
  return Compose(buffer, units, amount.unit, true,
                 [&](char* p) { return MoneyDigits::WriteDecimals(p, amount.value, decimal_number); });
}

const std::string& CachedBalanceText::Get(StringFast& buffer, const Unit& units, Money amount) {
  // Past the suffix notation the text shows digits after the point: any change rebuilds it.
  const Notation notation = PlayerData::NumberNotation;
  const double integral = notation == Notation::Suffix ? std::trunc(amount.value) : amount.value;
  if (valid_ && amount.unit == unit_ && integral == integral_ && notation == notation_) return text_;
  text_ = cash_ ? AppendFromCashUnit(buffer, units, amount) : AppendFromUnit(buffer, units, amount);
  integral_ = integral;
  unit_ = amount.unit;
  notation_ = notation;
  valid_ = true;
  return text_;
}

}  // namespace MoneyText
