/*
 * Looks up texts by key and fills numbered placeholders such as {0}. Formatting and scanning share
 * the parser PlaceholderAt but treat its failure differently: FormatInto copies the brace as plain
 * text, while ScanPlaceholders stops and reports the problem. Localize falls back to the key
 * itself when there is no instance, package or text.
 */
#include "game/app/language/StringExtensions.h"

#include "game/app/language/ApplicationLanguage.h"

namespace {

// The placeholder starting at text[at] ('{'): its index and length, or -1 when it is none.
int PlaceholderAt(std::string_view text, std::size_t at, std::size_t& length) {
  std::size_t i = at + 1;
  int index = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    index = index * 10 + (text[i] - '0');
    // Stopping at 1000 keeps a long run of digits from overflowing the int.
    if (index >= 1000) return -1;
    ++i;
  }
  // Rejects "{}" without digits, a text that ends too early, and any other character before the
  // closing brace.
  if (i == at + 1 || i >= text.size() || text[i] != '}') return -1;
  length = i - at + 1;
  return index;
}

}  // namespace

std::string StringExtensions::Localize(std::string_view key) {
  const ApplicationLanguage* language = ApplicationLanguage::Instance();
  const LocalizationPackage* package = language ? language->share_instance.get() : nullptr;
  if (package)
    if (const std::string* text = package->Find(key)) return *text;
  return std::string(key);
}

void StringExtensions::FormatInto(std::string& out, std::string_view pattern, std::initializer_list<std::string_view> args) {
  // The output is cleared before the pattern is read, so neither the pattern nor an argument may
  // point into it.
  out.clear();
  std::size_t i = 0;
  while (i < pattern.size()) {
    std::size_t length = 0;
    const int index = pattern[i] == '{' ? PlaceholderAt(pattern, i, length) : -1;
    // A placeholder without an argument stays as written: "{0} of {1}" with the single argument
    // "3" gives "3 of {1}". Inserted text is not scanned again, so braces inside an argument are
    // kept.
    if (index >= 0 && static_cast<std::size_t>(index) < args.size()) {
      out.append(*(args.begin() + index));
      i += length;
    } else {
      out.push_back(pattern[i]);
      ++i;
    }
  }
}

std::string StringExtensions::Format(std::string_view pattern, std::initializer_list<std::string_view> args) {
  std::string out;
  out.reserve(pattern.size() + 16);
  FormatInto(out, pattern, args);
  return out;
}

std::string StringExtensions::Format(std::string_view pattern, long long arg) {
  const std::string text = std::to_string(arg);
  return Format(pattern, {text});
}

StringExtensions::Placeholders StringExtensions::ScanPlaceholders(std::string_view text) {
  Placeholders result;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '}') {
      result.problem = "a '}' at byte " + std::to_string(i + 1) + " closes no placeholder";
      return result;
    }
    if (text[i] != '{') continue;
    std::size_t length = 0;
    const int index = PlaceholderAt(text, i, length);
    if (index < 0) {
      result.problem = "a '{' at byte " + std::to_string(i + 1) + " opens no placeholder (write {0}, {1} ...)";
      return result;
    }
    if (index >= kMaxPlaceholders) {
      result.problem = "the placeholder {" + std::to_string(index) + "} is beyond {" + std::to_string(kMaxPlaceholders - 1) + "}";
      return result;
    }
    result.mask |= 1u << index;
    // The loop adds the last step itself: for "{0}" at index 4 the length is 3, i becomes 6 and
    // then 7. This also skips the closing brace, which would otherwise be reported as a stray one.
    i += length - 1;
  }
  return result;
}
