#pragma once
// The arithmetic of the small rewards, apart from their dialogs: cash worth seconds of profit,
// the waits of the balloon and the free pack under a moving clock, and the coin-to-Coca exchange.
#include <string>
#include <string_view>

#include "game/core/Helper.h"
#include "game/core/Money.h"

namespace BonusRules {

// The profit per second the cash rewards count with: at least one coin a second.
Money RateAtLeastOne(Money perSecond);
// `seconds` of that rate, raised.
Money CashFor(Money perSecond, double seconds);
// What is left of a wait of `length` seconds begun at `stamp`: 0..length, whatever the clock did.
int WaitLeft(std::string_view stamp, int length, Helper::UtcTime now);
// A stamp in the future is replaced by now (else the wait would stand still until that day);
// true when it was.
bool ReplaceFutureStamp(std::string& stamp, Helper::UtcTime now);

}  // namespace BonusRules

namespace CocaExchange {

inline constexpr double kCoinExchange = 10000;  // coins for one Coca

enum class Refusal { None, Nothing, Fraction, NotEnough };

// The coins `coca` costs.
Money PriceOf(Money coca);
// One Coca when the coins buy one, else none.
Money MinAmount(Money coins);
// The whole Coca the coins buy.
Money MaxAmount(Money coins);
Money Plus(Money coca);
Money Minus(Money coca);
// True when the amount holds no part of a Coca.
bool IsWhole(Money coca);
// Why an exchange of `coca` for the player's `coins` cannot be made (None: it can).
Refusal Check(Money coca, Money coins);

}  // namespace CocaExchange
