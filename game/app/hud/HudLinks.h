#pragma once
// What the HUD asks of the managers above it, which may not be in the scene (the board's boxes,
// the panels, the level-up dialog, missions, the tour, earnings): an interface app/startup
// implements through their slots and installs (core/Link.h). The null implementation is the HUD
// with none of them: no free cell, no panel, no dialog, "$0" a second.
#include <string>

#include "game/app/hud/HudButtons.h"
#include "game/core/Link.h"

class IHudLinks {
 public:
  virtual ~IHudLinks() = default;
  // Board: a free cell exists; drop a timer box on one; shake the board's coin counter; grow the
  // board and the track after a level-up (cells, bases, base markers, free list).
  virtual bool IsFreeIndexGrid() = 0;
  virtual void SetRandomTouchBoxReward() = 0;
  virtual void ShakeCoins() = 0;
  virtual void OnPlayerLevelUp() = 0;
  // Opens the panel of a HUD button.
  virtual void OpenPanel(HudPanel panel) = 0;
  // The level-up dialog for the level just reached.
  virtual void LevelUpDialog(int level) = 0;
  // Missions: one is completed and waits to be collected.
  virtual bool IsHaveMissionCompleted() = 0;
  // The guided tour's "the player did it" signal.
  virtual void PostCompletedTutorial() = 0;
  // Earnings: the earning-per-second text, and the UpgradeCoefficient of the multiplied-coins
  // equipment record.
  virtual std::string ProfitPerSecText() = 0;
  virtual float MultiRewardCoefficient() = 0;
};

class NullHudLinks : public IHudLinks {
 public:
  bool IsFreeIndexGrid() override { return false; }
  void SetRandomTouchBoxReward() override {}
  void ShakeCoins() override {}
  void OnPlayerLevelUp() override {}
  void OpenPanel(HudPanel) override {}
  void LevelUpDialog(int) override {}
  bool IsHaveMissionCompleted() override { return false; }
  void PostCompletedTutorial() override {}
  std::string ProfitPerSecText() override { return "$0"; }
  float MultiRewardCoefficient() override { return 0.0f; }
};
using HudLinksLink = Link<IHudLinks, NullHudLinks>;
