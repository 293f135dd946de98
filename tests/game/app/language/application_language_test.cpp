// The language of the interface: loading the saved choice, changing it (every text refilled, the
// choice saved, RefreshLanguage posted once), the numbered lists and their random picks, and
// direct lookup.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <set>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/app/language/ApplicationLanguage.h"
#include "game/app/language/StringExtensions.h"
#include "game/core/ActionManagerExtension.h"
#include "game/core/Prefs.h"
#include "LanguageFolder.h"
#include "LocaleEnvironment.h"

namespace {

using testsupport::LanguageFolder;

// Every static text field with its key, to check them all after a load.
struct Field {
  const char* key;
  // Points at the static field itself, so the same entry reads the new text after another load.
  const std::string* text;
  // How many markers the made-up text ends with: 2 gives "en:key {0} {1}".
  int placeholders;
};
std::vector<Field> AllFields() {
  std::vector<Field> f;
// The field's name is turned into its key by #name, so the two cannot differ, and a field added to
// TIDEPOOL_TEXT_FIELDS is checked without a change here.
#define TIDEPOOL_FIELD(name, placeholders) f.push_back({#name, &ApplicationLanguage::name, placeholders});
  TIDEPOOL_TEXT_FIELDS(TIDEPOOL_FIELD)
#undef TIDEPOOL_FIELD
  return f;
}

// Gives each test an empty in-memory save, a clean scene with an event bus, and a listener that
// counts RefreshLanguage and notes what was readable at that moment. The language component is
// left to the test, which first sets the saved choice and the folder and then calls Create,
// because loading happens as the component is added. Texts, player record and current manager are
// static and outlive a test, so setup puts back the parts that decide the starting language.
class LanguageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetQuiet(true);
    // A manager left from an earlier test would stay in charge and make the one created here a
    // duplicate that loads nothing.
    engine::SceneManager::Instance().UnloadAll();
    auto opened = engine::PreferenceStore::OpenInMemory();
    ASSERT_TRUE(opened.store);
    // The store moves into the member before its address goes to Prefs, which then points at an
    // object that lives as long as the test.
    store.emplace(std::move(*opened.store));
    Prefs::Use(&*store);
    PlayerData::DefaultLanguage = "en";
    PlayerData::LanguageChosen = false;
    // The bus and its listener have to exist before the language component, whose first load
    // already posts RefreshLanguage.
    bus = &engine::GameObject::Create("bus").AddComponent<ActionEventDispatcher>();
    refreshed = MakeEventCallback([this](const EventPayload&) {
      ++refreshes;
      // Copied inside the callback, so a text or choice that was updated only after the post would
      // show up here as the old value.
      seen_at_refresh = {ApplicationLanguage::Text_label_buy, PlayerData::DefaultLanguage};
    });
    bus->RegisterEvent(ActionEnums::ActionID::RefreshLanguage, refreshed);
  }
  void TearDown() override {
    // Scene objects go first, while Prefs still has a store; Prefs then lets go of it before the
    // member is destroyed.
    engine::SceneManager::Instance().UnloadAll();
    Prefs::Use(nullptr);
  }

  ApplicationLanguage& Create(const std::filesystem::path& dir) {
    return engine::GameObject::Create("language").AddComponent<ApplicationLanguage>(dir);
  }
  std::string Saved() { return store->GetString("PlayerLanguage", "<none>"); }

  std::optional<engine::PreferenceStore> store;
  ActionEventDispatcher* bus = nullptr;
  EventCallback refreshed;
  int refreshes = 0;
  std::pair<std::string, std::string> seen_at_refresh;
};

void ExpectEveryTextFrom(const std::string& code) {
  for (const Field& f : AllFields()) EXPECT_EQ(*f.text, LanguageFolder::Text(code, f.key, f.placeholders)) << f.key;
  // Stops here on a wrong size, before the names are compared one by one.
  ASSERT_EQ(ApplicationLanguage::Text_label_cat_name.size(), 32u);
  // Cat counts from 1 and ListKey from 0: i = 0 compares Cat(1) with the text of
  // Text_label_cat_name_1.
  for (int i = 0; i < 32; ++i)
    EXPECT_EQ(ApplicationLanguage::GetCatsName(CatsEnums::Cat(i + 1)),
              LanguageFolder::Text(code, ApplicationLanguage::ListKey("Text_label_cat_name", i)));
  EXPECT_EQ(ApplicationLanguage::LoadedLanguage(), code);
}

TEST_F(LanguageTest, StartsInTheSavedLanguage) {
  LanguageFolder folder;
  PlayerData::DefaultLanguage = "de";
  // Without the flag the saved code would not count as the player's choice.
  PlayerData::LanguageChosen = true;
  ApplicationLanguage& language = Create(folder.path());
  ExpectEveryTextFrom("de");
  EXPECT_EQ(refreshes, 1);
  EXPECT_EQ(language.share_instance->CurrentLanguage(), "de");
  EXPECT_EQ(Saved(), "<none>") << "a valid saved choice is not rewritten";
}

TEST_F(LanguageTest, ChangeRefillsEveryTextSavesTheChoiceAndPostsOnce) {
  LanguageFolder folder;
  ApplicationLanguage& language = Create(folder.path());
  ExpectEveryTextFrom("en");
  // Drops the refresh posted by the first load, so the counts below belong to the changes alone.
  refreshes = 0;

  language.ChangeLanguage(LanguageEnums::LanguageId::French);
  ExpectEveryTextFrom("fr");
  EXPECT_EQ(refreshes, 1);
  EXPECT_EQ(Saved(), "fr");
  EXPECT_EQ(PlayerData::DefaultLanguage, "fr");
  EXPECT_EQ(seen_at_refresh, std::make_pair(std::string("fr:Text_label_buy"), std::string("fr")))
      << "listeners see the new texts and the new choice";

  language.ChangeLanguage("de");
  ExpectEveryTextFrom("de");
  EXPECT_EQ(refreshes, 2);
  EXPECT_EQ(Saved(), "de");
}

TEST_F(LanguageTest, CodeTheGameDoesNotOfferFallsBackToEnglish) {
  LanguageFolder folder;  // en, fr, de
  ApplicationLanguage& language = Create(folder.path());
  language.ChangeLanguage("fr");
  // The code has to match exactly, so "FR" is refused although "fr" is offered, and "ru" is
  // refused because this folder has no such table. The fallback is also saved, replacing the
  // earlier "fr".
  for (const char* code : {"xx", "", "ru", "FR"}) {
    language.ChangeLanguage(code);
    EXPECT_EQ(ApplicationLanguage::LoadedLanguage(), "en") << code;
    EXPECT_EQ(Saved(), "en") << code;
  }
}

TEST_F(LanguageTest, UnusableSavedChoiceStartsInEnglishAndRepairsTheSave) {
  LanguageFolder folder;
  PlayerData::DefaultLanguage = "klingon";
  PlayerData::LanguageChosen = true;
  Create(folder.path());
  ExpectEveryTextFrom("en");
  // The repair reaches both the record in memory and the store, so the next start finds a usable
  // code.
  EXPECT_EQ(PlayerData::DefaultLanguage, "en");
  EXPECT_EQ(Saved(), "en");
}

TEST_F(LanguageTest, ListsHoldTheirNumberedKeysFromOne) {
  // The counts stand for slogan, random, touch, title and description in that order; they all
  // differ, so a mix-up of two lists would show as a wrong size.
  LanguageFolder folder({"en", "fr"}, {1, 3, 2, 4, 5});
  Create(folder.path());
  EXPECT_EQ(ApplicationLanguage::Text_talk_random,
            (std::vector<std::string>{"en:Text_talk_random_1", "en:Text_talk_random_2", "en:Text_talk_random_3"}));
  EXPECT_EQ(ApplicationLanguage::Text_talk_slogan.size(), 1u);
  EXPECT_EQ(ApplicationLanguage::Text_talk_touch.size(), 2u);
  EXPECT_EQ(ApplicationLanguage::Text_title_notification.size(), 4u);
  EXPECT_EQ(ApplicationLanguage::Text_description_notification.back(), "en:Text_description_notification_5");
}

TEST_F(LanguageTest, ShrinkingListsLeaveNoEntryOfTheOldLoad) {
  {
    LanguageFolder big({"en"}, {5, 5, 5, 5, 5});
    Create(big.path());
  }
  // Unloading removes the first manager, which would otherwise make the second a duplicate, and
  // the bus with it, so a new bus is needed. The static lists survive this, which is what the test
  // relies on.
  engine::SceneManager::Instance().UnloadAll();
  bus = &engine::GameObject::Create("bus").AddComponent<ActionEventDispatcher>();
  // No random talks and no titles: those two lists must end up empty although the first load put
  // five entries in each.
  LanguageFolder small({"en"}, {1, 0, 2, 0, 1});
  Create(small.path());
  EXPECT_EQ(ApplicationLanguage::Text_talk_slogan.size(), 1u);
  EXPECT_TRUE(ApplicationLanguage::Text_talk_random.empty());
  // A pick from an empty list gives an empty string instead of drawing an index.
  EXPECT_EQ(ApplicationLanguage::GetTextTalk(), "");
  EXPECT_EQ(ApplicationLanguage::GetRandomTitleNotification(), "") << "no title: no notification is scheduled";
}

TEST_F(LanguageTest, RandomPicksComeFromTheCurrentListAndReachEveryEntry) {
  LanguageFolder folder({"en", "fr"}, {2, 3, 2, 2, 2});
  ApplicationLanguage& language = Create(folder.path());
  language.ChangeLanguage("fr");
  // A fixed seed makes the draws repeatable. The longest list has 3 entries, so 200 draws miss one
  // of them only with a chance of about (2/3)^200 each.
  engine::Random::Seed(7);
  struct Pick {
    const std::string& (*draw)();
    const std::vector<std::string>* list;
  };
  for (const Pick& p : {Pick{&ApplicationLanguage::GetTextTalk, &ApplicationLanguage::Text_talk_random},
                        Pick{&ApplicationLanguage::GetTextSlogan, &ApplicationLanguage::Text_talk_slogan},
                        Pick{&ApplicationLanguage::GetTextTouch, &ApplicationLanguage::Text_talk_touch},
                        Pick{&ApplicationLanguage::GetRandomTitleNotification, &ApplicationLanguage::Text_title_notification},
                        Pick{&ApplicationLanguage::GetRandomDescriptionNotification,
                             &ApplicationLanguage::Text_description_notification}}) {
    std::set<std::string> drawn;
    for (int i = 0; i < 200; ++i) drawn.insert(p.draw());
    // Equal sets prove both directions: nothing foreign was drawn and no entry was left out.
    EXPECT_EQ(drawn, std::set<std::string>(p.list->begin(), p.list->end()));
    // With a start position of 0, rfind can match only at the beginning, so this asks whether the
    // text starts with "fr:".
    for (const std::string& s : drawn) EXPECT_EQ(s.rfind("fr:", 0), 0u) << s;
  }
}

TEST_F(LanguageTest, CatNameOutsideTheCatalogueIsEmpty) {
  LanguageFolder folder;
  Create(folder.path());
  // The catalogue holds 32 names with ids 0 to 31, so 32 is the first id past the end and -1 the
  // first before it.
  EXPECT_EQ(ApplicationLanguage::GetCatsName(static_cast<CatsEnums::CatsId>(32)), "");
  EXPECT_EQ(ApplicationLanguage::GetCatsName(static_cast<CatsEnums::CatsId>(-1)), "");
}

TEST_F(LanguageTest, LocalizeReadsTheCurrentLanguageAndShowsUnknownKeys) {
  // Without a manager the key itself comes back, the same answer an unknown key gets later.
  EXPECT_EQ(StringExtensions::Localize("Text_label_buy"), "Text_label_buy") << "no language manager yet";
  LanguageFolder folder;
  ApplicationLanguage& language = Create(folder.path());
  EXPECT_EQ(StringExtensions::Localize("Text_label_buy"), "en:Text_label_buy");
  EXPECT_EQ(StringExtensions::Localize("Text_talk_touch_2"), "en:Text_talk_touch_2");
  language.ChangeLanguage("de");
  EXPECT_EQ(StringExtensions::Localize("Text_label_buy"), "de:Text_label_buy");
  EXPECT_EQ(StringExtensions::Localize("Text_no_such_key"), "Text_no_such_key");
}

TEST_F(LanguageTest, DuplicateManagerLeavesTheFirstInCharge) {
  LanguageFolder folder;
  ApplicationLanguage& first = Create(folder.path());
  Create(folder.path());
  // Lets clean-up put off to the end of the frame run first, so the next check also shows that it
  // does not clear the instance that belongs to the first manager.
  engine::SceneManager::Instance().EndOfFrame();
  EXPECT_EQ(ApplicationLanguage::Instance(), &first);
  EXPECT_EQ(refreshes, 1) << "the duplicate loads nothing";
  first.ChangeLanguage("fr");
  // One more refresh, not two: only the first manager answers the change.
  EXPECT_EQ(refreshes, 2);
}

TEST_F(LanguageTest, SupportedLanguagesAndFlagsFollowTheIndex) {
  // The order differs from the folder's default one, so finding "de" at position 1 shows that the
  // list follows the index file.
  LanguageFolder folder({"en", "de", "fr"});
  ApplicationLanguage& language = Create(folder.path());
  ASSERT_EQ(language.GetSizeLanguage(), 3);
  EXPECT_EQ(language.GetSupportLanguage()[1].code, "de");
  EXPECT_EQ(language.GetSupportLanguage()[1].name, "Language de");
  ASSERT_NE(language._LanguageIcon.GetIcon(LanguageEnums::LanguageId::French), nullptr);
  EXPECT_EQ(*language._LanguageIcon.GetIcon(LanguageEnums::LanguageId::French), "flags/flag-fr");
  // A language the index does not list has no icon, and callers get a null pointer they must check
  // before use.
  EXPECT_EQ(language._LanguageIcon.GetIcon(LanguageEnums::LanguageId::Russian), nullptr);
}

// The shipped tables: whatever the language, a retention notification gets a title and a text
// of that language.
TEST_F(LanguageTest, ShippedNotificationTextsBelongToTheCurrentLanguageAndAreNeverEmpty) {
  const std::filesystem::path dir = std::filesystem::path(TIDEPOOL_ASSET_DIR) / "lang";
  ApplicationLanguage& language = Create(dir);
  engine::Random::Seed(11);
  for (const SupportedLanguage& l : language.GetSupportLanguage()) {
    SCOPED_TRACE(l.code);
    language.ChangeLanguage(l.code);
    // The table is parsed again apart from the loader, so the expected texts do not depend on the
    // code under test.
    std::ifstream in(dir / (l.code + ".json"));
    const nlohmann::json texts = nlohmann::json::parse(in).at("texts");
    std::set<std::string> titles, descriptions;
    // A numbered key missing from the table makes at() throw, which fails the test as well.
    for (int i = 0; i < language.size_title_notification; ++i)
      titles.insert(texts.at(ApplicationLanguage::ListKey("Text_title_notification", i)).get<std::string>());
    for (int i = 0; i < language.size_description_notification; ++i)
      descriptions.insert(texts.at(ApplicationLanguage::ListKey("Text_description_notification", i)).get<std::string>());
    for (int i = 0; i < 50; ++i) {
      const std::string& title = ApplicationLanguage::GetRandomTitleNotification();
      const std::string& text = ApplicationLanguage::GetRandomDescriptionNotification();
      EXPECT_FALSE(title.empty());
      EXPECT_FALSE(text.empty());
      EXPECT_TRUE(titles.count(title)) << title;
      EXPECT_TRUE(descriptions.count(text)) << text;
    }
  }
}

// Until the player chooses, the game reads the device's language, at the first start and at every
// start after; the player's choice is saved with its flag and wins from then on, also over the
// switch the tour makes at its end (ChangeLanguage, which keeps the flag).
class DeviceLanguageStart : public LanguageTest {
 protected:
  // A start of the game: the save read as the launcher reads it, then the language component.
  ApplicationLanguage& Start(const char* locale, const char* languageList = nullptr) {
    // LC_ALL and LC_MESSAGES are unset because they take precedence over LANG and would hide the
    // locale under test. The list goes to LANGUAGE.
    env.emplace(nullptr, nullptr, locale, languageList);
    PlayerData::Limits limits;
    // The default is worked out from the locale variables, so they must be set before this line,
    // and the record must be loaded before the component reads it.
    limits.defaultLanguage = std::string(LanguageEnums::GetLanguageSupportDefault());
    PlayerData::Load(limits);
    return Create(std::filesystem::path(TIDEPOOL_ASSET_DIR) / "lang");
  }
  void Quit(ApplicationLanguage& language) {
    // The manager must be gone, not just marked, before the next Start, or the new one would be a
    // duplicate that loads nothing. The old variables come back last.
    language.gameObject().Destroy();
    engine::SceneManager::Instance().EndOfFrame();
    env.reset();
  }
  // Held in a member so that the variables stay set from Start to Quit; if a test stops early, its
  // destructor still restores them.
  std::optional<testsupport::LocaleEnvironment> env;
};

TEST_F(DeviceLanguageStart, ANewGameStartsInTheDevicesLanguage) {
  // Region and encoding do not count: "fr_FR.UTF-8" gives "fr". A locale without a table, such as
  // Japanese, gives English, and in the list "ja:ru:fr" the untranslated "ja" is passed over for
  // "ru".
  for (const auto& [locale, list, code] : std::vector<std::tuple<const char*, const char*, const char*>>{
           {"fr_FR.UTF-8", nullptr, "fr"},
           {"de_DE.UTF-8", nullptr, "de"},
           {"ru_RU.UTF-8", nullptr, "ru"},
           {"vi_VN", nullptr, "vi"},
           {"zh_TW.UTF-8", nullptr, "zh-CHS"},
           {"ja_JP.UTF-8", nullptr, "en"},
           {"C.UTF-8", "de", "en"},                 // an untranslated locale ignores the list
           {"en_US.UTF-8", "ja:ru:fr", "ru"},       // the first listed language the game has
       }) {
    SCOPED_TRACE(locale);
    // A new game has neither key; both are removed so that no row can inherit a code or a flag
    // from the one before.
    store->DeleteKey("PlayerLanguage");
    store->DeleteKey("PlayerLanguageChosen");
    ApplicationLanguage& language = Start(locale, list);
    EXPECT_EQ(ApplicationLanguage::LoadedLanguage(), code);
    std::ifstream table(std::string(TIDEPOOL_ASSET_DIR) + "/lang/" + code + ".json");
    EXPECT_EQ(ApplicationLanguage::Text_label_buy, nlohmann::json::parse(table).at("texts").at("Text_label_buy"));
    EXPECT_FALSE(ApplicationLanguage::IsChosenByPlayer());
    Quit(language);
  }
}

TEST_F(DeviceLanguageStart, TheDevicesLanguageLeadsUntilThePlayerChoosesThenTheChoiceWins) {
  ApplicationLanguage* language = &Start("fr_FR.UTF-8");
  EXPECT_EQ(ApplicationLanguage::LoadedLanguage(), "fr");
  Quit(*language);

  language = &Start("ru_RU.UTF-8");  // the device changed between two sittings
  EXPECT_EQ(ApplicationLanguage::LoadedLanguage(), "ru");
  language->ChangeLanguage("fr");  // not the player's pick: the flag stays unset
  EXPECT_FALSE(ApplicationLanguage::IsChosenByPlayer());
  language->ChooseLanguage("de");
  EXPECT_TRUE(ApplicationLanguage::IsChosenByPlayer());
  EXPECT_EQ(Saved(), "de");
  // The fallback -1 tells a flag that was never stored from a stored 0.
  EXPECT_EQ(store->GetInt("PlayerLanguageChosen", -1), 1);
  language->ChangeLanguage("vi");  // a switch after the choice does not undo it
  EXPECT_TRUE(ApplicationLanguage::IsChosenByPlayer());
  // ChangeLanguage saved "vi" over the choice while the flag stayed set, so "de" is chosen again;
  // otherwise the starts below would open in "vi".
  language->ChooseLanguage("de");
  Quit(*language);

  // None of these locales gives German by itself, so "de" can only come from the saved choice.
  for (const char* locale : {"ru_RU.UTF-8", "vi_VN", "C"}) {
    language = &Start(locale);
    EXPECT_EQ(ApplicationLanguage::LoadedLanguage(), "de") << locale;
    EXPECT_TRUE(ApplicationLanguage::IsChosenByPlayer()) << locale;
    Quit(*language);
  }
}

// Saves from before the flag hold only the code: a code other than English (the former
// default) and the device's own can only be a choice.
TEST_F(DeviceLanguageStart, ASaveWithoutTheFlagKeepsALanguageOnlyAChoiceCouldHaveStored) {
  struct Case {
    const char* saved;
    const char* locale;
    const char* startsIn;
    bool chosen;
  };
  // French on a German device can only have been chosen, so it stays and the flag is set. English
  // on a German device may be the old default, so the device's "de" leads. Russian on a Russian
  // device starts in "ru" either way, but proves no choice, so the flag stays unset.
  for (const Case& c : {Case{"fr", "de_DE.UTF-8", "fr", true}, Case{"zh-CHS", "C.UTF-8", "zh-CHS", true},
                        Case{"en", "de_DE.UTF-8", "de", false}, Case{"ru", "ru_RU.UTF-8", "ru", false},
                        Case{"vi", "vi_VN", "vi", false}}) {
    SCOPED_TRACE(std::string(c.saved) + " on " + c.locale);
    // Start works on whatever the store holds, so the flag from the previous row is removed and
    // only the code is written.
    store->DeleteKey("PlayerLanguageChosen");
    store->SetString("PlayerLanguage", c.saved);
    ApplicationLanguage& language = Start(c.locale);
    EXPECT_EQ(ApplicationLanguage::LoadedLanguage(), c.startsIn);
    EXPECT_EQ(ApplicationLanguage::IsChosenByPlayer(), c.chosen);
    Quit(language);
  }
}

}  // namespace
