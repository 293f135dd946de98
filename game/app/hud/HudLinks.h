#pragma once
// What the HUD asks of managers that live in other parts of the game and may not be in the scene
// (the board, the panels, the level-up dialog, missions, the tour, earnings). HudWiring fills the
// entries whose managers exist in the game with calls through their slots; an empty entry is a
// manager not yet in the game, and the HUD skips that step as it skips any missing manager.
// Tests put stand-ins here.
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "game/app/hud/HudButtons.h"

struct HudLinks {
  // Board: a free cell exists; drop a timer box on one; shake the board's coin counter; grow the
  // board and the track after a level-up (cells, bases, base markers, free list).
  static inline std::function<bool()> IsFreeIndexGrid;
  static inline std::function<void()> SetRandomTouchBoxReward;
  static inline std::function<void()> ShakeCoins;
  static inline std::function<void()> OnPlayerLevelUp;

  // One opener per panel button; an empty one is a panel not yet in the scene.
  static inline std::array<std::function<void()>, kHudPanelCount> OpenPanel;

  // The level-up dialog for the level just reached.
  static inline std::function<void(int level)> LevelUpDialog;
  // Missions: one is completed and waits to be collected.
  static inline std::function<bool()> IsHaveMissionCompleted;
  // The guided tour's "the player did it" signal.
  static inline std::function<void()> PostCompletedTutorial;
  // Earnings: the earning-per-second text, and the UpgradeCoefficient of the multiplied-coins
  // equipment record.
  static inline std::function<std::string()> ProfitPerSecText;
  static inline std::function<float()> MultiRewardCoefficient;

  static void Clear() {
    IsFreeIndexGrid = nullptr;
    SetRandomTouchBoxReward = nullptr;
    ShakeCoins = nullptr;
    OnPlayerLevelUp = nullptr;
    for (auto& f : OpenPanel) f = nullptr;
    LevelUpDialog = nullptr;
    IsHaveMissionCompleted = nullptr;
    PostCompletedTutorial = nullptr;
    ProfitPerSecText = nullptr;
    MultiRewardCoefficient = nullptr;
  }
};
