#pragma once
// Watches the save for writes it could not make (a full disk): retries them on a timer and at the
// pause step, and tells the player once, in a toast, when saving stops working. The store keeps
// every unsaved value in memory meanwhile and also retries with the game's next write. Every half
// hour of play it also copies the save into the backups folder.
#include "engine/core/Component.h"

namespace engine {
class PreferenceStore;
}

struct UnsavedTimer {
  static constexpr float kRetrySeconds = 5.0f;
  float untilRetry = kRetrySeconds;
  bool told = false;  // the player heard of this run of failures
};

// Advances the timer by `dt` real seconds and retries when it runs out. True when the player
// should be told now: values wait and nobody said so since saving last worked.
bool StepUnsavedTimer(UnsavedTimer& timer, float dt, engine::PreferenceStore* store);

// Play time (foreground, real seconds) between two copies of the save.
struct BackupTimer {
  static constexpr float kEverySeconds = 30.0f * 60.0f;
  float untilBackup = kEverySeconds;
};

// Advances the timer by `dt`; true (and the timer starts again) when a copy is due.
bool StepBackupTimer(BackupTimer& timer, float dt);

class SaveWatch : public engine::Component {
 public:
  void Update() override;
  void OnApplicationPause(bool paused) override;

 private:
  UnsavedTimer timer_;
  BackupTimer backup_;
};
