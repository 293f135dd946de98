#include "game/content/RewardLevelup.h"

#include <algorithm>

#include "game/content/ContentFile.h"

RewardLevelup LoadRewardLevelup(const std::filesystem::path& contentDir, int maxPlayerLevel, int maxUnit) {
  const ContentFile file(contentDir / "levelup.json", "content/levelup.json");
  const ContentRow root = file.root();
  const std::size_t n = root.Count("rewards");
  if (n == 0) root.Fail("rewards", "the level-up reward table is empty");
  RewardLevelup table;
  table.RewardLevelUpProperties.reserve(n);
  int previous = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const ContentRow r = root.Element("rewards", i);
    RewardLevelup::RewardLevelUpProperty p;
    p.Level = r.Int("Level", 1, std::max(1, maxPlayerLevel));
    // A second row of one level would never be read; rows out of order hide which is meant.
    if (p.Level <= previous) r.Fail("Level", "levels must rise from row to row; " + std::to_string(p.Level) + " follows " + std::to_string(previous));
    previous = p.Level;
    p.diamond_reward = r.Int("diamond_reward", 0, 1'000'000);
    p.coins_reward = static_cast<float>(r.Number("coins_reward", 0, 1'000'000));
    p.coins_unit_reward = r.Int("coins_unit_reward", 0, maxUnit);
    // Amounts compare unit first: (5, 1) would rank above 900 000 at unit 0.
    if (p.coins_unit_reward > 0 && p.coins_reward <= 1000)
      r.Fail("coins_reward", "must be above 1000 when coins_unit_reward is above 0 (write it in the unit below)");
    table.RewardLevelUpProperties.push_back(p);
  }
  return table;
}
