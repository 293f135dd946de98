#pragma once
// A sound loaded from a WAV or Ogg file under the asset roots. Loading reads the file's header:
// its length is known in every mode. Its samples are decoded when it is first played on a mixing
// device (never in a headless or dummy-device run), and again for a new device, so a game that
// registers every clip at start-up decodes only those it plays. Clips are shared: sources and
// playing voices hold them, so a clip lives while it sounds.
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

  // The samples for the audio device that is open now, decoded on the first call for that
  // device; null when nothing mixes, or when the file cannot be decoded (logged once per device).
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
  mutable std::unique_ptr<Mix_Chunk, ChunkFree> chunk_;
  mutable std::uint32_t device_ = 0;  // the audio device (AudioSystem::device()) of chunk_
  mutable std::uint32_t failed_device_ = ~std::uint32_t{0};  // the device decoding last failed for
};

}  // namespace engine
