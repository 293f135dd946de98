#pragma once
// The HUD's panel buttons as one table: the handler (also the Button's name, so scripts tap
// button:OpenShop), the "touch_button" label it records, the player level it needs, and what it
// does after opening.
#include <array>
#include <string_view>

#include "game/content/GameConfig.h"

enum class HudPanel {
  OpenShop,
  OpenKittyShop,
  OpenUpgradeShop,
  OpenSpeedUp,
  OpenTradeCoca,
  OpenDiamondsShop,
  OpenWheelLucky,
  OpenSettings,
  OpenMission,
  InteractMoreCash,
  InteractFoodShop,
  InteractBoostShop,
};
inline constexpr int kHudPanelCount = 12;

enum class HudBadge { None, Shop, Equipments };

struct HudPanelRule {
  HudPanel panel;
  std::string_view handler;
  std::string_view label;
  int requiredLevel;    // 0: none; otherwise the level-required message stops a lower player
  bool tutorialSignal;  // tells the guided tour that the panel was opened
  HudBadge badgeOff;    // the notice badge the opening clears
};

inline constexpr std::array<HudPanelRule, kHudPanelCount> kHudPanelRules{{
    {HudPanel::OpenShop, "OpenShop", "find_shop", 0, false, HudBadge::None},
    {HudPanel::OpenKittyShop, "OpenKittyShop", "find_kitty_shop", 0, true, HudBadge::Shop},
    {HudPanel::OpenUpgradeShop, "OpenUpgradeShop", "find_upgrade_shop", 0, true, HudBadge::Equipments},
    {HudPanel::OpenSpeedUp, "OpenSpeedUp", "find_speed_up", 0, true, HudBadge::None},
    {HudPanel::OpenTradeCoca, "OpenTradeCoca", "find_exchange", 0, false, HudBadge::None},
    {HudPanel::OpenDiamondsShop, "OpenDiamondsShop", "find_diamonds", 0, false, HudBadge::None},
    {HudPanel::OpenWheelLucky, "OpenWheelLucky", "find_wheel_lucky", GameConfig::UnlockLuckyWheelLevel, false, HudBadge::None},
    {HudPanel::OpenSettings, "OpenSettings", "find_settings", 0, false, HudBadge::None},
    {HudPanel::OpenMission, "OpenMission", "find_mission", GameConfig::UnlockMissionLevel, false, HudBadge::None},
    {HudPanel::InteractMoreCash, "InteractMoreCash", "find_more_cash", 0, false, HudBadge::None},
    {HudPanel::InteractFoodShop, "InteractFoodShop", "find_food_shop", 0, false, HudBadge::None},
    {HudPanel::InteractBoostShop, "InteractBoostShop", "find_boost_shop", GameConfig::UnlockBoosterLevel, false, HudBadge::None},
}};

constexpr const HudPanelRule& RuleOf(HudPanel p) { return kHudPanelRules[static_cast<std::size_t>(p)]; }

// The rows line up with the enumeration (a shifted row would open one panel from another button).
static_assert(RuleOf(HudPanel::OpenShop).handler == "OpenShop");
static_assert(RuleOf(HudPanel::OpenMission).handler == "OpenMission");
static_assert(RuleOf(HudPanel::InteractBoostShop).handler == "InteractBoostShop");

inline constexpr std::string_view kBoxButton = "GetReward";
