// Loading the language tables: a broken table or index stops with a content error that names the
// file and the key; a good set switches languages and tells its listeners.
#include <gtest/gtest.h>

#include <functional>

#include "game/app/language/LocalizationPackage.h"
#include "game/content/ContentFile.h"
#include "LanguageFolder.h"

namespace {

using nlohmann::json;
using testsupport::LanguageFolder;

// Loads the folder the way the game's data is read, index first and then the tables with the rules
// built from its counts. It returns the content error's text, or an empty string when all loads.
// Any other exception passes through and fails the test.
std::string LoadError(const LanguageFolder& folder) {
  try {
    const LanguageIndex index = ReadLanguageIndex(folder.path() / "languages.json");
    LocalizationPackage package(folder.path(), index.codes, ApplicationLanguage::TextRules(index.counts));
  } catch (const ContentError& e) {
    return e.what();
  }
  return "";
}

struct BrokenTable {
  const char* name;
  // Edits the French texts in memory, starting from a complete set, so each case has one single
  // defect.
  std::function<void(json& texts)> breakIt;
  const char* key;
  // A part of the expected message, searched for and not compared whole.
  const char* problem;
};

class BrokenTableTest : public ::testing::TestWithParam<BrokenTable> {};

TEST_P(BrokenTableTest, NamesTheFileAndTheKey) {
  LanguageFolder folder;
  GetParam().breakIt(folder.tables["fr"]["texts"]);
  // The edit reaches the loader only through the files, so Write has to come between the two.
  folder.Write();
  const std::string error = LoadError(folder);
  EXPECT_NE(error.find(folder.file("fr").string()), std::string::npos) << error;
  // The colon and space close the key, so an error about "Text_talk_random_30" could not pass for
  // one about "Text_talk_random_3".
  EXPECT_NE(error.find(std::string("texts.") + GetParam().key + ": "), std::string::npos) << error;
  EXPECT_NE(error.find(GetParam().problem), std::string::npos) << error;
}

// Missing keys are found by walking the rules, but "Text_label_by" and the list entry beyond the
// count leave every required key in place, so the loader must also walk the table's own keys.
// "{O}" holds a letter, not a zero, and is reported as a stray brace, not as a lost placeholder.
// In "Get {0}}" the placeholder is complete and the second brace is the error.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenTableTest,
    ::testing::Values(
        BrokenTable{"MissingText", [](json& t) { t.erase("Text_label_buy"); }, "Text_label_buy", "missing"},
        BrokenTable{"MissingListEntry", [](json& t) { t.erase("Text_talk_random_3"); }, "Text_talk_random_3", "missing"},
        BrokenTable{"MissingCatName", [](json& t) { t.erase("Text_label_cat_name_32"); }, "Text_label_cat_name_32",
                    "missing"},
        BrokenTable{"LostPlaceholder", [](json& t) { t["Text_label_get"] = "Get it"; }, "Text_label_get",
                    "lost the placeholder {0}"},
        BrokenTable{"ExtraPlaceholder", [](json& t) { t["Text_description_lv"] = "Lv.{0} of {1}"; },
                    "Text_description_lv", "has the placeholder {1}"},
        BrokenTable{"PlaceholderWhereNoneIsFilled", [](json& t) { t["Text_label_buy"] = "Buy {0}"; }, "Text_label_buy",
                    "has the placeholder {0}"},
        BrokenTable{"MistypedPlaceholder", [](json& t) { t["Text_description_require_level"] = "Level {O}"; },
                    "Text_description_require_level", "opens no placeholder"},
        BrokenTable{"UnclosedPlaceholder", [](json& t) { t["Text_label_get"] = "Get {0"; }, "Text_label_get",
                    "opens no placeholder"},
        BrokenTable{"StrayClosingBrace", [](json& t) { t["Text_label_get"] = "Get {0}}"; }, "Text_label_get",
                    "closes no placeholder"},
        BrokenTable{"EmptyText", [](json& t) { t["Text_label_shop"] = ""; }, "Text_label_shop", "must not be empty"},
        BrokenTable{"BlankText", [](json& t) { t["Text_label_shop"] = "  "; }, "Text_label_shop", "must not be blank"},
        BrokenTable{"NumberInsteadOfText", [](json& t) { t["Text_label_shop"] = 3; }, "Text_label_shop",
                    "expected a text"},
        BrokenTable{"UnknownKey", [](json& t) { t["Text_label_by"] = "Buy"; }, "Text_label_by",
                    "is not a text of the game"},
        BrokenTable{"ListEntryBeyondTheCount", [](json& t) { t["Text_talk_touch_3"] = "Hey"; }, "Text_talk_touch_3",
                    "is not a text of the game"}),
    [](const auto& info) { return std::string(info.param.name); });

// The table's own code must agree with the file it is in: fr.json claiming "de" is refused even
// though its texts are complete.
TEST(LanguageFiles, TableOfAnotherLanguageIsRefused) {
  LanguageFolder folder;
  folder.tables["fr"]["code"] = "de";
  folder.Write();
  EXPECT_NE(LoadError(folder).find("code: must be \"fr\""), std::string::npos) << LoadError(folder);
}

TEST(LanguageFiles, MissingTableNamesItsFile) {
  LanguageFolder folder;
  // The folder has its files on disk as soon as it is built, so this removes one directly, and no
  // Write follows it.
  std::filesystem::remove(folder.file("de"));
  const std::string error = LoadError(folder);
  EXPECT_NE(error.find(folder.file("de").string()), std::string::npos) << error;
}

struct BrokenIndex {
  const char* name;
  // Edits the index alone; the language tables stay good, so the error can only come from
  // languages.json.
  std::function<void(json& index)> breakIt;
  const char* problem;
};

class BrokenIndexTest : public ::testing::TestWithParam<BrokenIndex> {};

TEST_P(BrokenIndexTest, NamesTheField) {
  LanguageFolder folder;
  GetParam().breakIt(folder.index);
  folder.Write();
  const std::string error = LoadError(folder);
  EXPECT_NE(error.find("languages.json: "), std::string::npos) << error;
  EXPECT_NE(error.find(GetParam().problem), std::string::npos) << error;
}

// The index lists en, fr, de at places 0, 1 and 2. Writing "fr" at place 2 therefore repeats place
// 1, and the error names the later entry. Erasing place 0 takes out English, which must be there.
// A count may run from 0 to 200, so -1 is the first value below the range.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenIndexTest,
    ::testing::Values(
        BrokenIndex{"UnknownCode", [](json& i) { i["languages"][1]["code"] = "fr-FR"; },
                    "languages[1].code: 'fr-FR' is not one of zh-CHS, en, fr, de, ru, vi"},
        BrokenIndex{"RepeatedCode", [](json& i) { i["languages"][2]["code"] = "fr"; },
                    "languages[2].code: 'fr' is listed twice"},
        BrokenIndex{"NoEnglish", [](json& i) { i["languages"].erase(0); }, "must include \"en\""},
        BrokenIndex{"NoLanguages", [](json& i) { i["languages"] = json::array(); }, "at least one language"},
        BrokenIndex{"NegativeCount", [](json& i) { i["size_text_talk_touch"] = -1; },
                    "size_text_talk_touch: -1 is outside 0..200"},
        BrokenIndex{"MissingCount", [](json& i) { i.erase("size_title_notification"); },
                    "size_title_notification: missing"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LanguageFiles, FlagWithoutPictureIsRefusedWhenPicturesAreChecked) {
  LanguageFolder folder;
  // The picture check is an argument the caller may leave out, as LoadError does. This one denies
  // only the German flag, so the error must point at place 2.
  const auto exists = [](const std::string& icon) { return icon != "flags/flag-de"; };
  try {
    ReadLanguageIndex(folder.path() / "languages.json", exists);
    // FAIL returns from the test and does not throw a ContentError, so the handler below cannot
    // swallow it.
    FAIL() << "accepted a flag without a picture";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("languages[2].icon: no picture named 'flags/flag-de'"), std::string::npos)
        << e.what();
  }
}

class PackageTest : public ::testing::Test {
 protected:
  PackageTest()
      : index(ReadLanguageIndex(folder.path() / "languages.json")),
        package(folder.path(), index.codes, ApplicationLanguage::TextRules(index.counts)) {}
  // Members are built in the order they are declared: the index is read from the folder, and the
  // package needs both. Reordering these three would use one before it exists.
  LanguageFolder folder;
  LanguageIndex index;
  LocalizationPackage package;
};

TEST_F(PackageTest, ChangingLanguageSwitchesTextsAndTellsEveryListenerEachTime) {
  // Loading the tables selects no language, so even a valid key finds nothing until ChangeLanguage
  // succeeds.
  EXPECT_EQ(package.Find("Text_label_buy"), nullptr) << "no language before the first choice";
  std::vector<std::string> heard;
  package.AddLanguageChanged([&] { heard.push_back("a:" + package.CurrentLanguage()); });
  // Only the second listener's id is kept, since it alone is removed later.
  const int b = package.AddLanguageChanged([&] { heard.push_back("b:" + package.CurrentLanguage()); });

  ASSERT_TRUE(package.ChangeLanguage("fr"));
  ASSERT_NE(package.Find("Text_label_buy"), nullptr);
  EXPECT_EQ(*package.Find("Text_label_buy"), "fr:Text_label_buy");
  EXPECT_EQ(package.Find("Text_not_a_key"), nullptr);
  // Choosing the current language again still returns true and calls the listeners once more.
  ASSERT_TRUE(package.ChangeLanguage("fr"));
  package.RemoveLanguageChanged(b);
  ASSERT_TRUE(package.ChangeLanguage("de"));
  // Listeners run in the order they were added, and CurrentLanguage already holds the new code
  // when they do. Two changes to "fr" give a, b, a, b; after b is removed, "de" reaches only a.
  EXPECT_EQ(heard, (std::vector<std::string>{"a:fr", "b:fr", "a:fr", "b:fr", "a:de"}));
}

TEST_F(PackageTest, CodeItDoesNotHoldChangesNothing) {
  ASSERT_TRUE(package.ChangeLanguage("de"));
  // The listener joins after the first change, so the count starts at zero and shows only calls
  // made by the refused codes.
  int calls = 0;
  package.AddLanguageChanged([&] { ++calls; });
  // "ru" is a language of the game that this folder does not ship. "DE" and "de_DE" show that the
  // package wants the exact code and does no locale matching.
  for (const char* code : {"ru", "", "DE", "de_DE"}) EXPECT_FALSE(package.ChangeLanguage(code)) << code;
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(package.CurrentLanguage(), "de");
}

}  // namespace
