#pragma once
// What the shop asks of the board: a free cell, and a gift box holding a cat of a level on one.
// Empty hooks go to the board manager through its slot (no board: no free cell, no box); tests
// put stand-ins here.
#include <functional>

struct ShopHooks {
  static inline std::function<bool()> IsFreeIndexGrid;
  static inline std::function<void(int level)> SetBoxReward;
  // The social service's share of a new cat, with what to run once it is shared. Empty: the
  // share never completes (no social service yet), so nothing is paid.
  static inline std::function<void(int level, std::function<void()> onShared)> ShareUnlockedCat;

  static bool FreeCell();
  static void DropBox(int level);
  static void Reset() {
    IsFreeIndexGrid = nullptr;
    SetBoxReward = nullptr;
    ShareUnlockedCat = nullptr;
  }
};
