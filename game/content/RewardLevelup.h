#pragma once
// The level-up reward table: what reaching a player level pays (diamonds, and coins as a big
// number), authored in assets/content/levelup.json.
#include <filesystem>
#include <vector>

struct RewardLevelup {
  struct RewardLevelUpProperty {
    int Level = 0;  // the level just reached
    int diamond_reward = 0;
    float coins_reward = 0;  // mantissa
    int coins_unit_reward = 0;
  };
  std::vector<RewardLevelUpProperty> RewardLevelUpProperties;

  // The row of `level`; the last row when the level has none (an empty table pays nothing).
  RewardLevelUpProperty GetReward(int level) const {
    for (const auto& p : RewardLevelUpProperties)
      if (p.Level == level) return p;
    return RewardLevelUpProperties.empty() ? RewardLevelUpProperty{} : RewardLevelUpProperties.back();
  }
};

// Reads and checks `levelup.json` in `contentDir`: rows in rising level order within the level
// table (1..maxPlayerLevel), coin amounts in the raised form balances are kept in and units the
// suffix table can write (0..maxUnit). Throws ContentError naming the file, row and field.
RewardLevelup LoadRewardLevelup(const std::filesystem::path& contentDir, int maxPlayerLevel, int maxUnit);
