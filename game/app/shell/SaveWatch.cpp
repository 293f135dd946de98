#include "game/app/shell/SaveWatch.h"

#include "engine/core/Time.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/app/language/ApplicationLanguage.h"
#include "game/app/shell/MessageManagerExtension.h"
#include "game/core/Prefs.h"

bool StepUnsavedTimer(UnsavedTimer& timer, float dt, engine::PreferenceStore* store) {
  if (!store || store->unsavedCount() == 0) {
    timer = UnsavedTimer{};
    return false;
  }
  timer.untilRetry -= dt > 0 ? dt : 0;
  if (timer.untilRetry <= 0) {
    timer.untilRetry = UnsavedTimer::kRetrySeconds;
    if (store->RetryUnsaved()) {
      timer = UnsavedTimer{};
      return false;
    }
  }
  if (timer.told) return false;
  timer.told = true;
  return true;
}

void SaveWatch::Update() {
  if (StepUnsavedTimer(timer_, engine::Time::unscaledDeltaTime(), Prefs::Store()))
    MessageManagerExtension::ShowMessage(this, ApplicationLanguage::Text_description_cannot_save);
}

// Going to the background or quitting: the last chance to write what waits, and a small log.
void SaveWatch::OnApplicationPause(bool paused) {
  engine::PreferenceStore* store = Prefs::Store();
  if (!paused || !store) return;
  store->RetryUnsaved();
  store->Checkpoint();
}
