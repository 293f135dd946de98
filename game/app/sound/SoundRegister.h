#pragma once
// Content-side holder of clips: hands its sounds and music to the sound manager while it is
// enabled. With IsAutomaticClear it takes them back when disabled; otherwise they stay.
#include <vector>

#include "engine/core/Component.h"
#include "game/app/sound/SoundManager.h"

class SoundRegister : public engine::Component {
 public:
  SoundRegister(std::vector<SoundProperties> sounds, std::vector<MusicProperties> music, bool automaticClear = false)
      : soundItems(std::move(sounds)), musicItems(std::move(music)), IsAutomaticClear(automaticClear) {}

  void OnEnable() override;
  void OnDisable() override;

  const std::vector<SoundProperties> soundItems;
  const std::vector<MusicProperties> musicItems;
  const bool IsAutomaticClear;

 private:
  // The manager that holds this register's clips: enabling again must not add them twice.
  engine::Handle<SoundManager> holder_;
};
