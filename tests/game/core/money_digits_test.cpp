// Money texts against a plain reference built on the C library's exact decimal conversion
// (%.0f rounds ties to even), over many amounts: the hand-written digit paths (short texts
// packed into a word, eight digits at a time, the decimal point) must agree with it byte for byte.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include "game/core/Helper.h"
#include "game/core/MoneyText.h"

namespace {

std::string Exact(double integral) {
  char s[400];
  std::snprintf(s, sizeof s, "%.0f", integral);
  return s;
}

std::string ReferenceRounded(double v) {
  if (!std::isfinite(v) || v == 0) return "0";
  std::string sign = v < 0 ? "-" : "";
  return sign + Exact(std::nearbyint(std::fabs(v)));
}

std::string ReferenceDecimals(double v, int n) {
  if (!std::isfinite(v) || v == 0) return "0";
  std::string sign = v < 0 ? "-" : "";
  v = std::fabs(v);
  int k = 0;
  while (k < n && v < 1e6) {
    v *= 10;
    ++k;
  }
  std::string digits = Exact(std::nearbyint(v));
  if (k == 0) return sign + digits;
  if (static_cast<int>(digits.size()) <= k) digits.insert(0, static_cast<std::size_t>(k + 1) - digits.size(), '0');
  std::string integer = digits.substr(0, digits.size() - static_cast<std::size_t>(k));
  std::string fraction = digits.substr(digits.size() - static_cast<std::size_t>(k));
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  return sign + integer + (fraction.empty() ? "" : "." + fraction);
}

// Suffixes of every kind the content may hold: one and two letters, none, three, a long one.
Unit Suffixes() {
  Unit u;
  u._UnitProperties = {{0, "K"}, {1, "M"}, {2, "aa"}, {3, ""}, {4, "abc"}, {5, std::string(40, 'x')}};
  return u;
}

std::string Suffix(const Unit& units, int unit) { return unit > 0 ? units.GetExtensionWithIndex(unit - 1) : ""; }

// Amounts near every power of ten and its halves, exact ties, and a log-uniform spread, both signs.
std::vector<double> Amounts() {
  std::vector<double> v = {0.0, -0.0, 0.4, 0.5, 0.6, 1.5, 2.5, 999.5, 1e6, 1e6 - 0.5, 99'999'998.5, 99'999'999.4999,
                           99'999'999.5, 1e8, 1e8 + 0.5, 4503599627370495.5, 4503599627370496.0, 9007199254740993.0,
                           9.1e18, 9.2e18, 0x1p63, 0x1p64, 0x1p64 + 0x1p12, 1e50, 1e100, 1e300,
                           std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min(), 1e-300};
  for (double p = 1; p < 1e19; p *= 10)
    for (double d : {-1.0, -0.5, -0.25, 0.0, 0.5, 1.0}) v.push_back(p + d), v.push_back(std::nextafter(p + d, 0.0));
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> exponent(-9, 18.9), huge(18.9, 308);
  std::uniform_int_distribution<long long> integer(0, 200'000'000);
  for (int i = 0; i < 20'000; ++i) {
    v.push_back(std::pow(10.0, exponent(rng)));
    if (i % 4 == 0) v.push_back(std::pow(10.0, huge(rng)));  // whole mantissas beyond 64 bits
    v.push_back(static_cast<double>(integer(rng)) + 0.5);           // ties of the rounded form
    v.push_back(static_cast<double>(integer(rng) % 100'000) / 1000);  // decimal amounts with exact-looking digits
  }
  const std::size_t n = v.size();
  for (std::size_t i = 0; i < n; ++i) v.push_back(-v[i]);
  return v;
}

TEST(MoneyTextDigits, RoundedTextsMatchTheExactConversion) {
  StringFast buffer;
  const Unit units = Suffixes();
  const std::vector<double> amounts = Amounts();
  int unit = 0;
  for (double v : amounts) {
    unit = (unit + 1) % 9;  // past the table's end too
    const std::string mantissa = ReferenceRounded(v);
    ASSERT_EQ(MoneyText::AppendFromCashUnit(buffer, units, {v, unit}), "$" + mantissa + Suffix(units, unit)) << v;
    ASSERT_EQ(MoneyText::AppendFromUnit(buffer, units, {v, unit}), mantissa + Suffix(units, unit)) << v;
    ASSERT_EQ(buffer.view(), mantissa + Suffix(units, unit)) << v;
  }
}

TEST(MoneyTextDigits, DecimalTextsMatchTheExactConversion) {
  StringFast buffer;
  const Unit units = Suffixes();
  const std::vector<double> amounts = Amounts();
  int step = 0;
  for (double v : amounts) {
    const int n = (step++ % 10) - 1;  // -1 (no decimals) to 8
    ASSERT_EQ(MoneyText::AppendFromUnit(buffer, units, {v, 1}, n), ReferenceDecimals(v, n) + "K") << v << " n " << n;
    ASSERT_EQ(MoneyText::AppendFromCashUnit(buffer, units, {v, 0}, n), "$" + ReferenceDecimals(v, n)) << v << " n " << n;
  }
}

TEST(MoneyTextDigits, ExtremeAmountsStayWithinTheirBuffer) {
  StringFast buffer;
  const Unit units = Suffixes();
  const struct {
    double value;
    int decimals;  // -1: rounded form
    const char* text;
  } cases[] = {
      // Beyond 64-bit integers every digit is the double's own.
      {1e19, -1, "10000000000000000000"},
      {0x1p64, -1, "18446744073709551616"},
      {1.2345678901234567e19, -1, "12345678901234567168"},
      {1e50, -1, "100000000000000007629769841091887003294964970946560"},
      {1e100, 2, "10000000000000000159028911097599180468360808563945281389781327557747838772170381060813469985856815104"},
      {-3e20, -1, "-300000000000000000000"},
      {std::numeric_limits<double>::quiet_NaN(), 2, "0"},
      {-std::numeric_limits<double>::infinity(), -1, "0"},
  };
  for (const auto& c : cases) {
    const std::string& text = c.decimals < 0 ? MoneyText::AppendFromUnit(buffer, units, {c.value, 0})
                                             : MoneyText::AppendFromUnit(buffer, units, {c.value, 0}, c.decimals);
    EXPECT_EQ(text, c.text) << c.value;
  }
  // The longest texts: the largest double in full, and the smallest one with all its decimals.
  const double max = std::numeric_limits<double>::max();
  EXPECT_EQ(MoneyText::AppendFromCashUnit(buffer, units, {-max, 6}).size(), 1 + 1 + 309 + 40u);
  const std::string& tiny = MoneyText::AppendFromUnit(buffer, units, {std::numeric_limits<double>::denorm_min(), 0}, 1000);
  EXPECT_EQ(tiny, ReferenceDecimals(std::numeric_limits<double>::denorm_min(), 1000));
  EXPECT_EQ(tiny.substr(0, 4), "0.00");
}

TEST(MoneyTextDigits, IntegerTextsCoverTheWholeRange) {
  StringFast buffer;
  const Unit units = Suffixes();
  for (long long v : {0LL, 7LL, -7LL, 99'999'999LL, 100'000'000LL, -100'000'000LL, 9'007'199'254'740'993LL,
                      std::numeric_limits<long long>::max(), std::numeric_limits<long long>::min()}) {
    buffer.Clear();
    buffer.Append('#');
    Helper::AppendInt(buffer, v);
    EXPECT_EQ(buffer.view(), "#" + std::to_string(v));
  }
  EXPECT_EQ(MoneyText::AppendFromUnit(buffer, units, -2'147'483'647 - 1, 2), "-2147483648M");
}

TEST(MoneyTextDigits, HelperAppendsAfterWhatTheBufferHolds) {
  StringFast buffer;
  buffer.Append("x=");
  Helper::AppendRounded(buffer, 2.5);
  buffer.Append(' ');
  Helper::AppendDecimals(buffer, 0.05, 2);
  EXPECT_EQ(buffer.ToString(), "x=2 0.05");
}

// The buffer hands a text out without copying it; what callers do with it afterwards must still
// see the text they were given.
TEST(StringFastHandOut, TextsSurviveWhatComesAfter) {
  const Unit units = Suffixes();
  StringFast buffer;
  // Prefixing a handed-out text in the same buffer (the gold text over a lap does this).
  const std::string& money = MoneyText::AppendFromCashUnit(buffer, units, {1234.5, 1});
  buffer.Clear().Append('+');
  buffer.Append(std::string_view(money));
  EXPECT_EQ(buffer.view(), "+$1234K");
  EXPECT_EQ(buffer.ToString(), "+$1234K");

  // Appending continues a text written in place; a long text goes the same way.
  MoneyText::AppendFromUnit(buffer, units, {5.0, 2});
  buffer.Append('!');
  EXPECT_EQ(buffer.ToString(), "5M!");
  MoneyText::AppendFromUnit(buffer, units, {123456.0, 6});
  EXPECT_EQ(buffer.view(), "123456" + std::string(40, 'x'));
  buffer.Append('!');
  EXPECT_EQ(buffer.view(), "123456" + std::string(40, 'x') + "!");

  // A copy owns its text.
  MoneyText::AppendFromCashUnit(buffer, units, {777.0, 0});
  StringFast copy = buffer;
  MoneyText::AppendFromCashUnit(buffer, units, {888.0, 0});
  EXPECT_EQ(copy.view(), "$777");
  EXPECT_EQ(copy.ToString(), "$777");
  EXPECT_EQ(buffer.ToString(), "$888");
  EXPECT_EQ(buffer.m_bufferPos(), 4u);
}

}  // namespace
