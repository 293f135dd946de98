#pragma once
// Sound effects and the music track, each through its own audio source on the manager's object.
// Clips come from SoundRegister components; an identifier with several clips plays one of them
// at random. Switching either off fades it out and mutes it (music keeps running underneath, so
// switching it back on goes on where it is); every fade takes 0.5 s of unscaled time, so it
// works while the game is paused.
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "game/app/sound/AudioEnums.h"
#include "game/core/Singleton.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

using AudioClipRef = std::shared_ptr<const engine::AudioClip>;

struct SoundProperties {
  AudioEnums::SoundId soundId = AudioEnums::SoundId::None;
  AudioClipRef clip;
};

struct MusicProperties {
  AudioEnums::MusicId musicId = AudioEnums::MusicId::None;
  AudioClipRef clip;
};

class SoundManager : public Singleton<SoundManager> {
 public:
  using SoundId = AudioEnums::SoundId;
  using MusicId = AudioEnums::MusicId;
  using ClipList = std::vector<AudioClipRef>;

  // One of the identifier's clips, once, over whatever already sounds; nothing without clips.
  void PlaySound(SoundId id);
  // The identifier last asked for (with or without clips), for the state dump.
  SoundId LastSound() const { return last_sound_; }
  // A clip of `id` on the music source, faded out and in. The clip playing already is kept when
  // it is chosen again, unless IsReset.
  void PlayMusic(MusicId id, bool IsLoop, bool IsReset);
  void StopMusic();

  // The settings switches: a fade either way.
  void SetStateSound(bool isEnable);
  void SetStateMusic(bool isEnable);
  void EnableSound(bool IsUseAnimation);
  void DisableSound(bool IsUseAnimation);
  void EnableMusic(bool IsUseAnimation);
  void DisableMusic(bool IsUseAnimation);

  // Background (true): everything fades out; back (false): both follow the settings again.
  void PauseStateSound(bool pauseStatus);

  // A clip may be registered more than once; removal takes away one occurrence.
  void RegisterSound(const SoundProperties& p);
  void RemoveSound(const SoundProperties& p);
  void RegisterMusic(const MusicProperties& p);
  void RemoveMusic(const MusicProperties& p);

  // The clips registered for an identifier; empty when it has none.
  const ClipList& SoundClips(SoundId id) const;
  const ClipList& MusicClips(MusicId id) const;
  engine::AudioSource* musicSource() const { return _MusicAudioSource.Get(); }
  engine::AudioSource* soundSource() const { return _SoundAudioSource.Get(); }

  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  // What the music source is about to do when its current fade ends. Stopping the source's
  // tweens early does it at once, so that neither a new track nor a stop is ever lost.
  enum class MusicStep { None, Start, Stop };
  SoundId last_sound_ = SoundId::None;

  void StopMusicTweens(bool complete);
  void RunMusicStep();
  static void FadeIn(engine::AudioSource& source, float level, bool animate);
  static void FadeOut(engine::AudioSource& source, bool animate);

  engine::Handle<engine::AudioSource> _MusicAudioSource;
  engine::Handle<engine::AudioSource> _SoundAudioSource;
  std::array<ClipList, AudioEnums::kSoundCount> _SoundDictionary;
  std::array<ClipList, AudioEnums::kMusicCount> _MusicDictionary;
  MusicStep music_step_ = MusicStep::None;
  AudioClipRef next_clip_;
  bool next_loop_ = false;
};
