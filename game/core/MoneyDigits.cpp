#include "game/core/MoneyDigits.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace MoneyDigits {
namespace {

constexpr double kUnsignedLimit = 9.2e18;  // below this an integral double fits a uint64
constexpr double kMillion = 1'000'000;

// Exactly eight digits, leading zeros included.
inline char* WriteEight(char* out, std::uint32_t v) {
  if constexpr (std::endian::native == std::endian::little) {
    const std::uint64_t w = EightDigitsWord(v);
    std::memcpy(out, &w, 8);
  } else {
    for (int i = 7; i >= 0; --i, v /= 10) out[i] = static_cast<char>('0' + v % 10);
  }
  return out + 8;
}

// v < 10^8 without leading zeros. Stores a whole word: may touch up to 8 bytes past the text.
inline char* WriteBelow1e8(char* out, std::uint32_t v) {
  const int len = DigitCount(v);
  if constexpr (std::endian::native == std::endian::little) {
    // Shifting the word drops the leading zeros off its low end.
    const std::uint64_t w = EightDigitsWord(v) >> (8 * (8 - len));
    std::memcpy(out, &w, 8);
  } else {
    for (int i = len - 1; i >= 0; --i, v /= 10) out[i] = static_cast<char>('0' + v % 10);
  }
  return out + len;
}

char* WriteUnsigned(char* out, std::uint64_t n) {
  constexpr std::uint64_t k1e8 = 100'000'000;
  if (n < k1e8) return WriteBelow1e8(out, static_cast<std::uint32_t>(n));
  const std::uint64_t hi = n / k1e8;
  const auto lo = static_cast<std::uint32_t>(n % k1e8);
  if (hi < k1e8) {
    out = WriteBelow1e8(out, static_cast<std::uint32_t>(hi));
  } else {
    out = WriteBelow1e8(out, static_cast<std::uint32_t>(hi / k1e8));
    out = WriteEight(out, static_cast<std::uint32_t>(hi % k1e8));
  }
  return WriteEight(out, lo);
}

// An integral double >= 0, its exact decimal value. Beyond a 64-bit integer the shortest form
// would pad with zeros and a digit loop over doubles drifts in the low digits; the library's
// fixed conversion gives every digit the double holds (at most 309).
char* WriteIntegral(char* out, double integral) {
  if (integral < kUnsignedLimit) return WriteUnsigned(out, static_cast<std::uint64_t>(integral));
  return std::to_chars(out, out + kMaxChars, integral, std::chars_format::fixed, 0).ptr;
}

}  // namespace

char* WriteRounded(char* out, double value) {
  if (!std::isfinite(value) || value == 0) {
    *out = '0';
    return out + 1;
  }
  if (value < 0) {
    *out++ = '-';
    value = -value;
  }
  return WriteIntegral(out, RoundEven(value));
}

char* WriteDecimals(char* out, double value, int decimal_number) {
  if (!std::isfinite(value) || value == 0) {
    *out = '0';
    return out + 1;
  }
  if (value < 0) {
    *out++ = '-';
    value = -value;
  }
  // One multiplication at a time, as the rule says: ten to the k in one step rounds differently.
  int k = 0;
  while (k < decimal_number && value < kMillion) {
    value *= 10;
    ++k;
  }
  const double scaled = RoundEven(value);
  if (k == 0 || scaled >= kUnsignedLimit) return WriteIntegral(out, scaled);  // k is 0 for the latter too

  char t[24];
  const int len = static_cast<int>(WriteUnsigned(t, static_cast<std::uint64_t>(scaled)) - t);
  // The point goes k digits from the right; a short number gets "0." and leading zeros.
  const char* frac;
  int frac_len, lead_zeros;
  if (len > k) {
    std::memcpy(out, t, static_cast<std::size_t>(len - k));
    out += len - k;
    frac = t + (len - k);
    frac_len = k;
    lead_zeros = 0;
  } else {
    *out++ = '0';
    frac = t;
    frac_len = len;
    lead_zeros = k - len;
  }
  // Trailing zeros of the fraction go; when nothing else is left, the leading ones and the point go too.
  while (frac_len > 0 && frac[frac_len - 1] == '0') --frac_len;
  if (frac_len == 0) return out;
  *out++ = '.';
  for (int i = 0; i < lead_zeros; ++i) *out++ = '0';
  std::memcpy(out, frac, static_cast<std::size_t>(frac_len));
  return out + frac_len;
}

char* WriteInt(char* out, long long value) {
  std::uint64_t magnitude = static_cast<std::uint64_t>(value);
  if (value < 0) {
    *out++ = '-';
    magnitude = ~magnitude + 1;  // the smallest value has no positive counterpart as a long long
  }
  return WriteUnsigned(out, magnitude);
}

}  // namespace MoneyDigits
