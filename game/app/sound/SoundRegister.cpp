/*
 * Clips go to the current manager once, as holder_ remembers it; without IsAutomaticClear that
 * memory outlives a disable, so the next enable skips a manager that already has them.
 */
#include "game/app/sound/SoundRegister.h"

void SoundRegister::OnEnable() {
  SoundManager* manager = SoundManager::InstanceAwake();
  if (!manager || holder_.Get() == manager) return;
  for (const SoundProperties& p : soundItems) manager->RegisterSound(p);
  for (const MusicProperties& p : musicItems) manager->RegisterMusic(p);
  holder_ = manager;
}

void SoundRegister::OnDisable() {
  if (!IsAutomaticClear) return;
  SoundManager* manager = holder_.Get();
  holder_.Reset();
  if (!manager) return;
  for (const SoundProperties& p : soundItems) manager->RemoveSound(p);
  for (const MusicProperties& p : musicItems) manager->RemoveMusic(p);
}
