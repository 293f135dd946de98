// What game logic sees of a playing source, in a headless run (nothing mixed) and on a mixing
// device: how long it plays, how one-shots overlap, pause, mute and volume, music switching.
#include "engine/audio/AudioSource.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "AudioFixture.h"
#include "engine/core/GameObject.h"

namespace {

using engine::AudioSource;
using engine::AudioSystem;
using engine::VoiceInfo;
using testsupport::AudioFixture;

// Drives sources with hand-stepped time and compares what they report with the voice list that
// AudioSystem keeps for all sources. VoicesOf picks one source's entries from that list by id,
// which shows clip, loop flag and effective volume as well as the count. Most tests run silent,
// where a voice ends purely by stepped time. The mixing test at the end reuses the same setup and
// asks SDL_mixer whether its channels agree with the list.
std::vector<VoiceInfo> VoicesOf(const AudioSource& source) {
  std::vector<VoiceInfo> all, mine;
  AudioSystem::Voices(all);
  for (const VoiceInfo& v : all)
    if (v.source == source.id()) mine.push_back(v);
  return mine;
}

class AudioSourceTest : public AudioFixture {
 protected:
  // The mode is a parameter so that the mixing fixture below can inherit NewSource.
  explicit AudioSourceTest(engine::AudioMode mode = engine::AudioMode::Silent) : AudioFixture(mode) {}
  // The game object owns the component, so the returned reference is good only until that object
  // is destroyed.
  AudioSource& NewSource(const char* name = "speaker") {
    return engine::GameObject::Create(name).AddComponent<AudioSource>();
  }
};

TEST_F(AudioSourceTest, PlaysForTheClipLengthInAHeadlessRun) {
  ASSERT_FALSE(mixing_);
  AudioSource& source = NewSource();
  source.SetClip(Clip("merge"));  // 0.5 s
  EXPECT_FALSE(source.isPlaying());
  source.Play();
  EXPECT_TRUE(source.isPlaying());
  // The steps are sums of powers of two, so 0.375 + 0.125 is exactly 0.5 and the voice must end on
  // that step, with no rounding to allow for.
  Step(0.375);
  EXPECT_TRUE(source.isPlaying());
  Step(0.125);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(AudioSystem::playingVoices(), 0);

  // Play again restarts from the beginning.
  source.Play();
  Step(0.375);
  source.Play();
  // 0.75 s have passed since the first Play, longer than the clip, but only 0.375 s since the
  // restart, so 0.125 s remain.
  Step(0.375);
  EXPECT_TRUE(source.isPlaying());
  // A restart replaces the voice of the source's clip instead of adding a second one.
  EXPECT_EQ(source.playingVoices(), 1);
  Step(0.125);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, RunsOnUnscaledTime) {
  AudioSource& source = NewSource();
  source.SetClip(Clip("merge"));
  engine::Time::SetTimeScale(0);  // a paused game still hears its sounds end
  source.Play();
  Step(0.5);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, ALoopPlaysUntilStopped) {
  AudioSource& music = NewSource("music");
  music.SetClip(Clip("calm"));
  music.SetLoop(true);
  music.Play();
  // Twenty times the length of the clip, so a voice that ended after one pass would show.
  Step(10);
  EXPECT_TRUE(music.isPlaying());
  music.Stop();
  EXPECT_FALSE(music.isPlaying());
  EXPECT_EQ(AudioSystem::playingVoices(), 0);
}

TEST_F(AudioSourceTest, SwitchingTracksLeavesOneLoopPlayingTheNewClip) {
  AudioSource& music = NewSource("music");
  auto calm = Clip("calm"), fast = Clip("fast", 22050);
  music.SetLoop(true);
  music.SetClip(calm);
  music.Play();
  Step(0.25);
  // Changing the clip stops the old voice but doesn't start the new clip; that takes another Play.
  music.SetClip(fast);
  EXPECT_FALSE(music.isPlaying());  // a new clip stops the old one
  music.Play();
  Step(5);
  // Asserted rather than expected, because the next lines index the first element.
  ASSERT_EQ(VoicesOf(music).size(), 1u);
  EXPECT_EQ(VoicesOf(music)[0].clip, "fast");
  EXPECT_TRUE(VoicesOf(music)[0].loop);
  // Setting the clip it already has changes nothing.
  music.SetClip(fast);
  EXPECT_TRUE(music.isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndEndOneByOne) {
  AudioSource& effects = NewSource("effects");
  auto tap = Clip("tap");  // 0.5 s
  for (int i = 0; i < 3; ++i) {
    effects.PlayOneShot(tap);
    Step(0.125);
  }
  // Started at 0, 0.125 and 0.25; now is 0.375.
  EXPECT_EQ(effects.playingVoices(), 3);
  EXPECT_EQ(AudioSystem::playingVoices(), 3);
  // Now at 0.5 the first one-shot is over; the others follow at 0.625 and 0.75, each 0.5 s after
  // its own start.
  Step(0.125);
  EXPECT_EQ(effects.playingVoices(), 2);
  Step(0.125);
  EXPECT_EQ(effects.playingVoices(), 1);
  EXPECT_TRUE(effects.isPlaying());
  Step(0.125);
  EXPECT_EQ(effects.playingVoices(), 0);
  EXPECT_FALSE(effects.isPlaying());
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheSourcesOwnClip) {
  AudioSource& source = NewSource();
  source.SetClip(Clip("long", 11025 * 4));  // 2 s
  source.Play();
  source.PlayOneShot(Clip("tap"));
  EXPECT_EQ(source.playingVoices(), 2);
  source.Play();  // restarting the clip leaves the one-shot alone
  EXPECT_EQ(source.playingVoices(), 2);
  source.Stop();  // Stop ends both
  EXPECT_EQ(source.playingVoices(), 0);
}

TEST_F(AudioSourceTest, WhenEveryVoiceIsBusyTheOldestOneShotMakesRoomAndLoopsStay) {
  auto calm = Clip("calm");
  AudioSource& music = NewSource("music");
  music.SetClip(calm);
  music.SetLoop(true);
  music.Play();
  AudioSource& effects = NewSource("effects");
  auto tap = Clip("tap", 22050 * 10);  // 10 s, so none ends during the test
  // The loop holds one voice, so the first kVoices - 1 one-shots find room and the last 9 each
  // push out the oldest one-shot. A sound replaced this way doesn't count as dropped, so
  // droppedSounds() stays 0.
  for (int i = 0; i < AudioSystem::kVoices + 8; ++i) effects.PlayOneShot(tap);
  EXPECT_TRUE(music.isPlaying());
  EXPECT_EQ(effects.playingVoices(), AudioSystem::kVoices - 1);
  EXPECT_EQ(AudioSystem::playingVoices(), AudioSystem::kVoices);
  EXPECT_EQ(AudioSystem::droppedSounds(), 0);

  // With nothing but loops there is no room, and the one-shot is dropped, not a loop.
  std::vector<AudioSource*> loops;
  // Counts from 1 because the music already holds a voice. Each new loop takes the voice of a
  // one-shot, until loops fill them all.
  for (int i = 1; i < AudioSystem::kVoices; ++i) {
    AudioSource& s = NewSource("loop");
    s.SetClip(calm);
    s.SetLoop(true);
    s.Play();
    loops.push_back(&s);
  }
  EXPECT_EQ(effects.playingVoices(), 0);
  effects.PlayOneShot(tap);
  EXPECT_EQ(effects.playingVoices(), 0);
  EXPECT_EQ(AudioSystem::droppedSounds(), 1);
  EXPECT_TRUE(music.isPlaying());
  for (AudioSource* s : loops) EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceTest, TheApplicationInTheBackgroundPausesSoundsWhereTheyAre) {
  AudioSource& source = NewSource();
  source.SetClip(Clip("merge"));  // 0.5 s
  source.Play();
  source.PlayOneShot(Clip("tap", 22050));  // 1 s
  Step(0.25);
  // While the application is paused isPlaying() reads false, yet the voices are kept with the time
  // they have left.
  engine::SceneManager::Instance().Pause(true);
  EXPECT_FALSE(source.isPlaying());
  // Far longer than both sounds: if paused time counted, nothing would be left to resume.
  Step(30);
  EXPECT_FALSE(source.isPlaying());
  engine::SceneManager::Instance().Pause(false);
  EXPECT_EQ(source.playingVoices(), 2);
  Step(0.125);
  EXPECT_EQ(source.playingVoices(), 2);
  Step(0.125);  // the clip had 0.25 s left
  EXPECT_EQ(source.playingVoices(), 1);
  Step(0.5);  // the one-shot had 0.75 s left
  EXPECT_EQ(source.playingVoices(), 0);
}

TEST_F(AudioSourceTest, APauseByTheGameOutlastsTheApplicationComingBack) {
  AudioSource& source = NewSource();
  source.SetClip(Clip("merge"));
  source.Play();
  // The game's pause and the application's are kept apart. Coming back to the foreground lifts
  // only the latter, so the source stays paused until UnPause.
  source.Pause();
  engine::SceneManager::Instance().Pause(true);
  engine::SceneManager::Instance().Pause(false);
  EXPECT_FALSE(source.isPlaying());
  source.UnPause();
  EXPECT_TRUE(source.isPlaying());
  // No time was stepped before the pause, so the whole 0.5 s is still to play.
  Step(0.5);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, VolumeAndMuteApplyToEverythingItPlays) {
  AudioSource& source = NewSource();
  source.SetClip(Clip("long", 11025 * 4));
  source.SetVolume(0.5f);
  source.Play();
  source.PlayOneShot(Clip("tap", 22050), 0.5f);
  // Sorted, so the comparisons don't depend on the order in which voices are listed.
  auto heard = [&] {
    std::vector<float> v;
    for (const VoiceInfo& i : VoicesOf(source)) v.push_back(i.volume);
    std::sort(v.begin(), v.end());
    return v;
  };
  // A one-shot's own volume is multiplied by the source's: 0.5 * 0.5 = 0.25, next to 0.5 for the
  // clip. These values are exact in binary, so plain equality works.
  EXPECT_EQ(heard(), (std::vector<float>{0.25f, 0.5f}));

  source.SetMute(true);
  EXPECT_EQ(heard(), (std::vector<float>{0.f, 0.f}));
  EXPECT_TRUE(source.isPlaying());  // muted sounds go on
  source.SetVolume(1.f);            // a fade while muted stays silent
  EXPECT_EQ(heard(), (std::vector<float>{0.f, 0.f}));
  source.SetMute(false);
  // The volume set while muted takes effect now, also on voices already playing: 1 * 0.5 for the
  // one-shot and 1 for the clip.
  EXPECT_EQ(heard(), (std::vector<float>{0.5f, 1.f}));

  // A value tween drives the getter and setter; out-of-range values are clamped.
  for (float step : {0.f, 0.25f, 0.75f}) {
    source.SetVolume(step);
    EXPECT_EQ(source.volume(), step);
  }
  source.SetVolume(3.f);
  EXPECT_EQ(source.volume(), 1.f);
  source.SetVolume(-1.f);
  EXPECT_EQ(source.volume(), 0.f);
  // NaN compares false with everything, so a plain comparison clamp could let it through to the
  // mixer.
  source.SetVolume(std::nanf(""));
  EXPECT_EQ(source.volume(), 0.f);
}

TEST_F(AudioSourceTest, AnInactiveSourceIsSilentAndADestroyedOneFreesItsVoices) {
  AudioSource& source = NewSource();
  source.SetClip(Clip("calm"));
  source.SetLoop(true);
  source.Play();
  source.gameObject().SetActive(false);
  EXPECT_FALSE(source.isPlaying());
  // Play and PlayOneShot do nothing on an inactive object, and the requests aren't saved up: after
  // reactivation there are two voices, one for each new call.
  source.Play();
  source.PlayOneShot(Clip("tap"));
  EXPECT_FALSE(source.isPlaying());
  source.gameObject().SetActive(true);
  source.Play();
  source.PlayOneShot(Clip("tap"));
  EXPECT_EQ(source.playingVoices(), 2);

  source.gameObject().Destroy();
  // Destroy takes effect at the end of the frame. From then on the source reference is dead, so
  // the check asks AudioSystem for the total instead.
  engine::SceneManager::Instance().EndOfFrame();
  EXPECT_EQ(AudioSystem::playingVoices(), 0);
}

TEST_F(AudioSourceTest, NothingToPlayIsNotAnError) {
  AudioSource& source = NewSource();
  source.Play();
  source.PlayOneShot(nullptr);
  EXPECT_FALSE(source.isPlaying());
  // A clip known only by name and length still takes a voice for that long, so game logic can wait
  // for it as for any other.
  auto silent = engine::AudioClip::Silent("placeholder", 0.25);
  source.PlayOneShot(silent);
  EXPECT_TRUE(source.isPlaying());
  Step(0.25);
  EXPECT_FALSE(source.isPlaying());
}

// The same books on a device that mixes: the mixer channels follow them.
class AudioSourceMixingTest : public AudioSourceTest {
 protected:
  AudioSourceMixingTest() : AudioSourceTest(engine::AudioMode::Mixing) {}
};

TEST_F(AudioSourceMixingTest, MixerChannelsFollowPlayVolumeMutePauseAndStop) {
  if (!mixing_) GTEST_SKIP() << "no audio device opens here";
  AudioSource& source = NewSource();
  source.SetClip(Clip("calm"));
  source.SetLoop(true);
  source.SetVolume(0.5f);
  source.Play();
  // Four seconds long, so it doesn't run out on a real device while the checks are made.
  source.PlayOneShot(Clip("tap", 22050 * 4), 0.5f);
  // A copy taken once: the channel numbers are still needed after Stop, when the source has no
  // voices left to list.
  std::vector<VoiceInfo> voices = VoicesOf(source);
  ASSERT_EQ(voices.size(), 2u);
  for (const VoiceInfo& v : voices) {
    EXPECT_TRUE(Mix_Playing(v.channel)) << v.clip;
    // A volume of -1 makes Mix_Volume report the setting without changing it. MIX_MAX_VOLUME is
    // 128, so 0.5 becomes 64 and 0.25 becomes 32.
    EXPECT_EQ(Mix_Volume(v.channel, -1), std::lround(v.volume * MIX_MAX_VOLUME)) << v.clip;
  }
  source.SetMute(true);
  for (const VoiceInfo& v : voices) EXPECT_EQ(Mix_Volume(v.channel, -1), 0);
  source.SetMute(false);
  // Compared as a sum, since either voice may come first in the list.
  EXPECT_EQ(Mix_Volume(voices[0].channel, -1) + Mix_Volume(voices[1].channel, -1), 64 + 32);

  engine::SceneManager::Instance().Pause(true);
  for (const VoiceInfo& v : voices) EXPECT_TRUE(Mix_Paused(v.channel));
  engine::SceneManager::Instance().Pause(false);
  for (const VoiceInfo& v : voices) EXPECT_FALSE(Mix_Paused(v.channel));

  source.Stop();
  for (const VoiceInfo& v : voices) EXPECT_FALSE(Mix_Playing(v.channel));
}

}  // namespace
