/*
 * Calculates payouts, waits and exchange amounts from what the caller passes in; only
 * ReplaceFutureStamp changes its argument. A Money is its value times a thousand to the power of
 * its unit. Balances are therefore normalised before comparison, and fractions are judged on the
 * multiplied-out amount.
 */
#include "game/rewards/BonusRules.h"

#include <algorithm>
#include <cmath>

#include "game/core/BoostClock.h"

namespace BonusRules {

Money RateAtLeastOne(Money perSecond) {
  // {0.4, 0} and NaN both become {1, 0}; a finite value with a unit above zero passes unchanged.
  if (!std::isfinite(perSecond.value) || (perSecond.unit <= 0 && perSecond.value < 1)) return {1, 0};
  return perSecond;
}

Money CashFor(Money perSecond, double seconds) { return RateAtLeastOne(perSecond) * std::max(0.0, seconds); }

int WaitLeft(std::string_view stamp, int length, Helper::UtcTime now) {
  // Subtracted as long long so that a very old stamp cannot overflow before the clamp: of 30 s, 18
  // are left after 12, and 0 after a year.
  const long long left = static_cast<long long>(std::max(length, 0)) - BoostClock::ElapsedSeconds(stamp, now);
  return static_cast<int>(std::clamp<long long>(left, 0, std::max(length, 0)));
}

bool ReplaceFutureStamp(std::string& stamp, Helper::UtcTime now) {
  if (Helper::ParseUtcTime(stamp) <= now) return false;
  stamp = Helper::FormatTimeStamp(now);
  return true;
}

}  // namespace BonusRules

namespace CocaExchange {

namespace {

constexpr double kExact = 9007199254740992.0;  // 2^53: above it every double is whole
constexpr double kSlack = 1e-6;               // rounding left by the unit arithmetic

// The amount in plain Coca, or a negative number when it is too large to hold a fraction.
double Plain(Money m) {
  const double scaled = m.value * std::pow(1000.0, std::max(m.unit, 0));
  return scaled >= kExact ? -1 : scaled;
}

}  // namespace

Money PriceOf(Money coca) { return Money{coca.value, coca.unit} * Money{kCoinExchange, 0}; }

Money MinAmount(Money coins) { return coins.Normalised() >= Money{kCoinExchange, 0} ? Money{1, 0} : Money{0, 0}; }

Money MaxAmount(Money coins) {
  Money m = coins.Normalised() / Money{kCoinExchange, 0};
  const double plain = Plain(m);
  if (plain < 0) return m.Normalise();
  // The slack saves a 3 that arrived as 2.9999999; 25,000 coins give 2.5 and so 2 Coca.
  return Money{std::floor(plain + kSlack), 0}.Raise();
}

Money Plus(Money coca) { return coca + Money{1, 0}; }
Money Minus(Money coca) { return coca - Money{1, 0}; }

bool IsWhole(Money coca) {
  const double plain = Plain(coca);
  return plain < 0 || std::fabs(plain - std::round(plain)) <= kSlack;
}

Refusal Check(Money coca, Money coins) {
  // Tested first, so NaN and amounts of zero or less never reach the price comparison.
  if (!std::isfinite(coca.value) || coca.value <= 0) return Refusal::Nothing;
  if (!IsWhole(coca)) return Refusal::Fraction;
  if (coins.Normalised() < PriceOf(coca).Normalised()) return Refusal::NotEnough;
  return Refusal::None;
}

}  // namespace CocaExchange
