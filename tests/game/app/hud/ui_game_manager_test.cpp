// The game HUD in a scene: panel buttons with their level checks, labels, locks and badges; the
// counters refreshing on their events; the box button against a board that fills up.
#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"
#include "engine/ui/ButtonRegistry.h"
#include "game/app/hud/HudButtons.h"
#include "game/core/ActionManagerExtension.h"
#include "tests/game/app/hud/HudFixture.h"

namespace {

using testsupport::HudFixture;
using ActionID = ActionEnums::ActionID;

// Drives the fixture's HUD by calling its handlers, posting events or letting time run, then reads
// back what it shows and what it passed on: opened panels, recorded touches, toasts, dropped boxes
// and tour signals. Tests change the global player record or the fixture's links first and then
// trigger the HUD, because a changed record alone does not alter a label. The work is split into
// panel buttons, counters and the box button, with one fixture class for each. This first one
// replaces the panel links with counters, so a test sees which panel opened and how often.
class HudButtonsTest : public HudFixture {
 protected:
  void SetUp() override {
    // GoogleTest calls only the override, so the base setup has to be called by hand, and before
    // the links are replaced.
    HudFixture::SetUp();
    // The index is captured by value so that each closure keeps its own panel; a reference to i
    // would dangle after the loop.
    for (std::size_t i = 0; i < kHudPanelCount; ++i) links.openPanel[i] = [this, i] { ++opened[i]; };
  }
  // Indexed by the numeric value of HudPanel.
  int opened[kHudPanelCount] = {};
};

TEST_F(HudButtonsTest, EveryHandlerIsPublishedAsAButtonOfItsName) {
  for (const HudPanelRule& rule : kHudPanelRules) EXPECT_TRUE(engine::ui::FindButton(rule.handler).found) << rule.handler;
  EXPECT_TRUE(engine::ui::FindButton("GetReward").found);
}

TEST_F(HudButtonsTest, LevelChecksStopLowPlayersWithTheRequiredLevelMessage) {
  for (int level = 1; level <= 3; ++level) {
    PlayerData::Level = level;
    for (const HudPanelRule& rule : kHudPanelRules) {
      const std::size_t i = static_cast<std::size_t>(rule.panel);
      // Counter, touches and toast are reset before each call, so the checks below concern this
      // button at this level alone. A rule that requires level 3 must leave the counter at 0 for
      // levels 1 and 2 and bring it to 1 at level 3.
      opened[i] = 0;
      analytics->buttons.clear();
      messages->ShowMessage("");  // clears what a previous button showed
      hud->OnPanelButton(rule.panel);
      const bool allowed = level >= rule.requiredLevel;
      EXPECT_EQ(opened[i], allowed ? 1 : 0) << rule.handler << " at level " << level;
      if (allowed) {
        ASSERT_EQ(analytics->buttons.size(), 1u) << rule.handler;
        EXPECT_EQ(analytics->buttons[0], rule.label);
      } else {
        EXPECT_TRUE(analytics->buttons.empty()) << rule.handler << " records nothing when stopped";
        EXPECT_EQ(ToastText(), "Unlocks at level " + std::to_string(rule.requiredLevel)) << rule.handler;
      }
    }
  }
}

TEST_F(HudButtonsTest, TheGatedButtonsAreTheWheelMissionsAndBoosts) {
  PlayerData::Level = 1;
  int stopped = 0;
  for (const HudPanelRule& rule : kHudPanelRules) {
    hud->OnPanelButton(rule.panel);
    // Each panel is pressed once on fresh counters, so a 0 means the level check stopped it.
    if (opened[static_cast<std::size_t>(rule.panel)] == 0) ++stopped;
  }
  // The total and the three checks below fix the set exactly: a fourth gated button would make the
  // count 4, and a different one would leave one of the named counters at 1.
  EXPECT_EQ(stopped, 3);
  EXPECT_EQ(opened[static_cast<std::size_t>(HudPanel::OpenWheelLucky)], 0);
  EXPECT_EQ(opened[static_cast<std::size_t>(HudPanel::OpenMission)], 0);
  EXPECT_EQ(opened[static_cast<std::size_t>(HudPanel::InteractBoostShop)], 0);
}

TEST_F(HudButtonsTest, AMissingPanelStillCountsTheTouch) {
  // An empty link must be skipped rather than called, while the touch is still recorded under the
  // button's label.
  links.openPanel[static_cast<std::size_t>(HudPanel::OpenSettings)] = nullptr;
  hud->OpenSettings();
  ASSERT_EQ(analytics->buttons.size(), 1u);
  EXPECT_EQ(analytics->buttons[0], "find_settings");
}

TEST_F(HudButtonsTest, LockedInterfaceIgnoresPanelButtonsButNotTheBox) {
  Post(ActionID::SetStateInteractUI, false);
  for (const HudPanelRule& rule : kHudPanelRules) hud->OnPanelButton(rule.panel);
  for (int n : opened) EXPECT_EQ(n, 0);
  // A locked button returns before it records the touch, unlike a button whose panel is missing.
  EXPECT_TRUE(analytics->buttons.empty());

  // With no time left on the timer, the press drops a box at once; otherwise it would only shorten
  // the wait.
  hud->boxTimer()._CurrentProcessTimeGetReward = 0;
  hud->GetReward();
  EXPECT_EQ(boxes, 1) << "the box button works during the tour's locks";

  Post(ActionID::SetStateInteractUI, true);
  hud->OpenShop();
  EXPECT_EQ(opened[static_cast<std::size_t>(HudPanel::OpenShop)], 1);
}

TEST_F(HudButtonsTest, ShopButtonsClearTheirBadgeAndSignalTheTour) {
  hud->SetStateNoticeShop(true);
  hud->SetStateNoticeEquipments(true);
  EXPECT_TRUE(hud->noticeShop());
  EXPECT_TRUE(hud->noticeEquipments());
  hud->OpenShop();
  EXPECT_TRUE(hud->noticeShop()) << "the general shop leaves the cat shop's badge";
  EXPECT_EQ(tour_signals, 0);
  hud->OpenKittyShop();
  EXPECT_FALSE(hud->noticeShop());
  EXPECT_TRUE(hud->noticeEquipments());
  hud->OpenUpgradeShop();
  EXPECT_FALSE(hud->noticeEquipments());
  hud->OpenSpeedUp();
  // The count was still 0 after OpenShop, so all three signals come from the three calls after it.
  EXPECT_EQ(tour_signals, 3);
}

// ---- counters ----

class HudCountersTest : public HudFixture {};

TEST_F(HudCountersTest, EachCounterShowsTheRecordAfterItsEvent) {
  struct Case {
    const char* what;
    void (*change)();
    ActionID event;
    // A pointer to member lets the table name a label without a HUD; it is applied to the current
    // one with hud->*.
    engine::Handle<engine::ui::Text> UIGameManager::*widget;
    const char* before;
    const char* after;
  };
  // The rows run in order on one HUD, so a row's "before" can be what an earlier row left: the
  // second coin row starts from "$12". Coins lose their fraction, 12.5 showing as "$12", and the
  // unit adds a suffix without scaling the number, 1234.5 with unit 1 showing as "$1234K".
  const Case cases[] = {
      {"coins", [] { PlayerData::Coins = 12.5, PlayerData::CoinUnit = 0; }, ActionID::RefreshUICoins, &UIGameManager::_TextCoins, "$0", "$12"},
      {"coins in thousands", [] { PlayerData::Coins = 1234.5, PlayerData::CoinUnit = 1; }, ActionID::RefreshUICoins,
       &UIGameManager::_TextCoins, "$12", "$1234K"},
      {"diamonds", [] { PlayerData::Diamonds = 48; }, ActionID::RefreshUIDiamonds, &UIGameManager::_TextDiamonds, "0", "48"},
      {"coca", [] { PlayerData::Coca = 3200, PlayerData::CocaUnit = 0; }, ActionID::RefreshUICoca, &UIGameManager::_TextCoca, "0", "3200"},
      {"earning line", [] { ApplicationLanguage::Text_description_earning_each_sec = "{0} a second"; }, ActionID::RefreshLanguage,
       &UIGameManager::_TextProfitPerSec, "$0/sec", "$0 a second"},
  };
  for (const Case& c : cases) {
    c.change();
    EXPECT_EQ(TextOf(hud->*c.widget), c.before) << c.what << ": nothing changes before the event";
    Post(c.event);
    EXPECT_EQ(TextOf(hud->*c.widget), c.after) << c.what;
  }
}

TEST_F(HudCountersTest, LevelAndExperienceShowTheRecordCappedAtTheNeedAndMaxWithoutANeed) {
  PlayerData::Level = 7;
  PlayerData::Exp = 30;
  Contains::ExpNeedReach = 120;
  hud->UpdateTextLevel();
  hud->UpdateTextExp();
  // Runs past the end of the slide, so the fill has settled at 30 / 120 = 0.25.
  Run(0.3);
  EXPECT_EQ(TextOf(hud->_TextLevel), "7");
  EXPECT_EQ(TextOf(hud->_TextExp), "30/120");
  EXPECT_FLOAT_EQ(hud->_LevelProcess->fillAmount, 0.25f) << "the bar slides to the share in 0.2 s";

  // A big gain levels once and keeps a surplus past the next need: the bar is full, not over.
  PlayerData::Exp = 48;
  Contains::ExpNeedReach = 24;
  hud->UpdateTextExp();
  Run(0.3);
  // The surplus is cut in both places: 48 of 24 reads "24/24", and the share of 2 is held at 1.
  EXPECT_EQ(TextOf(hud->_TextExp), "24/24");
  EXPECT_FLOAT_EQ(hud->_LevelProcess->fillAmount, 1);

  // A need of 0 means there is no next level, so it has to be handled before a share is computed
  // by dividing by it.
  Contains::ExpNeedReach = 0;
  hud->UpdateTextExp();
  EXPECT_EQ(TextOf(hud->_TextExp), "MAX");
  EXPECT_FLOAT_EQ(hud->_LevelProcess->fillAmount, 1);
}

TEST_F(HudCountersTest, SpeedUpAndMissionEventsSwitchTheirEffects) {
  Post(ActionID::SpeedUp, true);
  EXPECT_TRUE(hud->FxSpeedUp->isPlaying());
  Post(ActionID::SpeedUp, false);
  EXPECT_FALSE(hud->FxSpeedUp->isPlaying());

  bool completed = true;
  // Captured by reference so that the test can change the answer later; the HUD asks again at each
  // event, which itself carries no result.
  links.isHaveMissionCompleted = [&completed] { return completed; };
  Post(ActionID::RefreshUICompleteMission);
  EXPECT_TRUE(hud->icon_new_mission->activeSelf());
  EXPECT_TRUE(hud->_FxMissionAura->activeSelf());
  completed = false;
  Post(ActionID::RefreshUICompleteMission);
  EXPECT_FALSE(hud->icon_new_mission->activeSelf());
}

TEST_F(HudCountersTest, ADestroyedHudListensNoMore) {
  engine::GameObject& managers = hud->gameObject();
  managers.Destroy();
  // An empty frame lets the destruction take effect before the instance and the listeners are
  // checked.
  Frame(0);
  EXPECT_EQ(UIGameManager::Instance(), nullptr);
  PlayerData::Coins = 99;
  Post(ActionID::RefreshUICoins);  // must not reach the destroyed HUD
  EXPECT_EQ(bus->bus().ChainSize(ActionEnums::GetActionString(ActionID::RefreshUICoins)), 0u);
}

// ---- box button ----

class HudBoxTest : public HudFixture {};

TEST_F(HudBoxTest, ABoxDropsEveryEightSecondsAndTheRingFillsMeanwhile) {
  Run(4.0);
  EXPECT_NEAR(hud->_ImageProcessTimeGetReward->fillAmount, 0.5f, 0.02f);
  // The total of 8.05 s is just past the 8 s period, so one box has dropped and the new ring
  // stands near 0.05 / 8 = 0.006.
  Run(4.05);
  EXPECT_EQ(boxes, 1);
  EXPECT_EQ(tour_signals, 1) << "the tour hears of every box";
  EXPECT_LT(hud->_ImageProcessTimeGetReward->fillAmount, 0.02f);
}

TEST_F(HudBoxTest, AFullBoardHoldsTheFullRingSaysSoAndDropsOnceACellFrees) {
  free_cells = 1;
  // The first box drops at 8 s and takes the only free cell.
  Run(8.1);
  EXPECT_EQ(boxes, 1);
  EXPECT_FALSE(hud->_TextBoardFull->gameObject().activeSelf());
  // At 16.2 s the second wait is over as well, but no cell is free: the timer stays at 0 instead
  // of starting a new period.
  Run(8.1);
  EXPECT_EQ(boxes, 1);
  EXPECT_EQ(hud->boxTimer()._CurrentProcessTimeGetReward, 0);
  EXPECT_FLOAT_EQ(hud->_ImageProcessTimeGetReward->fillAmount, 1);
  EXPECT_TRUE(hud->_TextBoardFull->gameObject().activeSelf()) << "the ring says why nothing drops";

  hud->GetReward();
  EXPECT_EQ(ToastText(), "No free spot");
  free_cells = 1;
  Run(0.05);
  EXPECT_EQ(boxes, 2) << "the box waiting in the full ring drops once a cell frees";
  EXPECT_FALSE(hud->_TextBoardFull->gameObject().activeSelf());
  // The late drop starts a full period again, less the 0.05 s at most that has run since.
  EXPECT_NEAR(hud->boxTimer()._CurrentProcessTimeGetReward, 8, 0.05);
}

TEST_F(HudBoxTest, TapsShortenTheWaitAndPlayTheTapEffect) {
  hud->GetReward();
  hud->GetReward();
  // Two taps take 3 s off the 8 s wait, 1.5 s each.
  EXPECT_NEAR(hud->boxTimer()._CurrentProcessTimeGetReward, 5, 1e-4);
  EXPECT_TRUE(engine::Tweens::IsTweening(hud->transform_box->transform())) << "the box shakes";
  Run(5.0);
  EXPECT_EQ(boxes, 1);
}

TEST_F(HudBoxTest, TheBoxButtonsTapMissionCountsFromLevelThree) {
  int taps = 0;
  EventCallback counter = MakeEventCallback([&taps](const EventPayload&) { ++taps; });
  MissionManagerExtension::RegisterMissionEvent(nullptr, MissionEnums::MissionId::TapOnBox, counter);
  hud->boxTimer()._CurrentProcessTimeGetReward = 0;
  hud->GetReward();
  EXPECT_EQ(taps, 0) << "level 1: missions count nothing";
  PlayerData::Level = 3;
  // The first press restarted the wait, so it is emptied again; the level is then the only
  // difference between the two presses.
  hud->boxTimer()._CurrentProcessTimeGetReward = 0;
  hud->GetReward();
  EXPECT_EQ(taps, 1);
}

}  // namespace
