/*
 * Keeps one clip list per identifier and plays a random entry: effects as one-shots, music through
 * a fade out, a swap and a fade in. A music change waits in music_step_, with next_clip_ and
 * next_loop_ for a start, until RunMusicStep carries it out, either when the fade out ends or when
 * StopMusicTweens cuts it short. The on/off switches fade the same sources, so they end the
 * running fade before starting their own.
 */
#include "game/app/sound/SoundManager.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "game/content/GameConfig.h"
#include "game/core/PlayerData.h"

using engine::AudioSource;

namespace {

constexpr float kFade = VariablesEnums::AnimationDurationFade;
constexpr float kMusicLevel = VariablesEnums::VolumeMusicPlayer;
constexpr float kSoundLevel = VariablesEnums::VolumeSoundPlayer;

// Returned by reference from SoundClips and MusicClips, so it has to outlive their calls.
const SoundManager::ClipList kNoClips;

// A volume fade on unscaled time; it dies with the source.
engine::Tween Fade(AudioSource& source, float to) {
  // The lambdas outlive this call, so they hold the pointer by value; it is also the target by
  // which Tweens::Kill finds the fade.
  AudioSource* s = &source;
  return engine::To(
             s, [s] { return s->volume(); }, [s](float v) { s->SetVolume(v); }, to, kFade)
      .SetUnscaledTime();
}

// Null outside the array, which Append and RemoveOne ignore: of the 3 music lists, id 2 gives the
// last and id 3 gives null.
template <std::size_t N>
SoundManager::ClipList* ListOf(std::array<SoundManager::ClipList, N>& lists, int id) {
  return id >= 0 && id < static_cast<int>(N) ? &lists[static_cast<std::size_t>(id)] : nullptr;
}

void Append(SoundManager::ClipList* list, const AudioClipRef& clip) {
  if (list && clip) list->push_back(clip);
}

void RemoveOne(SoundManager::ClipList* list, const AudioClipRef& clip) {
  if (!list) return;
  // Shared pointers are compared, so only the same clip object matches, not another one with an
  // equal name.
  const auto it = std::find(list->begin(), list->end(), clip);
  if (it != list->end()) list->erase(it);
}

// The result points into the list and holds only until that list changes; PlayMusic copies the
// clip because its fade outlasts the call.
const AudioClipRef* Pick(const SoundManager::ClipList& clips) {
  if (clips.empty()) return nullptr;
  return &clips[static_cast<std::size_t>(engine::LookRandom::Range(static_cast<int>(clips.size())))];
}

}  // namespace

void SoundManager::Awake() {
  if (!SingletonAwake()) return;
  if (!_MusicAudioSource) _MusicAudioSource = &gameObject().AddComponent<AudioSource>();
  if (!_SoundAudioSource) _SoundAudioSource = &gameObject().AddComponent<AudioSource>();
  SetStateSound(Contains::IsSoundOn());
  if (Contains::IsMusicOn()) EnableMusic(true);
  else DisableMusic(true);
}

void SoundManager::OnDestroy() {
  // The fades' callbacks reach this manager; they must not outlive it when the sources stay.
  if (AudioSource* music = musicSource()) engine::Tweens::Kill(music);
  if (AudioSource* sound = soundSource()) engine::Tweens::Kill(sound);
  SingletonDestroy();
}

void SoundManager::OnApplicationPause(bool paused) { PauseStateSound(paused); }

void SoundManager::PlaySound(SoundId id) {
  last_sound_ = id;
  AudioSource* sound = soundSource();
  const AudioClipRef* clip = Pick(SoundClips(id));
  if (sound && clip) sound->PlayOneShot(*clip);
}

void SoundManager::PlayMusic(MusicId id, bool IsLoop, bool IsReset) {
  AudioSource* music = musicSource();
  if (!music) return;
  // Settles the previous request first: with A still waiting for its fade out, asking for B starts
  // A now, and the test below sees A on the source.
  StopMusicTweens(true);
  // Drawn before the keep test, so asking again for an identifier with several clips can still
  // change the track.
  const AudioClipRef* clip = Pick(MusicClips(id));
  if (!clip) return;
  // Only a track that is still sounding is kept: after StopMusic the same track starts again.
  if (!IsReset && music->clip() && music->isPlaying() && music->clip()->name() == (*clip)->name()) return;
  music_step_ = MusicStep::Start;
  next_clip_ = *clip;
  next_loop_ = IsLoop;
  // The mute flag is left alone: with music switched off the new track runs unheard until
  // EnableMusic unmutes the source.
  engine::NewSequence(music)
      .Append(Fade(*music, 0))
      .AppendCallback([this] { RunMusicStep(); })
      .Append(Fade(*music, kMusicLevel))
      .SetUnscaledTime();
}

void SoundManager::StopMusic() {
  AudioSource* music = musicSource();
  if (!music) return;
  StopMusicTweens(true);
  music_step_ = MusicStep::Stop;
  Fade(*music, 0).OnComplete([this] { RunMusicStep(); });
}

// Carries out the waiting step whether or not Kill ran the fade's callback: if it did, music_step_
// is already None and the second run does nothing.
void SoundManager::StopMusicTweens(bool complete) {
  if (AudioSource* music = musicSource()) engine::Tweens::Kill(music, complete);
  RunMusicStep();
}

void SoundManager::RunMusicStep() {
  AudioSource* music = musicSource();
  const MusicStep step = music_step_;
  // Cleared before acting, so a step is done once; if the source is gone, the step is dropped.
  music_step_ = MusicStep::None;
  if (!music) return;
  if (step == MusicStep::Start) {
    music->SetClip(std::move(next_clip_));
    // Lets go of the clip even if SetClip only copied the pointer.
    next_clip_.reset();
    music->SetLoop(next_loop_);
    music->Play();
  } else if (step == MusicStep::Stop) {
    music->Stop();
  }
}

void SoundManager::FadeIn(AudioSource& source, float level, bool animate) {
  source.SetMute(false);
  if (animate) Fade(source, level);
  else source.SetVolume(level);
}

// Muting waits for the end of the fade, or the fade would not be heard. Callers kill older tweens
// first, since a leftover fade out could mute the source after a later FadeIn.
void SoundManager::FadeOut(AudioSource& source, bool animate) {
  if (animate) {
    AudioSource* s = &source;
    Fade(source, 0).OnComplete([s] { s->SetMute(true); });
  } else {
    source.SetMute(true);
    source.SetVolume(0);
  }
}

void SoundManager::EnableSound(bool IsUseAnimation) {
  if (AudioSource* sound = soundSource()) {
    engine::Tweens::Kill(sound);
    FadeIn(*sound, kSoundLevel, IsUseAnimation);
  }
}

void SoundManager::DisableSound(bool IsUseAnimation) {
  if (AudioSource* sound = soundSource()) {
    engine::Tweens::Kill(sound);
    FadeOut(*sound, IsUseAnimation);
  }
}

void SoundManager::EnableMusic(bool IsUseAnimation) {
  if (AudioSource* music = musicSource()) {
    StopMusicTweens(false);
    FadeIn(*music, kMusicLevel, IsUseAnimation);
  }
}

void SoundManager::DisableMusic(bool IsUseAnimation) {
  if (AudioSource* music = musicSource()) {
    // A track still waiting to start does so here and then fades out, so EnableMusic later finds
    // it running.
    StopMusicTweens(false);
    FadeOut(*music, IsUseAnimation);
  }
}

void SoundManager::SetStateSound(bool isEnable) {
  if (isEnable) EnableSound(true);
  else DisableSound(true);
}

void SoundManager::SetStateMusic(bool isEnable) {
  if (isEnable) EnableMusic(true);
  else DisableMusic(true);
}

void SoundManager::PauseStateSound(bool pauseStatus) {
  if (pauseStatus) {
    DisableMusic(true);
    DisableSound(true);
  } else {
    // With music off and sound on in the settings, the music stays muted and the effects fade back
    // up.
    SetStateMusic(Contains::IsMusicOn());
    SetStateSound(Contains::IsSoundOn());
  }
}

void SoundManager::RegisterSound(const SoundProperties& p) {
  Append(ListOf(_SoundDictionary, static_cast<int>(p.soundId)), p.clip);
}

void SoundManager::RemoveSound(const SoundProperties& p) {
  RemoveOne(ListOf(_SoundDictionary, static_cast<int>(p.soundId)), p.clip);
}

void SoundManager::RegisterMusic(const MusicProperties& p) {
  Append(ListOf(_MusicDictionary, static_cast<int>(p.musicId)), p.clip);
}

void SoundManager::RemoveMusic(const MusicProperties& p) {
  RemoveOne(ListOf(_MusicDictionary, static_cast<int>(p.musicId)), p.clip);
}

const SoundManager::ClipList& SoundManager::SoundClips(SoundId id) const {
  const int i = static_cast<int>(id);
  return i >= 0 && i < AudioEnums::kSoundCount ? _SoundDictionary[static_cast<std::size_t>(i)] : kNoClips;
}

const SoundManager::ClipList& SoundManager::MusicClips(MusicId id) const {
  const int i = static_cast<int>(id);
  return i >= 0 && i < AudioEnums::kMusicCount ? _MusicDictionary[static_cast<std::size_t>(i)] : kNoClips;
}
