#pragma once
// Locale variables set for the length of one test.
#include <cstdlib>
#include <optional>
#include <string>

namespace testsupport {

// Sets the four locale variables for one test and puts the old values back (null: unset).
class LocaleEnvironment {
 public:
  LocaleEnvironment(const char* lc_all, const char* lc_messages, const char* lang, const char* language = nullptr) {
    for (int i = 0; i < 4; ++i) {
      const char* old = std::getenv(kNames[i]);
      saved_[i] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    Set(0, lc_all);
    Set(1, lc_messages);
    Set(2, lang);
    Set(3, language);
  }
  ~LocaleEnvironment() {
    for (int i = 0; i < 4; ++i) Set(i, saved_[i] ? saved_[i]->c_str() : nullptr);
  }

 private:
  static void Set(int i, const char* value) {
    if (value)
      setenv(kNames[i], value, 1);
    else
      unsetenv(kNames[i]);
  }
  static constexpr const char* kNames[4] = {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"};
  std::optional<std::string> saved_[4];
};

}  // namespace testsupport
