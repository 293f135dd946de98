#pragma once
// The usual way to reach the sound manager from any component; every call does nothing when
// there is no manager. The component argument is unused: it lets a component call these as if
// they were its own.
#include "game/app/sound/SoundManager.h"

namespace engine {
class Component;
}

struct SoundManagerExtension {
  using SoundId = AudioEnums::SoundId;
  using MusicId = AudioEnums::MusicId;

  static void PlayAudioSound(const engine::Component*, SoundId id) {
    if (SoundManager* m = SoundManager::InstanceAwake()) m->PlaySound(id);
  }
  static void PlayAudioMusic(const engine::Component*, MusicId id, bool IsLoop, bool IsReset) {
    if (SoundManager* m = SoundManager::InstanceAwake()) m->PlayMusic(id, IsLoop, IsReset);
  }
  static void SetStateMusic(bool IsEnable) {
    if (SoundManager* m = SoundManager::InstanceAwake()) m->SetStateMusic(IsEnable);
  }
  static void SetStateSound(bool IsEnable) {
    if (SoundManager* m = SoundManager::InstanceAwake()) m->SetStateSound(IsEnable);
  }
};
