/*
 * Loads one text table per language at construction and then serves lookups from the current one.
 * The constructor checks in both directions: each rule needs a valid text, and each text needs a
 * rule. No language is current until ChangeLanguage succeeds; until then Find gives null and
 * CurrentLanguage an empty text. ChangeLanguage sets the index first and then calls the listeners
 * before it returns, so they already read the new texts.
 */
#include "game/app/language/LocalizationPackage.h"


#include "game/app/language/StringExtensions.h"
#include "game/content/ContentFile.h"

namespace {

// Bit i of the mask stands for {i}, so mask 3 gives "{0}, {1}".
std::string PlaceholderList(unsigned mask) {
  std::string s;
  for (int i = 0; i < StringExtensions::kMaxPlaceholders; ++i)
    if (mask & (1u << i)) s += (s.empty() ? "" : ", ") + ("{" + std::to_string(i) + "}");
  return s;
}

bool IsBlank(std::string_view s) { return s.find_first_not_of(" \t\r\n") == std::string_view::npos; }

}  // namespace

LocalizationPackage::LocalizationPackage(const std::filesystem::path& folder, const std::vector<std::string>& codes,
                                         const std::vector<TextRule>& rules) {
  for (const std::string& code : codes) {
    const ContentFile file(folder / (code + ".json"));
    const ContentRow root = file.root();
    if (root.String("code") != code) root.Fail("code", "must be \"" + code + "\", the file's own language");
    SupportedLanguage language{code, root.String("name")};
    const ContentRow texts = root.Object("texts");

    Table table;
    for (const TextRule& rule : rules) {
      const std::string text = texts.String(rule.key);
      if (IsBlank(text)) texts.Fail(rule.key, "must not be blank");
      const StringExtensions::Placeholders found = StringExtensions::ScanPlaceholders(text);
      if (!found.problem.empty()) texts.Fail(rule.key, found.problem);
      // The low bits are the required placeholders: a rule with 1 gives (1 << 1) - 1 = 1. A text
      // with only {1} has mask 2, so lost is 1 and {0} is reported; a text with {0} and {1} has
      // mask 3, so extra is 2 and {1} is reported.
      const unsigned wanted = (1u << rule.placeholders) - 1u;
      if (const unsigned lost = wanted & ~found.mask) texts.Fail(rule.key, "lost the placeholder " + PlaceholderList(lost));
      if (const unsigned extra = found.mask & ~wanted)
        texts.Fail(rule.key, "has the placeholder " + PlaceholderList(extra) + ", which the game never fills");
      table.emplace(rule.key, text);
    }
    // A key no rule asks for is a typo or a leftover; either way no one would ever see it.
    for (const auto& item : texts.json().items())
      if (table.find(item.key()) == table.end()) texts.Fail(item.key(), "is not a text of the game");

    // Both vectors grow together, so one index selects a language and its table; current_ relies
    // on this.
    languages_.push_back(std::move(language));
    tables_.push_back(std::move(table));
  }
}

int LocalizationPackage::IndexOf(std::string_view code) const {
  for (std::size_t i = 0; i < languages_.size(); ++i)
    if (languages_[i].code == code) return static_cast<int>(i);
  return -1;
}

bool LocalizationPackage::ChangeLanguage(std::string_view code) {
  const int index = IndexOf(code);
  if (index < 0) return false;
  current_ = index;
  // A listener may add or remove listeners: call the ones that stood when the change was made.
  const auto listeners = listeners_;
  // Because this walks the copy, a listener removed by an earlier one is still called in this
  // round, and one added now waits for the next change.
  for (const auto& [id, listener] : listeners) listener();
  return true;
}

const std::string& LocalizationPackage::CurrentLanguage() const {
  static const std::string none;
  return current_ >= 0 ? languages_[static_cast<std::size_t>(current_)].code : none;
}

const std::string* LocalizationPackage::Find(std::string_view key) const {
  if (current_ < 0) return nullptr;
  const Table& table = tables_[static_cast<std::size_t>(current_)];
  const auto it = table.find(key);
  return it == table.end() ? nullptr : &it->second;
}

int LocalizationPackage::AddLanguageChanged(Listener listener) {
  // Ids count up from 1, so a caller can keep 0 to mean that it has no listener.
  listeners_.emplace_back(next_listener_, std::move(listener));
  return next_listener_++;
}

void LocalizationPackage::RemoveLanguageChanged(int id) {
  std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}
