#pragma once
// Text helpers of the interface: direct key lookup in the current language, and filling the
// numbered placeholders {0}, {1} ... of a localised text.
#include <initializer_list>
#include <string>
#include <string_view>

struct StringExtensions {
  // The current language's text for `key`; the key itself when the language has no such text or
  // no language is loaded, so a missing text shows up instead of leaving a blank.
  static std::string Localize(std::string_view key);

  // `pattern` with each {i} replaced by args[i]. A placeholder without an argument, and any
  // other brace, is copied as written.
  static std::string Format(std::string_view pattern, std::initializer_list<std::string_view> args);
  static std::string Format(std::string_view pattern, long long arg);
  // The same into a reused buffer (cleared first), for texts refreshed often.
  static void FormatInto(std::string& out, std::string_view pattern, std::initializer_list<std::string_view> args);

  // What a text asks to be filled in: bit i set for each {i} (i < 16). `problem` is empty for a
  // well-formed text, else says what is wrong (a brace that opens or closes no placeholder).
  struct Placeholders {
    unsigned mask = 0;
    std::string problem;
  };
  static Placeholders ScanPlaceholders(std::string_view text);
  static constexpr int kMaxPlaceholders = 16;
};
