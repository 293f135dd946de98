#pragma once
// The game's clips, read from the sound manifest that the build writes next to them
// (sound/sounds.json: each SoundId and MusicId name -> its list of files, relative to the
// manifest's folder). Every clip is registered here, once, for a SoundRegister to hand out: the
// files' headers are read now, their samples when a clip first plays.
#include <string_view>
#include <vector>

#include "game/app/sound/SoundManager.h"

struct SoundTable {
  std::vector<SoundProperties> soundItems;
  std::vector<MusicProperties> musicItems;
};

// Throws ContentError naming the manifest and the identifier for an unreadable manifest, an
// unknown name, an identifier without clips, or a clip file that is missing or cannot be played.
SoundTable LoadSoundTable(std::string_view manifest = "sound/sounds.json");
