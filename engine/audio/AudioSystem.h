#pragma once
// The audio device and its voices (one SDL_mixer channel each). In a headless run, or when SDL
// picks the dummy driver, nothing is opened, decoded or mixed, but every voice is still kept on
// the books (what plays, since when, for how long), so that game logic sees the same sounds
// playing and ending as with a real device. Playing time follows Time::unscaledTime().
// Main thread only; a single instance.
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

enum class AudioMode {
  Auto,    // mix on a real device; silent on the dummy driver or when no device opens
  Silent,  // --headless: open nothing
  Mixing,  // mix even on the dummy driver (tests of the decoding path)
};

struct VoiceInfo {
  int channel = 0;             // the mixer channel this voice plays on
  std::uint32_t source = 0;    // AudioSource::id()
  std::string_view clip;       // the clip's name
  float volume = 0;            // what is heard, 0..1: source volume x one-shot scale, 0 when muted
  bool loop = false, oneShot = false, paused = false;
  double elapsed = 0;          // seconds played
};

class AudioSystem {
 public:
  static constexpr int kVoices = 32;  // sounds at once; a one-shot beyond that replaces the oldest
  static constexpr int kSampleRate = 44100;

  // Returns true when it mixes. Calling it again reopens (stopping every voice).
  static bool Init(AudioMode mode = AudioMode::Auto);
  static void Shutdown();
  static bool mixing();
  // Counts the device openings; a clip's samples belong to the opening they were decoded for.
  static std::uint32_t device();

  static int playingVoices();  // voices sounding now (not paused, not ended)
  static int droppedSounds();  // sounds refused because every voice held a loop, since Init
  static void Voices(std::vector<VoiceInfo>& out);  // the voices sounding or paused now
};

}  // namespace engine
