// Language codes and the device language read from the locale environment.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LocaleEnvironment.h"
#include "game/app/language/LanguageEnums.h"

namespace {

using Id = LanguageEnums::LanguageId;

// The loop covers the ids 0 to kCount - 1. A key that two ids shared would fail for one of them,
// and so would an id other than English whose key fell back to "en", since that code reads back as
// English.
TEST(LanguageCodes, IdentifiersAndCodesRoundTripAndUnknownCodesAreEnglish) {
  for (int i = 0; i < LanguageEnums::kCount; ++i) {
    const auto id = static_cast<Id>(i);
    EXPECT_EQ(LanguageEnums::GetLanguageId(LanguageEnums::GetLanguageKey(id)), id);
  }
  EXPECT_EQ(LanguageEnums::GetLanguageKey(Id::Chinese), "zh-CHS");
  EXPECT_EQ(LanguageEnums::GetLanguageKey(Id::Vietnamese), "vi");
  // Six languages take the ids 0 to 5, so 6 and -1 are the nearest values outside the range on
  // either side. The cast lets both through, and the lookup has to answer them with "en".
  EXPECT_EQ(LanguageEnums::GetLanguageKey(static_cast<Id>(6)), "en");
  EXPECT_EQ(LanguageEnums::GetLanguageKey(static_cast<Id>(-1)), "en");
  // Ordinal comparison: case and region variants are other codes.
  for (const char* code : {"zh-chs", "EN", "fr-FR", "de_DE", "", "xx"})
    EXPECT_EQ(LanguageEnums::GetLanguageId(code), Id::English) << code;
}

struct LocaleCase {
  const char* locale;
  const char* code;
};

class LocaleTest : public ::testing::TestWithParam<LocaleCase> {};

// LanguageFromLocale gives a language code for every input, so an unsupported or empty locale is
// checked by its "en" result and not by an error.
TEST_P(LocaleTest, MapsToTheGamesLanguage) {
  EXPECT_EQ(LanguageEnums::LanguageFromLocale(GetParam().locale), GetParam().code) << GetParam().locale;
}

// Only the part before the region decides: "de_AT@euro" gives "de", and both "zh_TW.Big5" and
// "zh-Hant-HK" give "zh-CHS". Either "_" or "-" may end that part, and its case is ignored
// ("DE_de"), unlike in GetLanguageId. It has to match as a whole: "dee_DE" begins with "de" and
// "z" begins "zh", yet both are English.
INSTANTIATE_TEST_SUITE_P(Table, LocaleTest,
                         ::testing::Values(LocaleCase{"en_US.UTF-8", "en"}, LocaleCase{"en_GB", "en"},
                                           LocaleCase{"fr_FR.UTF-8", "fr"}, LocaleCase{"fr_CA", "fr"},
                                           LocaleCase{"de_DE.UTF-8", "de"}, LocaleCase{"de_AT@euro", "de"},
                                           LocaleCase{"ru_RU.KOI8-R", "ru"}, LocaleCase{"vi_VN", "vi"},
                                           LocaleCase{"vi", "vi"}, LocaleCase{"zh_CN.UTF-8", "zh-CHS"},
                                           LocaleCase{"zh_TW.Big5", "zh-CHS"}, LocaleCase{"zh-Hant-HK", "zh-CHS"},
                                           LocaleCase{"DE_de", "de"}, LocaleCase{"ja_JP.UTF-8", "en"},
                                           LocaleCase{"pt_BR", "en"}, LocaleCase{"C", "en"}, LocaleCase{"C.UTF-8", "en"},
                                           LocaleCase{"POSIX", "en"}, LocaleCase{"", "en"}, LocaleCase{"dee_DE", "en"},
                                           LocaleCase{"z", "en"}));

struct ListCase {
  std::vector<std::string> locales;
  const char* code;
};

class PreferredListTest : public ::testing::TestWithParam<ListCase> {};

TEST_P(PreferredListTest, TheFirstLanguageTheGameOffersWins) {
  EXPECT_EQ(LanguageEnums::LanguageFromLocales(GetParam().locales), GetParam().code);
}

// An entry the game does not offer is passed over, so "ja_JP" leaves the choice to "fr_FR".
// "en_GB" before "fr" stops the search because English is offered. "C" does not stop it: alone it
// maps to "en", but here "de" after it wins, so a list search cannot take every "en" answer as a
// match.
INSTANTIATE_TEST_SUITE_P(Table, PreferredListTest,
                         ::testing::Values(ListCase{{"ja_JP", "fr_FR"}, "fr"}, ListCase{{"ja"}, "en"}, ListCase{{}, "en"},
                                           ListCase{{"pt_BR", "zh_TW"}, "zh-CHS"}, ListCase{{"en_GB", "fr"}, "en"},
                                           ListCase{{"C", "de"}, "de"}, ListCase{{"zh-Hant-TW", "en-US"}, "zh-CHS"}));

struct EnvironmentCase {
  const char* lc_all;
  const char* lc_messages;
  const char* lang;
  const char* language;
  const char* device;
};

class DeviceLanguageTest : public ::testing::TestWithParam<EnvironmentCase> {};

TEST_P(DeviceLanguageTest, ReadAsMessageCataloguesReadTheEnvironment) {
  const EnvironmentCase& c = GetParam();
  // The object is a named local so that it lives until both calls below have read the environment.
  testsupport::LocaleEnvironment env(c.lc_all, c.lc_messages, c.lang, c.language);
  EXPECT_EQ(LanguageEnums::GetLanguageDevice(), c.device);
  EXPECT_EQ(LanguageEnums::GetLanguageSupportDefault(), c.device) << "a game starts in the device language";
}

// The first variable that is set and not empty gives the locale, in the order LC_ALL, LC_MESSAGES,
// LANG. LANGUAGE is then searched before that locale: "ja:ru" under a German LANG skips "ja" and
// yields "ru", while "ja::pt" offers nothing usable, its empty entry included, and falls back to
// "de".
INSTANTIATE_TEST_SUITE_P(
    Table, DeviceLanguageTest,
    ::testing::Values(EnvironmentCase{nullptr, nullptr, "de_DE.UTF-8", nullptr, "de"},
                      EnvironmentCase{nullptr, nullptr, "vi_VN.UTF-8", nullptr, "vi"},
                      EnvironmentCase{nullptr, "ru_RU.UTF-8", "de_DE.UTF-8", nullptr, "ru"},
                      EnvironmentCase{"fr_FR.UTF-8", "ru_RU.UTF-8", "de_DE.UTF-8", nullptr, "fr"},
                      EnvironmentCase{"", "", "zh_CN.UTF-8", nullptr, "zh-CHS"},  // empty means unset
                      EnvironmentCase{"C", nullptr, "vi_VN", nullptr, "en"},      // "C" set wins and is English
                      EnvironmentCase{nullptr, "vi_VN", nullptr, nullptr, "vi"},
                      EnvironmentCase{nullptr, nullptr, "ja_JP.UTF-8", nullptr, "en"},
                      EnvironmentCase{nullptr, nullptr, nullptr, nullptr, "en"},
                      // LANGUAGE lists the reader's languages in order, before the locale...
                      EnvironmentCase{nullptr, nullptr, "en_US.UTF-8", "fr:de", "fr"},
                      EnvironmentCase{nullptr, nullptr, "de_DE.UTF-8", "ja:ru", "ru"},
                      EnvironmentCase{nullptr, nullptr, "de_DE.UTF-8", "ja::pt", "de"},
                      // ...except under an untranslated locale, or none.
                      EnvironmentCase{"C.UTF-8", nullptr, "de_DE.UTF-8", "fr", "en"},
                      EnvironmentCase{nullptr, nullptr, "POSIX", "fr", "en"},
                      EnvironmentCase{nullptr, nullptr, nullptr, "fr", "en"}));

}  // namespace
