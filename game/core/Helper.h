#pragma once
// Big-number money: a double mantissa with a unit index in steps of a thousand, worth
// mantissa * 1000^unit, kept normalised by these operations. The money ones take the pair in
// place and forward to Money (core/Money.h), which holds the rules.
#include <chrono>
#include <string>
#include <string_view>

#include "game/core/Money.h"
#include "game/core/StringFast.h"

class Helper {
 public:
  static constexpr double kRaiseAbove = Money::kRaiseAbove;  // a raised mantissa is at most this
  static constexpr double kLowerBelow = Money::kLowerBelow;  // a lowered mantissa is at least this (unit != 0)

  // Raise: divide by 1000 while above 1 000 000. Returns the new unit.
  static int FixUnit(double& value, int& unit);
  // Lower: multiply by 1000 while below 1000 and the unit is not 0. Returns the new value.
  static double FixNumber(double& value, int& unit);
  // Lower, then raise (Money::Normalise).
  static void Normalise(double& value, int& unit);

  static void AddValue(double& value, int& unit, double valueAdd, int unitAdd);
  static void AddValue(double& value, int& unit, double valueAdd, int unitAdd, double times);
  static void AddPercents(double& value, int& unit, double percents, int percent_unit);
  // Subtraction with a floor at zero, then lowered.
  static void MinusValue(double value, int unit, double valueMinus, int unitMinus, double& valueOut, int& unitOut);
  // coins = exchange * _CoinExchange at the sum of the units, raised.
  static void GetRealExchangeCoins(double& coins, int& unit, double exchange, int unitExchange, double _CoinExchange,
                                   int coinExchangeUnit);
  // Quotient coins / valueIn at unit - unitIn, lowered.
  static void GetTimesValue(double coins, int unit, double valueIn, int unitIn, double& valueOut, int& unitOut);
  // A rate times seconds, raised.
  static void GetCashWithTime(double& coins, int& unit, double coins_earn, int unit_earn, double time);

  // (valueSmaller, unitSmaller) <= (valueBigger, unitBigger): the balance covers the price.
  static bool IsEqualOrSmaller(double valueBigger, int unitBigger, double valueSmaller, int unitSmaller);
  // (valueBigger, unitBigger) < (valueSmaller, unitSmaller): the balance falls short of the price.
  static bool IsSmaller(double valueBigger, int unitBigger, double valueSmaller, int unitSmaller);

  // Digits of a mantissa into a reused buffer (ties to even; see the text rules).
  static void AppendRounded(StringFast& out, double value);
  static void AppendDecimals(StringFast& out, double value, int decimal_number);
  static void AppendInt(StringFast& out, long long value);

  static StringFast& Buffer();  // the helper's own buffer, capacity 32

  // Clock and stored moments. Stamps are "MM/dd/yyyy HH:mm:ss" (UTC) and day stamps "MM/dd/yyyy",
  // written and read the same way whatever the device's language or regional format.
  using UtcTime = std::chrono::system_clock::time_point;
  static UtcTime GetUtcTime();
  static std::string GetUtcTimeString();
  static std::string GetUtcTimeStringNonHours();
  static std::string GetDefaultUTCTimeString() { return "01/01/2000"; }
  static std::string FormatTimeStamp(UtcTime t);
  static std::string FormatDayStamp(UtcTime t);
  // Either form; false (and `out` untouched) when the text is not a valid stamp.
  static bool TryParseUtcTime(std::string_view text, UtcTime& out);
  // A text that does not parse reads as the default stamp: long ago.
  static UtcTime ParseUtcTime(std::string_view text);
  static UtcTime DefaultUtcTime();
  // Seconds from a stored stamp until now.
  static double SecondsSince(std::string_view stamp);

  // "MM:SS" from whole seconds (minutes not capped) and "HH:MM:SS" from seconds.
  static std::string ConvertToTime(int time);
  static std::string ConvertToTime(double time);
};

#include "game/core/HelperArithmetic.h"
