/*
 * Gives mission ids their key texts by position; MissionEventDispatcher uses these texts to find
 * its callback chains.
 */
#pragma once
// The vocabulary of the mission bus.
#include <string_view>

struct MissionEnums {
  enum class MissionId {
    None = 0,
    Merge = 1,
    GetBonus = 2,
    Tutorial = 3,
    ReachLevel = 4,
    Spin = 5,
    ReachCats = 6,
    UpgradeItem = 7,
    BuyItem = 8,
    TapOnItem = 9,
    TapOnBox = 10,
  };

  // A new id needs its text at the index equal to its number, and the three 11s raised with it.
  static constexpr std::string_view MissionKey[11] = {
      "none", "merge", "get_bonus", "tutorial", "reach_level", "spin",
      "reach_cats", "upgrade_item", "buy_item", "tap_item", "tap_box",
  };

  static constexpr std::string_view GetKey(MissionId id) {
    const auto i = static_cast<int>(id);
    return i >= 0 && i < 11 ? MissionKey[i] : std::string_view{};
  }
  static constexpr int GetSize() { return 11; }
};
