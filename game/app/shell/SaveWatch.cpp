/*
 * Each frame Update advances two independent timers with unscaled time, so a paused game clock
 * doesn't hold them back. The step functions keep their state in the timer passed in and return
 * whether the caller has to act.
 */
#include "game/app/shell/SaveWatch.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/runtime/Engine.h"
#include "game/app/language/ApplicationLanguage.h"
#include "game/app/shell/MessageManagerExtension.h"
#include "game/core/Prefs.h"
#include "game/core/SaveTransfer.h"

bool StepUnsavedTimer(UnsavedTimer& timer, float dt, engine::PreferenceStore* store) {
  if (!store || store->unsavedCount() == 0) {
    timer = UnsavedTimer{};
    return false;
  }
  // A negative step counts as zero, so it can't push the retry further away.
  timer.untilRetry -= dt > 0 ? dt : 0;
  if (timer.untilRetry <= 0) {
    timer.untilRetry = UnsavedTimer::kRetrySeconds;
    if (store->RetryUnsaved()) {
      timer = UnsavedTimer{};
      return false;
    }
  }
  // The first frame with waiting values already returns true, without waiting for the 5 s retry;
  // later frames stay quiet until saving works and the timer is reset.
  if (timer.told) return false;
  timer.told = true;
  return true;
}

bool StepBackupTimer(BackupTimer& timer, float dt) {
  timer.untilBackup -= dt > 0 ? dt : 0;
  if (timer.untilBackup > 0) return false;
  timer.untilBackup = BackupTimer::kEverySeconds;
  return true;
}

void SaveWatch::Update() {
  const float dt = engine::Time::unscaledDeltaTime();
  if (StepUnsavedTimer(timer_, dt, Prefs::Store()))
    MessageManagerExtension::ShowMessage(this, ApplicationLanguage::Text_description_cannot_save);
  // The timer is stepped before the key is checked, so while a backup offer is stored a due copy
  // is skipped and the next comes a full period later.
  if (StepBackupTimer(backup_, dt) && !Prefs::HasKey(SaveTransfer::kBackupOfferKey)) {
    engine::PreferenceStore* store = Prefs::Store();
    std::string error;
    if (store && store->MakeBackup(engine::Engine::Instance().options().dataDir, error).empty())
      engine::Log::Warning("no backup of the save this time: " + error);
  }
}

// Going to the background or quitting: the last chance to write what waits, and a small log.
void SaveWatch::OnApplicationPause(bool paused) {
  engine::PreferenceStore* store = Prefs::Store();
  if (!paused || !store) return;
  // Retried before the checkpoint, so values that can now be written are included in it.
  store->RetryUnsaved();
  store->Checkpoint();
}
