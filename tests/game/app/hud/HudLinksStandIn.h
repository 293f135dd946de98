/*
 * Lets a test take over single links between the HUD and the rest of the game while the others
 * keep working. The HUD calls the virtual methods; each one looks at its own function member at
 * the time of the call and runs it if set, or else passes the call to the base class. Entries can
 * therefore be set or changed after the object is installed.
 */
#pragma once
// The HUD's links as the game wires them, with every entry a test sets answered by the test
// instead (an empty entry goes to the game's managers as before).
#include <array>
#include <functional>
#include <string>

#include "game/app/startup/HudWiring.h"

namespace testsupport {

struct HudLinksStandIn : HudLinksToGame {
  std::function<bool()> isFreeIndexGrid;
  std::function<void()> setRandomTouchBoxReward;
  std::function<void()> onPlayerLevelUp;
  std::array<std::function<void()>, kHudPanelCount> openPanel;
  std::function<void(int level)> levelUpDialog;
  std::function<bool()> isHaveMissionCompleted;
  std::function<void()> postCompletedTutorial;
  std::function<float()> multiRewardCoefficient;

  bool IsFreeIndexGrid() override { return isFreeIndexGrid ? isFreeIndexGrid() : HudLinksToGame::IsFreeIndexGrid(); }
  void SetRandomTouchBoxReward() override {
    if (setRandomTouchBoxReward) setRandomTouchBoxReward(); else HudLinksToGame::SetRandomTouchBoxReward();
  }
  void OnPlayerLevelUp() override {
    if (onPlayerLevelUp) onPlayerLevelUp(); else HudLinksToGame::OnPlayerLevelUp();
  }
  void OpenPanel(HudPanel panel) override {
    // The panel's value is used as an index, so it must lie below kHudPanelCount. An override for
    // one panel leaves the others going to the game.
    const auto& open = openPanel[static_cast<std::size_t>(panel)];
    if (open) open(); else HudLinksToGame::OpenPanel(panel);
  }
  void LevelUpDialog(int level) override {
    if (levelUpDialog) levelUpDialog(level); else HudLinksToGame::LevelUpDialog(level);
  }
  bool IsHaveMissionCompleted() override {
    return isHaveMissionCompleted ? isHaveMissionCompleted() : HudLinksToGame::IsHaveMissionCompleted();
  }
  void PostCompletedTutorial() override {
    if (postCompletedTutorial) postCompletedTutorial(); else HudLinksToGame::PostCompletedTutorial();
  }
  float MultiRewardCoefficient() override {
    return multiRewardCoefficient ? multiRewardCoefficient() : HudLinksToGame::MultiRewardCoefficient();
  }
};

}  // namespace testsupport
