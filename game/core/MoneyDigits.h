#pragma once
// The digits of money texts, written straight into a caller's character array so that a text is
// copied once, into the buffer that hands it out. Rounding is ties to even throughout.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace MoneyDigits {

constexpr double kTwo52 = 4503599627370496.0;  // from 2^52 up every double is an integer

// Nearest integer, ties to even, for v >= 0: the same as nearbyint (in any rounding mode), since
// adding 2^52 leaves no fraction bits and the addition itself does the rounding. Without the
// call this is two additions.
inline double RoundEven(double v) { return v >= kTwo52 ? v : (v + kTwo52) - kTwo52; }

inline constexpr char kPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

inline std::uint64_t PairWord(std::uint32_t x) {
  std::uint16_t p;
  std::memcpy(&p, kPairs + 2 * x, 2);
  return p;
}

// The eight digits of v < 10^8, leading zeros included, as one word whose lowest byte is the
// first digit (the order they sit in memory on a little-endian machine).
inline std::uint64_t EightDigitsWord(std::uint32_t v) {
  const std::uint32_t hi = v / 10000, lo = v % 10000;
  return PairWord(hi / 100) | PairWord(hi % 100) << 16 | PairWord(lo / 100) << 32 | PairWord(lo % 100) << 48;
}

// How many digits v < 10^8 has: the bit length gives the count or one more, a power of ten
// tells which (1233 / 4096 is just above log10(2)).
inline int DigitCount(std::uint32_t v) {
  static constexpr std::uint32_t kPow10[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};
  const int t = (std::bit_width(v | 1) * 1233) >> 12;
  return t + ((v | 1) >= kPow10[t]);  // 0 has one digit too
}

// Room any one mantissa text needs: a sign, the 309 digits of the largest double and a point, or a point and the fraction digits of the smallest
// double scaled towards a million (about 330).
constexpr std::size_t kMaxChars = 408;
// The writers may scribble this far past the end of the text they write (whole-word stores);
// a caller's array holds kMaxChars + kSlack.
constexpr std::size_t kSlack = 8;

// Each writes the text at `out` and returns one past its last character.
char* WriteRounded(char* out, double value);
char* WriteDecimals(char* out, double value, int decimal_number);
char* WriteInt(char* out, long long value);

}  // namespace MoneyDigits
