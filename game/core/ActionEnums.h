/*
 * Numbers the actions and gives each a text key, with the enum value as the index into the key
 * table. The two lists are matched by position alone.
 */
#pragma once
// The vocabulary of the action bus.
#include <string_view>

struct ActionEnums {
  enum class ActionID {
    None = 0,
    SpeedUp = 1,
    UpdateEarningCoins = 2,
    RefreshUICoins = 3,
    RefreshUICoca = 4,
    RefreshUIDiamonds = 5,
    RefreshRunLineOffer = 6,
    AdLoadingCompleted = 7,
    UpdateDiscountBuy = 8,
    UpdateIncreaseRewardCoins = 9,
    SetStateInteractUI = 10,
    SetStateInteractGame = 11,
    RefreshUIEquipments = 12,
    RefreshLanguage = 13,
    RefreshLayoutMission = 14,
    RefreshUICompleteMission = 15,
    UpdateMissionValue = 16,
    RefreshUpgradeCat = 17,
    RefreshEquipmentData = 18,
    MoreCash = 19,
  };

  // Inserting an action in the middle shifts the keys after it; the size 20 is repeated as the
  // bound in GetActionString and must grow with it.
  static constexpr std::string_view ActionString[20] = {
      "None",
      "speed_up",
      "update_earning_coins",
      "refresh_ui_coins",
      "refresh_ui_coca",
      "refresh_ui_diamonds",
      "refresh_run_line_offer",
      "ad_loading_completed",
      "update_discount_buy",
      "update_increase_reward_coins",
      "set_state_interact_ui",
      "set_state_interact_Game",
      "refresh_ui_equipments",
      "refresh_language",
      "refresh_layout_mission",
      "refresh_ui_complete_mission",
      "update_mission_value",
      "refresh_upgrade_cat",
      "refresh_equipment_data",
      "more_cash",
  };

  // Identifiers outside the table have no key: an empty text, which no listener uses.
  static constexpr std::string_view GetActionString(ActionID id) {
    // A cast can make an ActionID that has no enumerator, hence the check at both ends: 19 gives
    // "more_cash", 20 and -1 the empty text.
    const auto i = static_cast<int>(id);
    return i >= 0 && i < 20 ? ActionString[i] : std::string_view{};
  }
};
