#pragma once
// The saved player record: static fields, one preference key each.
struct PlayerData {
  static inline int Level = 1;
};
