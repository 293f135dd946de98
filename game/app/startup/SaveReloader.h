#pragma once
// The composition root's side of SaveReload.h: a swap waits while the loading screen covers the
// game, and is made once the old game scene is destroyed and before the new one is built, so no
// manager, timer, flight, boost or runner of the old game survives or writes into the new save.
// The save is then read again as at start: the player record, the language, sound and frame rate.
#include <optional>

#include "game/app/settings/SaveReload.h"
#include "game/app/startup/StartupNotice.h"

class SaveReloader : public ISaveReload {
 public:
  SaveReloader() { SaveReloadLink::Install(*this); }
  ~SaveReloader() override { SaveReloadLink::Remove(*this); }
  SaveReloader(const SaveReloader&) = delete;
  SaveReloader& operator=(const SaveReloader&) = delete;

  void SwapAndReload(SaveSwap swap) override;
  // Makes the waiting swap, if any, and says what the player is told about it.
  SaveNotice ApplyPending();

 private:
  std::optional<SaveSwap> pending_;
};
