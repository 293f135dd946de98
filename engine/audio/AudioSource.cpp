/*
 * Controls one component's sounds through the shared voice table. The table finds them by id_, so
 * the source keeps settings and flags but no list of what it started. Play and PlayOneShot do
 * nothing until OnEnable has set live_. The user's pause and the application's are separate flags,
 * and voices run only when neither is set.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/Voices.h"

namespace engine {
namespace {
std::uint32_t NextId() {
  // Numbering starts at 1, because the voice table reads 0 as no source.
  static std::uint32_t next = 0;
  return ++next;
}
float Clamp01(float v) { return v >= 0 ? (v <= 1 ? v : 1) : 0; }  // NaN reads as 0
}  // namespace

AudioSource::AudioSource() : id_(NextId()) {}
AudioSource::~AudioSource() { voices::StopAll(id_); }

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
  if (clip == clip_) return;
  voices::StopMain(id_);
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  volume_ = Clamp01(volume);
  voices::SetVolume(id_, volume_, mute_);
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  voices::SetVolume(id_, volume_, mute_);
}

void AudioSource::SetLoop(bool loop) { loop_ = loop; }

float AudioSource::Heard(float scale) const { return mute_ ? 0.f : Clamp01(volume_ * scale); }

void AudioSource::Play() {
  if (!live_ || !clip_) return;
  voices::StopMain(id_);
  paused_by_user_ = false;
  // Clearing the user's pause also releases one-shots it was holding. In the background they stay
  // held, and the new voice starts paused.
  if (!paused_by_app_) voices::SetPaused(id_, false);
  voices::Play({id_, clip_, Heard(1), 1, loop_, false, paused_by_app_});
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale) {
  if (!live_ || !clip) return;
  // The scale may exceed 1; just the product is clamped. Volume 0.5 at scale 1.5 is heard at 0.75.
  const float scale = volumeScale >= 0 ? volumeScale : 0;
  voices::Play({id_, clip, Heard(scale), scale, false, true, paused()});
}

void AudioSource::Stop() { voices::StopAll(id_); }

void AudioSource::Pause() {
  paused_by_user_ = true;
  voices::SetPaused(id_, true);
}

void AudioSource::UnPause() {
  paused_by_user_ = false;
  if (!paused()) voices::SetPaused(id_, false);
}

bool AudioSource::isPlaying() const { return voices::IsPlaying(id_); }
int AudioSource::playingVoices() const { return voices::Count(id_); }

void AudioSource::OnEnable() { live_ = true; }

void AudioSource::OnDisable() {
  live_ = false;
  Stop();
}

void AudioSource::OnDestroy() { Stop(); }

void AudioSource::OnApplicationPause(bool paused) {
  paused_by_app_ = paused;
  // A source the user paused stays paused when the application returns.
  voices::SetPaused(id_, this->paused());
}

}  // namespace engine
