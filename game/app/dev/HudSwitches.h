#pragma once
// Development switches of the HUD given as --set hud.NAME=VALUE: once the game scene is up (the
// loading screen gone) each one plays its reward or effect, so that scripts can look at it.
//   --set hud.diamonds=N   N diamonds fly from the world origin to their counter (and are paid)
//   --set hud.coins=N      N coins fly the same way
//   --set hud.exp=N        N experience, as when a merge's stars land
//   --set hud.x5=SECONDS   multiplied-coins time, with its HUD effect
//   --set hud.effects=1    every one-shot effect once, side by side over the board
//   --set hud.gold=TEXT    the floating amount text over the board
//   --set hud.speedup=1    the speed-up effect      --set hud.wheel=1  the lucky-wheel attention
//   --set hud.notice=1     both shop badges
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

class HudSwitches : public engine::Component {
 public:
  explicit HudSwitches(const std::vector<std::string>& extra);
  void Update() override;
  const std::vector<std::pair<std::string, std::string>>& switches() const { return switches_; }

 private:
  std::vector<std::pair<std::string, std::string>> switches_;
  bool done_ = false;
};
