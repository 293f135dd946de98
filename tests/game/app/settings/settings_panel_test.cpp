// The settings panel: each switch saves its setting the moment it is tapped and acts at once, the
// knobs always rest at an end, and the panel shares the single dialog slot with every other
// dialog.
#include <functional>

#include "DialogsFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTree.h"
#include "game/app/shell/IButtonAnalytics.h"

namespace {

using testsupport::TestDialog;
using Handle = UISettingManager::RectHandle;

// KnobX reads where a knob is now, and End asks the panel's own KnobTarget where it should rest.
// The tests compare the two, so no pixel position is written down here.
class SettingsPanelTest : public testsupport::DialogsFixture {
 protected:
  float KnobX(const Handle& knob) { return knob->transform().localPosition().x; }
  float End(const Handle& knob, const Handle& track, bool on) {
    return UISettingManager::KnobTarget(*knob, *track, on);
  }
};

// One row of the switch table. The flag is a function and not a value, so each check in the test
// reads the setting as it is at that moment.
struct SwitchCase {
  const char* button;
  const char* key;
  bool fresh;  // a new install's value
  std::function<bool()> flag;
  // Pointers to members, because the rows are built before any panel exists; the test applies them
  // to the panel of its own fixture.
  Handle UISettingManager::*knob;
  Handle UISettingManager::*track;
};

class SwitchTest : public SettingsPanelTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchTest, ATapFlipsAndStoresTheSettingAndSlidesTheKnobToTheOtherEnd) {
  const SwitchCase& c = GetParam();
  settings->EnableHud();
  const Handle& knob = panel->*c.knob;
  const Handle& track = panel->*c.track;
  // Fatal, since the rest of the test counts its taps from this starting value.
  ASSERT_EQ(c.flag(), c.fresh);
  EXPECT_FLOAT_EQ(KnobX(knob), End(knob, track, c.fresh)) << "opened at its end, without movement";
  EXPECT_GT(End(knob, track, true), 0) << "on is the right end";

  Tap(c.button);
  EXPECT_EQ(c.flag(), !c.fresh);
  // The fallback of -1 is neither on nor off, so a key that was never written fails the check
  // instead of passing as 0.
  EXPECT_EQ(store->GetInt(c.key, -1), c.fresh ? 0 : 1) << "stored at once";
  // No frame has run since the tap: the setting and the store have changed already while the knob
  // has yet to arrive.
  EXPECT_NE(KnobX(knob), End(knob, track, !c.fresh)) << "the knob slides";
  // The extra 0.05 s keeps rounding in the summed frame times from leaving the slide just short of
  // its end.
  Run(UISettingManager::kSwitchSeconds + 0.05);
  EXPECT_FLOAT_EQ(KnobX(knob), End(knob, track, !c.fresh));

  // A second tap while the knob is still moving: the first movement completes, then it returns.
  Tap(c.button);
  // For sound, which starts on, the first tap turned it off; these two turn it on and off again
  // without a frame between them, so the flag ends at off and the knob must end there too.
  Tap(c.button);
  EXPECT_EQ(c.flag(), !c.fresh);
  Run(UISettingManager::kSwitchSeconds + 0.05);
  EXPECT_FLOAT_EQ(KnobX(knob), End(knob, track, !c.fresh)) << "never left half-way";
  Tap(c.button);
  Run(UISettingManager::kSwitchSeconds + 0.05);
  EXPECT_EQ(c.flag(), c.fresh);
  EXPECT_EQ(store->GetInt(c.key, -1), c.fresh ? 1 : 0);
  EXPECT_FLOAT_EQ(KnobX(knob), End(knob, track, c.fresh));
}

INSTANTIATE_TEST_SUITE_P(
    Switches, SwitchTest,
    ::testing::Values(SwitchCase{"SetSound", "IsSoundOn", true, &Contains::IsSoundOn,
                                 &UISettingManager::_TransformSound, &UISettingManager::_TransformPanelSound},
                      SwitchCase{"SetMusic", "IsMusicOn", true, &Contains::IsMusicOn,
                                 &UISettingManager::_TransformMusic, &UISettingManager::_TransformPanelMusic},
                      SwitchCase{"InteractSaveBattery", "IsBatteryOn", false, &Contains::IsBatteryOn,
                                 &UISettingManager::_TransformBatterySaver,
                                 &UISettingManager::_TransformPanelBatterySaver},
                      SwitchCase{"InteractNotification", "IsNotificationOn", true, &Contains::IsNotificationOn,
                                 &UISettingManager::_TransformNotification,
                                 &UISettingManager::_TransformPanelNotification}),
    [](const auto& info) { return std::string(info.param.button); });

// Opening has to place the knobs and pictures from the stored settings, not from what the panel
// last showed. Music was switched off by a tap and sound from outside, and both must look the same
// afterwards.
TEST_F(SettingsPanelTest, ReopeningShowsEverySwitchAtItsEndAndTheSwitchPicturesFollowTheSettings) {
  settings->EnableHud();
  Tap("SetMusic");  // closed while the knob still moves
  settings->DisableHud();
  Contains::SetIsSoundOn(false);  // changed elsewhere while closed
  settings->EnableHud();
  // A slide that outlived the close would go on moving the knob after the reopened panel had
  // placed it.
  EXPECT_FALSE(engine::Tweens::IsTweening(panel->_TransformMusic->transform()));
  EXPECT_FLOAT_EQ(KnobX(panel->_TransformMusic), End(panel->_TransformMusic, panel->_TransformPanelMusic, false));
  EXPECT_FLOAT_EQ(KnobX(panel->_TransformSound), End(panel->_TransformSound, panel->_TransformPanelSound, false));
  EXPECT_EQ(panel->image_music_button->sprite, panel->_SpriteDeActiveButton);
  EXPECT_EQ(panel->image_sound_button->sprite, panel->_SpriteDeActiveButton);
  EXPECT_EQ(panel->image_notification_button->sprite, panel->_SpriteActiveButton);
  // If both pictures were the same one, the three checks above would pass whatever the panel did.
  EXPECT_NE(panel->_SpriteActiveButton, panel->_SpriteDeActiveButton);
}

TEST_F(SettingsPanelTest, MusicAndSoundOffMuteTheirSourcesAfterTheFadeAndOnBringsThemBack) {
  settings->EnableHud();
  Run(1);
  ASSERT_FALSE(sound->musicSource()->mute());
  Tap("SetMusic");
  Tap("SetSound");
  // Both taps fall between two frames; 0.6 s leaves room for the fade, after which the music must
  // be silent as well as muted.
  Run(0.6);
  EXPECT_TRUE(sound->musicSource()->mute());
  EXPECT_FLOAT_EQ(sound->musicSource()->volume(), 0);
  EXPECT_TRUE(sound->soundSource()->mute());
  Tap("SetMusic");
  Run(0.6);
  EXPECT_FALSE(sound->musicSource()->mute());
  EXPECT_GT(sound->musicSource()->volume(), 0.5f);
  EXPECT_TRUE(sound->soundSource()->mute()) << "each switch acts on its own source";
}

TEST_F(SettingsPanelTest, BatterySavingSetsThirtyFramesASecondAtOnceAndOffRestoresSixty) {
  // The engine object outlives a single test, so the rate is first set to a known 60. No frame
  // runs between a tap and its check, which is what makes the change immediate.
  engine::Engine::Instance().SetTargetFrameRate(60);
  settings->EnableHud();
  Tap("InteractSaveBattery");
  EXPECT_EQ(engine::Engine::Instance().targetFrameRate(), 30);
  Tap("InteractSaveBattery");
  EXPECT_EQ(engine::Engine::Instance().targetFrameRate(), 60);
}

// Stands in the scene on an object of its own and is never handed to the panel, which has to reach
// it by itself.
class RecordingAnalytics : public engine::Component, public IButtonAnalytics {
 public:
  std::vector<std::string> labels;
  // The label is copied into a string, because the view may point to text that is gone after the
  // call.
  void RecordTouchButton(std::string_view label) override { labels.emplace_back(label); }
};

TEST_F(SettingsPanelTest, RateOpensTheStorePageAndTheLinksTheirAddresses) {
  const RecordingAnalytics& analytics = engine::GameObject::Create("analytics").AddComponent<RecordingAnalytics>();
  settings->EnableHud();
  Tap("InteractRateUs");
  Tap("OpenTwitterFanpage");
  Tap("OpenSocialFanpage");
  // Fatal, because the lines below index three entries. The fixture's link opener fills the list,
  // so no browser is started.
  ASSERT_EQ(opened_urls.size(), 3u);
  EXPECT_EQ(opened_urls[0], "market://details?id=com.morvane.tidepool");
  EXPECT_EQ(opened_urls[1], panel->_TwitterFanpage);
  EXPECT_EQ(opened_urls[2], panel->_SocialFanpage);
  EXPECT_FALSE(panel->_TwitterFanpage.empty());
  EXPECT_EQ(analytics.labels, std::vector<std::string>{"touch_rate_us"}) << "only the rate button is recorded";
}

// The shop is closed by the settings taking the slot, and its own close runs through UnSetDialog.
// The flag must still be true afterwards, for the settings now hold the slot.
TEST_F(SettingsPanelTest, OpeningSettingsClosesTheOpenDialogAndTheCloseButtonEmptiesTheSlot) {
  TestDialog& shop = MakeDialog("shop");
  shop.EnableHud();
  settings->EnableHud();
  EXPECT_FALSE(shop.open);
  EXPECT_EQ(app->CurrentDialog(), settings);
  EXPECT_TRUE(app->IsDialogEnable);
  EXPECT_TRUE(settings->IsOpen());

  Tap("CloseHud");
  EXPECT_FALSE(settings->IsOpen());
  EXPECT_EQ(app->CurrentDialog(), nullptr);
  EXPECT_FALSE(app->IsDialogEnable);
}

TEST_F(SettingsPanelTest, AnotherDialogOpeningClosesSettingsAndAStrayCloseLeavesThatDialogRegistered) {
  settings->EnableHud();
  TestDialog& shop = MakeDialog("shop");
  shop.EnableHud();
  EXPECT_FALSE(settings->IsOpen());
  // UnSetDialog clears the flag even for a dialog that is not in the slot, so a panel that is
  // already shut must not call it, or the open shop would be counted as closed.
  settings->DisableHud();  // e.g. a close-all: the panel is shut already
  EXPECT_EQ(app->CurrentDialog(), &shop);
  EXPECT_TRUE(app->IsDialogEnable);
}

// The settings give up the slot to the language dialog, and the slot remembers no earlier holder,
// so closing the language dialog leaves it empty.
TEST_F(SettingsPanelTest, TheLanguageEntryOpensOnlyTheLanguageDialogAndClosingItDoesNotReopenSettings) {
  settings->EnableHud();
  Tap("OpenLanguage");
  EXPECT_FALSE(settings->IsOpen());
  EXPECT_TRUE(dialog->IsOpen());
  EXPECT_EQ(app->CurrentDialog(), dialog);
  EXPECT_TRUE(app->IsDialogEnable);
  Tap("Close");
  EXPECT_FALSE(dialog->IsOpen());
  EXPECT_FALSE(settings->IsOpen());
  EXPECT_FALSE(app->IsDialogEnable);
}

TEST_F(SettingsPanelTest, ThePanelTakesEveryTapWhileOpen) {
  settings->EnableHud();
  // A point on the board, outside the panel: the backdrop takes it.
  EXPECT_NE(engine::ui::Raycast(engine::ui::ReferenceToCanvas({540, 1800})).graphic, nullptr);
  // The same point is tried again with the panel shut. Finding nothing there now shows that the
  // earlier hit belonged to the panel and not to something behind it.
  settings->DisableHud();
  EXPECT_EQ(engine::ui::Raycast(engine::ui::ReferenceToCanvas({540, 1800})).graphic, nullptr);
}

}  // namespace
