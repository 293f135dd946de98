#pragma once
// A sound loaded from a WAV or Ogg file under the asset roots. Its length is known in every mode;
// its samples are decoded only when the audio system mixes (not in a headless or dummy-device
// run), so load clips after AudioSystem::Init: a clip loaded before, or for an earlier device,
// plays silent. Clips are shared: sources and playing voices hold them, so a clip lives while it
// sounds.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct Mix_Chunk;

namespace engine {

class AudioClip;

struct AudioClipLoad {
  std::shared_ptr<const AudioClip> clip;  // null on failure
  std::string error;                      // names the file
};

class AudioClip {
 public:
  // `relative` is resolved through AssetPath ("sound/tap-1.ogg").
  static AudioClipLoad Load(std::string_view relative);
  static AudioClipLoad LoadFile(const std::filesystem::path& file);
  // A clip that has only a name and a length: for code that plays sounds in tests.
  static std::shared_ptr<const AudioClip> Silent(std::string name, double seconds);

  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;
  ~AudioClip() = default;

  // The file name without its extension; sound tables tell clips apart by it.
  const std::string& name() const { return name_; }
  double length() const { return length_; }  // seconds
  const std::filesystem::path& path() const { return path_; }
  int sampleRate() const { return sample_rate_; }
  int channels() const { return channels_; }

  // The decoded samples when they belong to the audio device that is open now; null otherwise.
  Mix_Chunk* chunk() const;

 private:
  AudioClip() = default;
  std::string name_;
  std::filesystem::path path_;
  double length_ = 0;
  int sample_rate_ = 0, channels_ = 0;
  struct ChunkFree {
    void operator()(Mix_Chunk* chunk) const;
  };
  std::unique_ptr<Mix_Chunk, ChunkFree> chunk_;
  std::uint32_t device_ = 0;  // the audio device (AudioSystem::device()) the samples were decoded for
};

}  // namespace engine
