#pragma once
// A component that plays clips: its own clip with Play() (looping or not, one at a time), and any
// number of overlapping one-shots. volume and mute apply to everything it plays, including
// one-shots already sounding, so a value tween on SetVolume fades them all. Fades run on
// unscaled time in the tween library; nothing here depends on the game's time scale.
//
// isPlaying() is true while any of its sounds is running: from Play/PlayOneShot until the clip's
// length has passed (never, for a loop) or Stop(). Muted sounds keep running and count as
// playing; paused ones do not, and go on from where they were. It holds the same in a headless
// run, where nothing is mixed. A disabled or inactive source plays nothing and stops when it
// becomes so; it pauses while the application is in the background.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"

namespace engine {

class AudioClip;

class AudioSource : public Component {
 public:
  AudioSource();
  ~AudioSource() override;

  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  // A different clip stops the one Play() started.
  void SetClip(std::shared_ptr<const AudioClip> clip);
  float volume() const { return volume_; }
  void SetVolume(float volume);  // clamped to 0..1
  bool mute() const { return mute_; }
  void SetMute(bool mute);
  bool loop() const { return loop_; }
  void SetLoop(bool loop);  // applies from the next Play()

  // Starts the clip from its beginning (again, if it was playing).
  void Play();
  // Plays `clip` once over whatever already sounds, at volume() x volumeScale.
  void PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale = 1);
  void Stop();  // the clip and every one-shot
  void Pause();
  void UnPause();

  bool isPlaying() const;
  int playingVoices() const;  // its sounds running now (the clip and one-shots)
  std::uint32_t id() const { return id_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  bool paused() const { return paused_by_user_ || paused_by_app_; }
  float Heard(float scale) const;

  std::uint32_t id_;
  std::shared_ptr<const AudioClip> clip_;
  float volume_ = 1;
  bool mute_ = false, loop_ = false;
  bool live_ = false;  // active and enabled
  bool paused_by_user_ = false, paused_by_app_ = false;
};

}  // namespace engine
