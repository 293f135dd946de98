/*
 * Appends number texts to a StringFast: MoneyDigits writes the digits into a stack array, and the
 * end pointer it returns gives the length to append.
 */
#include "game/core/Helper.h"

#include "game/core/MoneyDigits.h"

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

// One buffer serves all callers, so a text has to be copied out before the next use clears it, as
// both ConvertToTime overloads do.
StringFast& Helper::Buffer() {
  static StringFast buffer(32);
  return buffer;
}
