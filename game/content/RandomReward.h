#pragma once
// Weighted tables of the cat level inside a box, keyed by the highest cat level reached.
#include <vector>

#include "engine/core/Random.h"

struct RandomReward {
  struct RandomRewardDetails {
    int ItemLevel = 1;
    int Percent = 0;  // a weight; a row's weights need not add up to 100
  };
  struct RandomRewardProperty {
    int Level = 1;
    std::vector<RandomRewardDetails> Details;
  };
  std::vector<RandomRewardProperty> _RewardProperties;

  // r uniform in [0, total); the first detail whose running sum exceeds r. Rows with that key
  // that cannot give a result pass to the next such row; none at all gives level 1.
  int GetRandomItemLevel(int level) const { return Draw(level, [](int total) { return engine::Random::Range(total); }); }

  template <class DrawFn>
  int Draw(int level, DrawFn&& draw) const {
    for (const auto& row : _RewardProperties) {
      if (row.Level != level) continue;
      int total = 0;
      for (const auto& d : row.Details) total += d.Percent > 0 ? d.Percent : 0;
      const int r = total > 0 ? draw(total) : 0;
      int running = 0;
      for (const auto& d : row.Details) {
        running += d.Percent > 0 ? d.Percent : 0;
        if (r < running) return d.ItemLevel;
      }
    }
    return 1;
  }
};
