/*
 * Forwards reads and writes to one borrowed store pointer, held in a function-local static so that
 * it is ready whenever it is first asked for. Use() swaps the pointer without taking ownership,
 * and the Key builders format names for these calls.
 */
#include "game/core/Prefs.h"

#include <charconv>

#include "engine/prefs/PreferenceStore.h"

namespace Prefs {
namespace {
engine::PreferenceStore*& Slot() {
  static engine::PreferenceStore* store = nullptr;
  return store;
}
void AppendInt(std::string& out, int v) {
  // The longest 32-bit int, -2147483648, takes 11 characters, so the conversion always fits.
  char digits[16];
  auto [end, ec] = std::to_chars(digits, digits + sizeof digits, v);
  (void)ec;
  out.append(digits, end);
}
}  // namespace

void Use(engine::PreferenceStore* store) { Slot() = store; }
engine::PreferenceStore* Store() { return Slot(); }

std::int32_t GetInt(std::string_view key, std::int32_t fallback) { return Slot() ? Slot()->GetInt(key, fallback) : fallback; }
std::string GetString(std::string_view key, std::string_view fallback) {
  return Slot() ? Slot()->GetString(key, fallback) : std::string(fallback);
}
bool HasKey(std::string_view key) { return Slot() && Slot()->HasKey(key); }
void SetInt(std::string_view key, std::int32_t value) {
  if (Slot()) Slot()->SetInt(key, value);
}
void SetString(std::string_view key, std::string_view value) {
  if (Slot()) Slot()->SetString(key, value);
}

std::string_view Key(std::string_view prefix, int a) {
  // The returned view points into this buffer: the next call of this overload overwrites it, so
  // copy a key that must outlast that.
  static std::string buffer;
  buffer.assign(prefix);
  buffer.push_back('-');
  AppendInt(buffer, a);
  return buffer;
}

std::string_view Key(std::string_view prefix, int a, int b) {
  static std::string buffer;
  buffer.assign(prefix);
  buffer.push_back('-');
  AppendInt(buffer, a);
  buffer.push_back('-');
  AppendInt(buffer, b);
  return buffer;
}

}  // namespace Prefs
