// The shipped language tables: every language holds every text key with exactly the placeholders
// the game fills in, and the package accepts all of them.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "game/app/language/ApplicationLanguage.h"
#include "game/app/language/StringExtensions.h"

namespace {

const std::filesystem::path kLang = std::filesystem::path(TIDEPOOL_ASSET_DIR) / "lang";

nlohmann::json Read(const std::filesystem::path& file) {
  std::ifstream in(file);
  return nlohmann::json::parse(in);
}

TEST(LanguageTables, EveryLanguageHoldsEveryKeyWithItsPlaceholders) {
  const LanguageIndex index = ReadLanguageIndex(kLang / "languages.json");
  const std::vector<TextRule> rules = ApplicationLanguage::TextRules(index.counts);
  // The number of single texts is written out here, so adding or removing one fails until this
  // test is changed with it. The five list lengths come from the index and may change without
  // touching the code.
  ASSERT_EQ(kTextFieldCount, 186);
  ASSERT_EQ(rules.size(), 186u + 32u + index.counts.size_text_talk_slogan + index.counts.size_text_talk_random +
                              index.counts.size_text_talk_touch + index.counts.size_title_notification +
                              index.counts.size_description_notification);

  for (const std::string& code : index.codes) {
    SCOPED_TRACE(code);
    const nlohmann::json texts = Read(kLang / (code + ".json")).at("texts");
    // Equal sizes, together with the check below that each rule's key is present, leave no room
    // for an extra key.
    EXPECT_EQ(texts.size(), rules.size()) << "no key beyond the game's own";
    for (const TextRule& rule : rules) {
      // These two checks must stop the test: indexing a const JSON object with a key it lacks is
      // undefined, and get would throw on a value that is not a string.
      ASSERT_TRUE(texts.contains(rule.key)) << rule.key;
      ASSERT_TRUE(texts[rule.key].is_string()) << rule.key;
      const std::string text = texts[rule.key].get<std::string>();
      EXPECT_FALSE(text.empty()) << rule.key;
      const auto found = StringExtensions::ScanPlaceholders(text);
      EXPECT_EQ(found.problem, "") << rule.key << ": " << text;
      // Bit n of the mask stands for {n}. A rule with two placeholders wants (1 << 2) - 1 = 3, so
      // a text with only {1} has mask 2 and fails; a rule with none wants 0.
      EXPECT_EQ(found.mask, (1u << rule.placeholders) - 1u) << rule.key << ": " << text;
    }
  }
}

TEST(LanguageTables, AllSixLanguagesShipWithAFlagAndLoad) {
  // The callback makes the index reader look up each icon as an SVG among the assets, so a
  // language whose flag has no picture stops the test here.
  const LanguageIndex index = ReadLanguageIndex(kLang / "languages.json", [](const std::string& icon) {
    return std::filesystem::exists(std::filesystem::path(TIDEPOOL_ASSET_DIR) / "svg" / (icon + ".svg"));
  });
  std::set<std::string> codes(index.codes.begin(), index.codes.end());
  // Sets are compared because the order of the index need not follow the enum; only the first
  // place is fixed, as checked next.
  EXPECT_EQ(codes, std::set<std::string>(LanguageEnums::LanguageKey.begin(), LanguageEnums::LanguageKey.end()));
  EXPECT_EQ(index.codes.front(), "en");

  const LocalizationPackage package(kLang, index.codes, ApplicationLanguage::TextRules(index.counts));
  ASSERT_EQ(package.GetSizeLanguage(), LanguageEnums::kCount);
  std::set<std::string> names;
  // Two languages with the same name would merge in the set and leave it short of the six
  // expected.
  for (const SupportedLanguage& l : package.GetSupportLanguage()) names.insert(l.name);
  EXPECT_EQ(names, (std::set<std::string>{"English", "Français", "Deutsch", "Русский", "Tiếng Việt", "简体中文"}));
}

TEST(LanguageTables, CatNamesAndTalkLinesDifferWithinALanguage) {
  const LanguageIndex index = ReadLanguageIndex(kLang / "languages.json");
  for (const std::string& code : index.codes) {
    SCOPED_TRACE(code);
    const nlohmann::json texts = Read(kLang / (code + ".json")).at("texts");
    // Each list goes with its own count: the cat names follow the enum, the talk lines follow the
    // index.
    for (const auto& [list, count] : std::vector<std::pair<std::string, int>>{
             {"Text_label_cat_name", CatsEnums::GetSize()},
             {"Text_talk_random", index.counts.size_text_talk_random},
             {"Text_talk_touch", index.counts.size_text_talk_touch},
             {"Text_talk_slogan", index.counts.size_text_talk_slogan}}) {
      // The set starts afresh for each list, so one line may appear in two lists but not twice in
      // the same one.
      std::set<std::string> seen;
      for (int i = 0; i < count; ++i) {
        const std::string text = texts.at(ApplicationLanguage::ListKey(list, i)).get<std::string>();
        EXPECT_TRUE(seen.insert(text).second) << list << " repeats \"" << text << "\"";
      }
    }
  }
}

}  // namespace
