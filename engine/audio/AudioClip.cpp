/*
 * Turns a sound file into a shared clip in two stages. LoadFile reads the whole file but keeps
 * just its name, path, length and format, and drops the bytes on return. chunk() reads the file
 * again once a mixing device needs the samples, and remembers the result, or the failure, under
 * the number that AudioSystem::device() gives. Problems in the first stage go back to the caller
 * as text, those in the second to the log.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipInfo.h"
#include "engine/core/AssetPath.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Far above any sound of the game; a size beyond it is a wrong file (or a folder, whose "size"
// some systems report as huge).
constexpr Sint64 kMaxClipBytes = Sint64{64} << 20;

// SDL reads the file so that the same code finds assets inside an Android package.
bool ReadAll(const std::filesystem::path& file, std::vector<unsigned char>& bytes, std::string& error) {
  SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
  if (!rw) {
    error = "cannot open the sound file " + file.string() + ": " + SDL_GetError();
    return false;
  }
  Sint64 size = SDL_RWsize(rw);
  bool ok = size >= 0 && size <= kMaxClipBytes;
  if (ok) {
    bytes.resize(static_cast<std::size_t>(size));
    // An empty file counts as read, so that ReadClipInfo can give its own reason for refusing it.
    // A short read is a failure.
    ok = bytes.empty() || SDL_RWread(rw, bytes.data(), 1, bytes.size()) == bytes.size();
  }
  SDL_RWclose(rw);
  if (!ok) error = "cannot read the sound file " + file.string();
  return ok;
}

}  // namespace

void AudioClip::ChunkFree::operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }

AudioClipLoad AudioClip::Load(std::string_view relative) { return LoadFile(AssetPath::Resolve(relative)); }

AudioClipLoad AudioClip::LoadFile(const std::filesystem::path& file) {
  AudioClipLoad result;
  std::vector<unsigned char> bytes;
  if (!ReadAll(file, bytes, result.error)) return result;
  ClipInfo info;
  std::string why;
  if (!ReadClipInfo(bytes, info, why)) {
    result.error = "the sound file " + file.string() + " cannot be played: " + why;
    return result;
  }
  // The constructor is private, which rules out std::make_shared here.
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->name_ = file.stem().string();
  clip->path_ = file;
  clip->length_ = info.seconds;
  clip->sample_rate_ = info.sampleRate;
  clip->channels_ = info.channels;
  result.clip = std::move(clip);
  return result;
}

std::shared_ptr<const AudioClip> AudioClip::Silent(std::string name, double seconds) {
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->name_ = std::move(name);
  clip->length_ = seconds > 0 ? seconds : 0;
  return clip;
}

Mix_Chunk* AudioClip::chunk() const {
  if (!AudioSystem::mixing() || path_.empty()) return nullptr;
  const std::uint32_t device = AudioSystem::device();
  // Openings count from 1 while mixing, so the initial device_ of 0 never matches a real device.
  if (chunk_ && device_ == device) return chunk_.get();
  if (failed_device_ == device) return nullptr;
  chunk_.reset();  // samples of an earlier device
  std::vector<unsigned char> bytes;
  std::string error;
  Mix_Chunk* decoded = nullptr;
  if (ReadAll(path_, bytes, error)) {
    // The final 1 makes the mixer close the SDL_RWops, also on failure. The decoded chunk has its
    // own samples, so bytes may go away afterwards.
    decoded = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (!decoded) error = "the sound file " + path_.string() + " cannot be decoded: " + Mix_GetError();
  }
  if (!decoded) {
    // Later calls for this device return null without reading or logging again. A file that failed
    // on opening 1 is tried once more on opening 2.
    failed_device_ = device;
    Log::Error(error + "; it plays silent");
    return nullptr;
  }
  chunk_.reset(decoded);
  device_ = device;
  return decoded;
}

}  // namespace engine
