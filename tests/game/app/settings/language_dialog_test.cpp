// The language dialog: one flag button per offered language, a tap switches every text of the
// game at once and saves the choice, which the next start restores.
#include <fstream>

#include "DialogsFixture.h"
#include "engine/render/Sprites.h"
#include "engine/testing/StateDump.h"
#include "support/ScratchDir.h"

namespace {

// Switches the game's language through taps on the dialog's flag buttons, or directly on the
// language object, and compares what the widgets show with the shipped tables. Expected texts are
// read straight from the JSON files, and shown ones from the engine's state dump, so the two sides
// meet only in the game's own code. A listener on the bus records the state at the moment the
// refresh event arrives, which lets the tests check the order inside a switch and not just its
// outcome. The restart test rebuilds the world over a store on disk, so that the choice has to
// come back from the save.
class LanguageDialogTest : public testsupport::DialogsFixture {
 protected:
  void SetUp() override {
    DialogsFixture::SetUp();
    // Font and text are noted inside the callback because the listeners redraw at this moment;
    // values read after the tap could not show that they were set before the event. The callback
    // is registered after the base SetUp, which provides the bus.
    refreshed = MakeEventCallback([this](const EventPayload&) {
      ++refreshes;
      font_at_refresh = engine::ui::FontLibrary::Instance().language();
      settings_text_at_refresh = ApplicationLanguage::Text_label_settings;
    });
    bus->RegisterEvent(ActionEnums::ActionID::RefreshLanguage, refreshed);
  }
  static nlohmann::json Texts() { return engine::StateDump::Build()["texts"]; }
  // The expected order comes from the index file itself, so adding a language there needs no
  // change here.
  static std::vector<std::string> IndexCodes() {
    std::ifstream in(std::string(TIDEPOOL_ASSET_DIR) + "/lang/languages.json");
    const nlohmann::json index = nlohmann::json::parse(in);
    std::vector<std::string> codes;
    for (const auto& l : index.at("languages")) codes.push_back(l.at("code").get<std::string>());
    return codes;
  }

  EventCallback refreshed;
  int refreshes = 0;
  std::string font_at_refresh, settings_text_at_refresh;
};

TEST_F(LanguageDialogTest, OneButtonPerOfferedLanguageInTheIndexOrderWithItsFlag) {
  dialog->EnableHud();
  const std::vector<std::string> codes = IndexCodes();
  ASSERT_EQ(dialog->_ListLanguages.size(), codes.size());
  for (std::size_t i = 0; i < codes.size(); ++i) {
    const UILanguageManager::LanguageButton& b = dialog->_ListLanguages[i];
    EXPECT_EQ(b.code, codes[i]);
    const engine::ui::Image* flag = b.button->gameObject().FindChild("Flag")->GetComponent<engine::ui::Image>();
    const std::string* icon = language->_LanguageIcon.GetIcon(LanguageEnums::GetLanguageId(codes[i]));
    // Stops before the pointer is used below: a language without an icon yields null.
    ASSERT_NE(icon, nullptr) << codes[i];
    EXPECT_EQ(flag->sprite, engine::Sprites::Get(*icon)) << codes[i];
    // English is the language in use, so its button alone is marked and takes no tap.
    EXPECT_EQ(Tappable(UILanguageManager::ButtonName(codes[i])), codes[i] != "en") << codes[i];
  }
  // Each language's own name, as the player knows it.
  EXPECT_EQ(Texts()["LanguageName-zh-CHS"], "简体中文");
  EXPECT_EQ(Texts()["LanguageName-vi"], "Tiếng Việt");
}

class SwitchLanguageTest : public LanguageDialogTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SwitchLanguageTest, ATapSwitchesEveryTextAtOnceAndSavesTheChoice) {
  const std::string code = GetParam();
  settings->EnableHud();
  Tap("OpenLanguage");
  // Clears whatever was counted while the dialogs were opened, so the check below covers the one
  // tap on the flag: a single refresh, not one per text.
  refreshes = 0;
  Tap(UILanguageManager::ButtonName(code));

  EXPECT_EQ(refreshes, 1);
  EXPECT_EQ(font_at_refresh, code) << "the face is the new language's before anyone refreshes";
  EXPECT_EQ(settings_text_at_refresh, TableText(code, "Text_label_settings"));
  // The choice has to be in both places: in PlayerData for the running game and in the store for
  // the next start.
  EXPECT_EQ(PlayerData::DefaultLanguage, code);
  EXPECT_EQ(store->GetString("PlayerLanguage", ""), code);
  EXPECT_EQ(Texts()["_LabelLanguage"], TableText(code, "Text_label_language")) << "the dialog's title";
  // The mark moves with the tap: the new language's button goes dead and the old one comes back to
  // life without the dialog being reopened.
  EXPECT_FALSE(Tappable(UILanguageManager::ButtonName(code)));
  EXPECT_TRUE(Tappable(UILanguageManager::ButtonName("en"))) << "the previous language can be chosen again";

  // Leaves the dialog and opens the settings again, to check that they come up with the new texts
  // and not those of their first opening.
  Tap("Close");
  Tap("OpenSettings");
  const nlohmann::json texts = Texts();
  const std::pair<const char*, const char*> labels[] = {
      {"_LabelSettings", "Text_label_settings"},
      {"_LabelLanguage", "Text_label_language"},
      {"_LabelMusic", "Text_label_music"},
      {"_LabelSound", "Text_label_sound"},
      {"label_battery_saver", "Text_label_battery_saver"},
      {"label_notification", "Text_label_notification"},
      {"label_description_follow", "Text_description_follow_and_talk_us"},
      {"label_rate_us", "Text_label_rate_me"}};
  for (const auto& [widget, key] : labels) EXPECT_EQ(texts[widget], TableText(code, key)) << widget;
  EXPECT_EQ(texts["label_version"], "v1.1.4.1");
  // The flag on the settings panel must follow the switch as well as the texts.
  EXPECT_EQ(panel->_IconLanguage->sprite,
            engine::Sprites::Get(*language->_LanguageIcon.GetIcon(LanguageEnums::GetLanguageId(code))));
}

INSTANTIATE_TEST_SUITE_P(Languages, SwitchLanguageTest, ::testing::Values("zh-CHS", "vi", "fr", "de", "ru"),
                         [](const auto& info) {
                           std::string n = info.param;
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so the hyphen is dropped and zh-CHS becomes zhCHS.
                           std::erase(n, '-');
                           return n;
                         });

TEST_F(LanguageDialogTest, TheMarkFollowsALanguageChosenElsewhere) {
  dialog->EnableHud();
  dialog->DisableHud();
  // The change happens while the dialog is closed and without its buttons, so on opening it has to
  // take the mark from the current language instead of remembering the last tap.
  language->ChangeLanguage("ru");  // the tour's end switches to the device language
  dialog->EnableHud();
  EXPECT_FALSE(Tappable(UILanguageManager::ButtonName("ru")));
  EXPECT_TRUE(Tappable(UILanguageManager::ButtonName("en")));
  EXPECT_EQ(Texts()["_LabelLanguage"], TableText("ru", "Text_label_language"));
}

TEST_F(LanguageDialogTest, TheChoiceSurvivesARestart) {
  testsupport::ScratchDir dir;
  // Stands in for a new process: the scene goes, the store is closed and opened again from the
  // same folder, and the world is rebuilt on top. An ASSERT inside a lambda leaves just the
  // lambda, not the test.
  const auto restart = [&] {
    Reset();
    // Prefs holds a pointer to the store, so it is detached before the store is destroyed and
    // attached again once the new one is in place.
    Prefs::Use(nullptr);
    // The old store must be closed before the same folder is opened again.
    store.reset();
    engine::PrefsOpenResult opened = engine::PreferenceStore::Open(dir.path());
    ASSERT_TRUE(opened.store) << opened.message;
    store.emplace(std::move(*opened.store));
    Prefs::Use(&*store);
    // The saved language has to be loaded before BuildWorld creates the objects that show it.
    PlayerData::Load();
    bus = &engine::GameObject::Create("bus").AddComponent<ActionEventDispatcher>();
    app = &engine::GameObject::Create("app").AddComponent<ApplicationManager>();
    BuildWorld();
  };
  // The first call moves the test from the fixture's store to the scratch folder, which is empty,
  // so the language starts as the default English.
  restart();
  ASSERT_EQ(PlayerData::DefaultLanguage, "en");
  dialog->EnableHud();
  Tap(UILanguageManager::ButtonName("zh-CHS"));
  // The font library is a process-wide object that the restart does not rebuild; without this line
  // its language could be left over from the tap and hide a failure to restore it.
  engine::ui::FontLibrary::Instance().SetLanguage("en");  // nothing of the last run is left but the save

  restart();
  EXPECT_EQ(PlayerData::DefaultLanguage, "zh-CHS");
  EXPECT_EQ(ApplicationLanguage::LoadedLanguage(), "zh-CHS");
  EXPECT_EQ(engine::ui::FontLibrary::Instance().language(), "zh-CHS");
  Tap("OpenSettings");
  EXPECT_EQ(Texts()["_LabelSettings"], TableText("zh-CHS", "Text_label_settings"));
  Tap("OpenLanguage");
  EXPECT_FALSE(Tappable(UILanguageManager::ButtonName("zh-CHS")));
}

}  // namespace
