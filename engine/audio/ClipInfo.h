#pragma once
// Length and format of a sound file read from its header, without decoding: what a silent
// (headless) run needs to keep playing time, and a check that the file is one we can play.
// Reads WAV (RIFF PCM, float and compressed with a byte rate) and Ogg (Vorbis, Opus).
#include <cstddef>
#include <span>
#include <string>

namespace engine {

struct ClipInfo {
  double seconds = 0;
  int sampleRate = 0;
  int channels = 0;
};

// On failure returns false and a short reason ("no data chunk", "not a WAV or Ogg file").
bool ReadClipInfo(std::span<const unsigned char> bytes, ClipInfo& info, std::string& error);

}  // namespace engine
