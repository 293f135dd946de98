/*
 * Opens and closes SDL's audio and the mixer, and passes questions about voices on to the voice
 * table. One static Device records which steps of Init succeeded, so that Shutdown undoes just
 * those. Init begins with Shutdown, and its early returns leave mixing false, which keeps clips
 * from decoding and voices from touching the mixer.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

#include "engine/audio/Voices.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

struct Device {
  bool mixing = false;
  bool owns_subsystem = false;  // SDL's audio was started here and is stopped here
  bool mixer_initialised = false;
  // Shutdown leaves this count alone, so that samples decoded for opening 1 are not mistaken for
  // those of opening 2.
  std::uint32_t openings = 0;
};

Device& State() {
  static Device device;
  return device;
}

void CloseSubsystem(Device& d) {
  if (d.owns_subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  d.owns_subsystem = false;
}

}  // namespace

bool AudioSystem::Init(AudioMode mode) {
  Shutdown();
  Device& d = State();
  if (mode == AudioMode::Silent) {
    Log::Info("audio: silent (headless)");
    return false;
  }
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      Log::Warning(std::string("audio: no audio driver (") + SDL_GetError() + "); the game plays silent");
      return false;
    }
    d.owns_subsystem = true;
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  if (mode == AudioMode::Auto && driver && SDL_strcmp(driver, "dummy") == 0) {
    Log::Info("audio: dummy driver, silent");
    CloseSubsystem(d);
    return false;
  }
  const int wanted = MIX_INIT_OGG | MIX_INIT_OPUS;
  // A missing Ogg decoder is no reason to stop: WAV clips can still play.
  if ((Mix_Init(wanted) & MIX_INIT_OGG) == 0)
    Log::Warning(std::string("audio: no Ogg decoder (") + Mix_GetError() + "); Ogg clips will not load");
  d.mixer_initialised = true;
  if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::Warning(std::string("audio: cannot open the audio device (") + Mix_GetError() + "); the game plays silent");
    Mix_Quit();
    d.mixer_initialised = false;
    CloseSubsystem(d);
    return false;
  }
  // The mixer needs a channel for each voice, since a voice's place in the table is its channel
  // number.
  Mix_AllocateChannels(kVoices);
  d.mixing = true;
  ++d.openings;
  Log::Info(std::string("audio: mixing on ") + (driver ? driver : "?"));
  return true;
}

void AudioSystem::Shutdown() {
  Device& d = State();
  // Must run while mixing is still true and the device open, as voices halt their channels only
  // then. It also resets the count of dropped sounds.
  voices::HaltAll();
  if (d.mixing) Mix_CloseAudio();
  d.mixing = false;
  if (d.mixer_initialised) Mix_Quit();
  d.mixer_initialised = false;
  CloseSubsystem(d);
}

bool AudioSystem::mixing() { return State().mixing; }
std::uint32_t AudioSystem::device() { return State().openings; }
int AudioSystem::playingVoices() { return voices::CountAll(); }
int AudioSystem::droppedSounds() { return voices::Dropped(); }
void AudioSystem::Voices(std::vector<VoiceInfo>& out) { voices::Snapshot(out); }

}  // namespace engine
