#pragma once
// How the settings reach the composition root to put another save in place of the running one:
// the running game scene must be gone before the save changes under it (its managers would write
// their old values into the new save), so the root swaps the save between the old scene's end
// and the new one's build, behind the loading screen, and reads it again from scratch.
#include <chrono>
#include <string>

#include "engine/prefs/SaveCode.h"
#include "game/core/Link.h"

struct SaveSwap {
  enum class Kind { Import, Backup };
  Kind kind = Kind::Import;  // Import: the save is backed up first; Backup: a fresh save goes back to a copy
  engine::SaveEntries entries;
  std::string keptAs;                            // Backup: the unreadable save's name, empty when it was missing
  std::chrono::system_clock::time_point madeAt;  // Backup: when the copy was made
};

class ISaveReload {
 public:
  virtual ~ISaveReload() = default;
  // Swaps the save and rebuilds the game scene on it; a swap already under way wins.
  virtual void SwapAndReload(SaveSwap swap) = 0;
};

// Without a game scene to rebuild nothing is swapped.
class NoSaveReload : public ISaveReload {
 public:
  void SwapAndReload(SaveSwap) override {}
};

using SaveReloadLink = Link<ISaveReload, NoSaveReload>;
