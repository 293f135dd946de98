#pragma once
// The kinds of reward that the wheel, missions and other rewards pay.
struct RewardEnums {
  enum class RewardId { X5RewardCoins = 0, Diamonds = 1, SpeedUp = 2, Box = 3, Cash = 4 };
};
