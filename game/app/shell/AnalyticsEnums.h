/*
 * Maps each analytics event and parameter to its text by using the enum value as an index into a
 * constant array.
 */
#pragma once
// The analytics events and parameters the game records, with their names on the wire.
#include <array>
#include <cstdint>
#include <string_view>

struct AnalyticsEnums {
  enum class AnalyticsID : std::uint8_t { Tutorials, TouchButton, Missions, BuyItems, Upgrade, ShareSocial, LevelUp };
  enum class AnalyticsParam : std::uint8_t { Name, Level };

  // Same order as AnalyticsID: LevelUp is 6 and picks the seventh text, "level_up". A new event
  // needs its text at the same position and a larger array size.
  static constexpr std::array<std::string_view, 7> AnalyticsCmd = {
      "completed_tutorial", "touch_button", "completed_mission", "buy_items", "upgrade_equipments", "share_fb",
      "level_up"};
  static constexpr std::array<std::string_view, 2> AnaltycisParamStrings = {"name", "level"};

  static constexpr std::string_view GetCmd(AnalyticsID id) { return AnalyticsCmd[static_cast<std::size_t>(id)]; }
  static constexpr std::string_view GetParam(AnalyticsParam p) {
    return AnaltycisParamStrings[static_cast<std::size_t>(p)];
  }
};
