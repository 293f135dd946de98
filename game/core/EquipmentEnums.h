/*
 * Maps ability ids to key texts and back by position: the number of an id is its index in the text
 * array, so the enum order, the array order and the 7 in the bounds have to change together.
 */
#pragma once
// The equipment abilities and their key texts.
#include <string_view>

struct EquipmentEnums {
  enum class AbilityId {
    None = 0,
    IncreaseEarnCoins = 1,
    DiscountBuy = 2,
    MultiRewardCoins = 3,
    DiscountUpgradeItems = 4,
    DiscountUpgradeFood = 5,
    IncreaseEarnFood = 6,
  };
  static constexpr std::string_view EquipmentKey[7] = {"none", "increase_earn_coins", "discount_buy", "multi_reward_coins",
                                                       "discount_upgrade_items", "discount_upgrade_food", "increase_earn_food"};
  static constexpr std::string_view GetKey(AbilityId id) {
    const auto i = static_cast<int>(id);
    return i >= 0 && i < 7 ? EquipmentKey[i] : std::string_view{};
  }
  static constexpr int GetLength() { return 7; }
  static constexpr AbilityId GetId(std::string_view key) {
    for (int i = 0; i < 7; ++i)
      if (EquipmentKey[i] == key) return static_cast<AbilityId>(i);
    // A key that matches no entry reads as None, just as "none" does, so the result alone does not
    // tell the two apart.
    return AbilityId::None;
  }
};
