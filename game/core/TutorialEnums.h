/*
 * Pairs each tutorial step with a text key by using the enum value as an array index, so the
 * values must stay contiguous from 0 and in the table's order.
 */
#pragma once
// The steps of the guided tour; their key texts name them in analytics.
#include <string_view>

struct TutorialEnums {
  enum class TutorialId {
    None = 0,
    HowToPlayGame = 1,
    HowToTouchBox = 2,
    HowToMerge = 3,
    HowToEarningCoins = 4,
    HowToTouchItemBack = 5,
    HowToSpeedUp = 6,
    HowToUpgradeEquipments = 7,
    HowToUpgradeItems = 8,
    HowToSpin = 9,
  };
  static constexpr std::string_view TutorialKey[10] = {
      "none", "how_to_play_game", "how_to_touch_box", "how_to_merge", "how_to_earning_coins",
      "how_to_touch_item_back", "how_to_speed_up", "how_to_upgrade_equipments", "how_to_upgrade_items", "how_to_spin"};
  static constexpr std::string_view GetTutorialKey(TutorialId id) {
    const auto i = static_cast<int>(id);
    // HowToSpin, 9, gives "how_to_spin"; a cast value such as -1 or 10 gives an empty view.
    return i >= 0 && i < 10 ? TutorialKey[i] : std::string_view{};
  }
  static constexpr int GetSizeTutorial() { return 10; }
};
