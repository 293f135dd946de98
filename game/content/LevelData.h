#pragma once
// The player-level table: experience to leave each level, cells and track bases in play.
#include <vector>

struct LevelData {
  struct LevelProperty {
    int Level = 1;
    int LevelUpExp = 0;
    int MaxItem = 4;
    int MaxItemInPlay = 1;
  };
  std::vector<LevelProperty> _LevelProperties;

  int GetMaxLevel() const {
    int max = 0;
    for (const auto& p : _LevelProperties) max = p.Level > max ? p.Level : max;
    return max;
  }
  int GetExpWithLevel(int level) const {
    for (const auto& p : _LevelProperties)
      if (p.Level == level) return p.LevelUpExp;
    return -1;
  }
  // The last row's value when the level has no row (0 for an empty table).
  int GetMaxItemWithLevel(int level) const {
    for (const auto& p : _LevelProperties)
      if (p.Level == level) return p.MaxItem;
    return _LevelProperties.empty() ? 0 : _LevelProperties.back().MaxItem;
  }
  int GetMaxItemInPlayWithLevel(int level) const {
    for (const auto& p : _LevelProperties)
      if (p.Level == level) return p.MaxItemInPlay;
    return _LevelProperties.empty() ? 0 : _LevelProperties.back().MaxItemInPlay;
  }
  int GetSize() const { return static_cast<int>(_LevelProperties.size()); }
};
