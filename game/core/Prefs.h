#pragma once
// The game's handle on the preference store: the store is opened once at start-up and lent here;
// without one (a test that does not need saving), reads give their defaults and writes do nothing.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/prefs/PreferenceStore.h"

namespace Prefs {

void Use(engine::PreferenceStore* store);
engine::PreferenceStore* Store();

std::int32_t GetInt(std::string_view key, std::int32_t fallback);
std::string GetString(std::string_view key, std::string_view fallback);
bool HasKey(std::string_view key);
void SetInt(std::string_view key, std::int32_t value);
void SetString(std::string_view key, std::string_view value);

// The writes of one change over several keys, committed together on the store in use.
class Batch : public engine::PrefsBatch {
 public:
  Batch() : PrefsBatch(Store()) {}
};

// "Prefix-{0}" and "Prefix-{0}-{1}" keys, built in a reused buffer.
std::string_view Key(std::string_view prefix, int a);
std::string_view Key(std::string_view prefix, int a, int b);

}  // namespace Prefs
