#pragma once
// Our localisation package: per language a table from text key to text, read from
// assets/lang/<code>.json, the current language, and a language-changed event. Every table is
// read and checked when the package is made, so a broken language stops the game at start
// rather than when a player picks it.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/app/language/LanguageIndex.h"

// A key every table must hold, with the placeholders {0} .. {placeholders-1} it must carry.
struct TextRule {
  std::string key;
  int placeholders = 0;
};

class LocalizationPackage {
 public:
  using Listener = std::function<void()>;

  // Loads `folder`/<code>.json for each code and checks it against `rules`: the file's "code"
  // is its own, "name" is set, and "texts" holds exactly the keys of the rules, each a non-empty
  // text with exactly its placeholders. Throws ContentError naming the file and the key.
  LocalizationPackage(const std::filesystem::path& folder, const std::vector<std::string>& codes,
                      const std::vector<TextRule>& rules);

  int GetSizeLanguage() const { return static_cast<int>(languages_.size()); }
  const std::vector<SupportedLanguage>& GetSupportLanguage() const { return languages_; }
  bool IsSupported(std::string_view code) const { return IndexOf(code) >= 0; }

  // Makes `code` current and raises the language-changed event, also when it already was.
  // Returns false and changes nothing for a code the package does not hold.
  bool ChangeLanguage(std::string_view code);
  // Empty until a language has been chosen.
  const std::string& CurrentLanguage() const;

  // The current language's text for `key`, or null (also before any language is chosen).
  const std::string* Find(std::string_view key) const;

  // Language-changed listeners, called in the order they were added.
  int AddLanguageChanged(Listener listener);
  void RemoveLanguageChanged(int id);

 private:
  using Table = std::map<std::string, std::string, std::less<>>;
  int IndexOf(std::string_view code) const;

  std::vector<SupportedLanguage> languages_;
  std::vector<Table> tables_;
  int current_ = -1;
  std::vector<std::pair<int, Listener>> listeners_;
  int next_listener_ = 1;
};
