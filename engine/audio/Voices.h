#pragma once
// The voice table behind AudioSystem and AudioSource: which clip each mixer channel plays, for
// which source, since when. The books are kept the same way whether or not a device mixes.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioSystem.h"

namespace engine {
class AudioClip;
}

namespace engine::voices {

using SourceId = std::uint32_t;  // 0 is no source

struct Start {
  SourceId source = 0;
  std::shared_ptr<const AudioClip> clip;
  float volume = 1;  // already including mute and the one-shot scale
  float scale = 1;   // the one-shot scale, kept for later volume changes
  bool loop = false, oneShot = false, paused = false;
};

// Returns the voice's channel, or -1 when every voice holds a loop.
int Play(const Start& start);
void StopAll(SourceId source);
void StopMain(SourceId source);  // the source's Play() voice, not its one-shots
void SetVolume(SourceId source, float sourceVolume, bool mute);
void SetPaused(SourceId source, bool paused);
bool IsPlaying(SourceId source);  // any voice of it sounding now
int Count(SourceId source);       // its voices sounding now

// AudioSystem's side.
void HaltAll();
int CountAll();
int Dropped();
void Snapshot(std::vector<VoiceInfo>& out);

}  // namespace engine::voices
