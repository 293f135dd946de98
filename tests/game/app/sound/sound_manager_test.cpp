// The sound manager: settings at start, the two switches (also while the game is paused), the
// background, variants and overlapping effects, music changes and stops, clip registration, and
// the forwarders.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/game/app/sound/SoundFixture.h"
#include "game/app/sound/SoundManagerExtension.h"
#include "game/app/sound/SoundRegister.h"
#include "engine/tween/Tweens.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;
using Sound = AudioEnums::SoundId;
using Music = AudioEnums::MusicId;

class SoundManagerTest : public testsupport::SoundFixture {
 protected:
  // The clip names let the tests tell which track a voice is playing. The lengths are in seconds,
  // and both music clips outlast the frames run in a test, so a track does not end by itself.
  AudioClipRef calm = AudioClip::Silent("music_background", 30);
  AudioClipRef fast = AudioClip::Silent("music_background_speed_up", 20);
  AudioClipRef tap = AudioClip::Silent("tap_on_button_1", 0.2);

  static void RegisterMusic(SoundManager& m, Music id, const AudioClipRef& clip) { m.RegisterMusic({id, clip}); }
  // Volume of the last voice listed for the source. With no voice it gives -1, so a missing voice
  // cannot pass for one that plays at volume 0.
  static float Heard(const AudioSource& source) {
    const auto voices = VoicesOf(source);
    return voices.empty() ? -1.f : voices.back().volume;
  }
};

// ---- settings at start and the switches ----

struct StartCase {
  bool soundOn, musicOn;
};

class SoundManagerStartTest : public SoundManagerTest, public ::testing::WithParamInterface<StartCase> {};

// Half a second is the full length of the start-up fades, four frames of 1/8 s. A switched-off
// source must end both muted and at volume 0; full level is 1 for effects but 0.6 for music.
TEST_P(SoundManagerStartTest, SourcesFollowTheSavedSettingsOnceTheFadesEnd) {
  const StartCase c = GetParam();
  SoundManager& m = MakeManager(c.soundOn, c.musicOn);
  ASSERT_NE(m.musicSource(), nullptr);
  ASSERT_NE(m.soundSource(), nullptr);
  EXPECT_NE(m.musicSource(), m.soundSource());
  Run(0.5);
  EXPECT_EQ(m.soundSource()->mute(), !c.soundOn);
  EXPECT_FLOAT_EQ(m.soundSource()->volume(), c.soundOn ? 1.0f : 0.0f);
  EXPECT_EQ(m.musicSource()->mute(), !c.musicOn);
  EXPECT_FLOAT_EQ(m.musicSource()->volume(), c.musicOn ? 0.6f : 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Settings, SoundManagerStartTest,
                         ::testing::Values(StartCase{true, true}, StartCase{false, true}, StartCase{true, false},
                                           StartCase{false, false}));

TEST_F(SoundManagerTest, MusicSwitchedOffWhilePausedFadesOutAndMutesThenResumesWhereItWas) {
  SoundManager& m = MakeManager();
  RegisterMusic(m, Music::Background, calm);
  m.PlayMusic(Music::Background, true, true);
  Run(2);
  // Game time stands still from here on, so the fades below can finish only if they do not depend
  // on the time scale.
  engine::Time::SetTimeScale(0);  // the settings panel is open over a paused game

  m.SetStateMusic(false);
  Run(0.25);
  EXPECT_FALSE(m.musicSource()->mute()) << "muted only at the end of the fade";
  EXPECT_GT(m.musicSource()->volume(), 0.0f);
  EXPECT_LT(m.musicSource()->volume(), 0.6f);
  Run(0.25);
  EXPECT_TRUE(m.musicSource()->mute());
  EXPECT_FLOAT_EQ(m.musicSource()->volume(), 0);
  EXPECT_FLOAT_EQ(Heard(*m.musicSource()), 0) << "nothing is heard";
  // Kept for comparison after the music is back: a restarted voice would begin again from 0, while
  // one that went on silently has a larger value.
  const double elapsedWhenOff = VoicesOf(*m.musicSource()).at(0).elapsed;

  Run(1);
  m.SetStateMusic(true);
  EXPECT_FALSE(m.musicSource()->mute()) << "unmuted at once";
  Run(0.5);
  EXPECT_FLOAT_EQ(m.musicSource()->volume(), 0.6f);
  const auto voices = VoicesOf(*m.musicSource());
  ASSERT_EQ(voices.size(), 1u);
  EXPECT_EQ(voices[0].clip, "music_background");
  EXPECT_TRUE(voices[0].loop);
  EXPECT_FLOAT_EQ(voices[0].volume, 0.6f);
  EXPECT_GT(voices[0].elapsed, elapsedWhenOff) << "the same loop went on underneath, not a restart";
}

TEST_F(SoundManagerTest, SoundsSwitchedOffAreSilentAndSwitchedOnHeardAgain) {
  SoundManager& m = MakeManager();
  m.RegisterSound({Sound::TapOnButton, tap});
  m.SetStateSound(false);
  Run(0.5);
  // The effect still gets a voice, at volume 0; had none been started, Heard would return -1 and
  // the test would fail.
  m.PlaySound(Sound::TapOnButton);
  EXPECT_FLOAT_EQ(Heard(*m.soundSource()), 0);

  m.SetStateSound(true);
  // Besides finishing the fade, this outlasts the 0.2 s tap played while muted, so the next
  // reading belongs to the new one.
  Run(0.5);
  m.PlaySound(Sound::TapOnButton);
  EXPECT_FLOAT_EQ(Heard(*m.soundSource()), 1);
}

TEST_F(SoundManagerTest, SwitchingWithoutAnimationActsAtOnce) {
  SoundManager& m = MakeManager();
  // The start-up fades are still pending here, since no frame has run. With false the mute and the
  // volume must be in place on return, so they are read without running a frame.
  m.DisableMusic(false);
  m.DisableSound(false);
  EXPECT_TRUE(m.musicSource()->mute());
  EXPECT_TRUE(m.soundSource()->mute());
  EXPECT_FLOAT_EQ(m.musicSource()->volume(), 0);
  m.EnableMusic(false);
  m.EnableSound(false);
  EXPECT_FALSE(m.musicSource()->mute());
  EXPECT_FLOAT_EQ(m.musicSource()->volume(), 0.6f);
  EXPECT_FLOAT_EQ(m.soundSource()->volume(), 1);
  // Runs for the length of a start-up fade, so that a tween still alive would have time to change
  // the volume.
  Run(0.5);
  EXPECT_FLOAT_EQ(m.musicSource()->volume(), 0.6f) << "the start-up fade was stopped, not left to land later";
}

// ---- the background ----

TEST_F(SoundManagerTest, BackgroundFadesBothOutAndReturnFollowsTheSettings) {
  SoundManager& m = MakeManager();
  RegisterMusic(m, Music::Background, calm);
  m.PlayMusic(Music::Background, true, true);
  Run(1);
  engine::SceneManager::Instance().Pause(true);
  Run(0.5);
  EXPECT_TRUE(m.musicSource()->mute());
  EXPECT_TRUE(m.soundSource()->mute());

  // Written straight to the settings, not through SetStateSound, so the manager can learn of it
  // only by reading the settings again on return.
  Contains::SetIsSoundOn(false);  // switched off elsewhere meanwhile: the return must respect it
  engine::SceneManager::Instance().Pause(false);
  Run(0.5);
  EXPECT_FALSE(m.musicSource()->mute());
  EXPECT_FLOAT_EQ(m.musicSource()->volume(), 0.6f);
  EXPECT_TRUE(m.soundSource()->mute());
  EXPECT_TRUE(m.musicSource()->isPlaying());
}

TEST_F(SoundManagerTest, GoingToTheBackgroundDuringATrackChangeStillStartsTheNewTrack) {
  SoundManager& m = MakeManager();
  RegisterMusic(m, Music::Background, calm);
  RegisterMusic(m, Music::Background_SpeedUp, fast);
  m.PlayMusic(Music::Background, true, true);
  Run(1);
  m.PlayMusic(Music::Background_SpeedUp, true, false);
  Run(0.25);  // half way through the fade-out, before the switch
  // The new track starts at the end of the fade-out, which has 0.25 s left. Going to the
  // background starts a fade of its own in the middle of that, and the waiting track must not be
  // lost with the interrupted one.
  m.PauseStateSound(true);
  Run(0.5);
  m.PauseStateSound(false);
  Run(0.5);
  const auto voices = VoicesOf(*m.musicSource());
  // A single voice shows that the old track was replaced and does not play on beside the new one.
  ASSERT_EQ(voices.size(), 1u);
  EXPECT_EQ(voices[0].clip, "music_background_speed_up");
  EXPECT_FLOAT_EQ(voices[0].volume, 0.6f);
}

// ---- effects ----

TEST_F(SoundManagerTest, EveryRegisteredVariantIsChosenAboutEquallyOften) {
  SoundManager& m = MakeManager();
  for (const char* name : {"tap_on_button_1", "tap_on_button_2", "tap_on_button_3"})
    m.RegisterSound({Sound::TapOnButton, AudioClip::Silent(name, 0.1)});
  std::map<std::string, int> picks;
  // Each of the three variants is expected 1000 times. The spread of such a count is about 26, so
  // the margin of 150 is wide for an even choice yet still catches a skewed one; the fixture's
  // fixed seed makes the run repeatable.
  constexpr int kPlays = 3000;
  for (int i = 0; i < kPlays; ++i) {
    m.PlaySound(Sound::TapOnButton);
    const auto voices = VoicesOf(*m.soundSource());
    ASSERT_EQ(voices.size(), 1u);
    ++picks[std::string(voices[0].clip)];
    // No frame runs in this loop, so without the stop the voices would pile up and the count of
    // one above would fail.
    m.soundSource()->Stop();
  }
  ASSERT_EQ(picks.size(), 3u);
  for (const auto& [name, count] : picks) {
    EXPECT_GT(count, kPlays / 3 - 150) << name;
    EXPECT_LT(count, kPlays / 3 + 150) << name;
  }
}

TEST_F(SoundManagerTest, EffectsOverlapEachOtherAndTheMusic) {
  SoundManager& m = MakeManager();
  RegisterMusic(m, Music::Background, calm);
  m.RegisterSound({Sound::Coins, AudioClip::Silent("coins", 0.5)});
  m.PlayMusic(Music::Background, true, true);
  Run(1);
  m.PlaySound(Sound::Coins);
  Run(0.25);
  m.PlaySound(Sound::Coins);
  EXPECT_EQ(m.soundSource()->playingVoices(), 2) << "the second coin does not cut the first";
  EXPECT_TRUE(m.musicSource()->isPlaying());
  // The second coin started at 0.25 s and lasts 0.5 s, so by 0.75 s both have ended.
  Run(0.5);
  EXPECT_EQ(m.soundSource()->playingVoices(), 0) << "one-shots end on their own";
}

TEST_F(SoundManagerTest, IdentifiersWithoutClipsPlayNothing) {
  SoundManager& m = MakeManager();
  m.PlaySound(Sound::Stars);
  m.PlaySound(Sound::None);
  // Values outside the enumeration, here 99 and below -1, must be treated like identifiers with no
  // clips.
  m.PlaySound(static_cast<Sound>(99));
  m.PlayMusic(Music::Background, true, true);
  m.PlayMusic(static_cast<Music>(-1), true, true);
  Run(1);
  EXPECT_FALSE(m.soundSource()->isPlaying());
  EXPECT_FALSE(m.musicSource()->isPlaying());
}

// ---- music ----

TEST_F(SoundManagerTest, TheSameTrackKeepsPlayingUnlessReset) {
  SoundManager& m = MakeManager();
  RegisterMusic(m, Music::Background, calm);
  // The second argument sets looping and the third asks for a restart when this track is already
  // playing.
  m.PlayMusic(Music::Background, true, false);
  Run(0.5);
  EXPECT_EQ(VoicesOf(*m.musicSource()).size(), 1u) << "starts once the old volume has faded out";
  EXPECT_TRUE(m.musicSource()->loop());
  Run(2);
  EXPECT_FLOAT_EQ(m.musicSource()->volume(), 0.6f);

  m.PlayMusic(Music::Background, true, false);
  Run(0.25);
  EXPECT_FLOAT_EQ(m.musicSource()->volume(), 0.6f) << "no fade";
  // The voice began after the first 0.5 s and has since run for 2 + 0.25 s, so more than 2 s means
  // it was not restarted.
  EXPECT_GT(VoicesOf(*m.musicSource()).at(0).elapsed, 2.0);

  m.PlayMusic(Music::Background, true, true);
  Run(0.25);
  EXPECT_LT(m.musicSource()->volume(), 0.6f) << "fading out";
  // Ends the fade-out, and the restart comes with it. A voice that had merely continued would be
  // at about 2.75 s by now, far above the limit of 0.2.
  Run(0.25);
  const auto voices = VoicesOf(*m.musicSource());
  ASSERT_EQ(voices.size(), 1u);
  EXPECT_LT(voices[0].elapsed, 0.2) << "restarted from the top";
  Run(0.5);
  EXPECT_FLOAT_EQ(m.musicSource()->volume(), 0.6f);
}

TEST_F(SoundManagerTest, AnotherTrackReplacesTheCurrentOneAfterItsFadeOut) {
  SoundManager& m = MakeManager();
  RegisterMusic(m, Music::Background, calm);
  RegisterMusic(m, Music::Background_SpeedUp, fast);
  m.PlayMusic(Music::Background, true, true);
  Run(1);
  m.PlayMusic(Music::Background_SpeedUp, false, false);
  Run(0.25);
  // Half way through the fade-out the old track is still the one playing; the next 0.25 s bring
  // the switch.
  EXPECT_EQ(VoicesOf(*m.musicSource()).at(0).clip, "music_background");
  Run(0.25);
  const auto voices = VoicesOf(*m.musicSource());
  ASSERT_EQ(voices.size(), 1u);
  EXPECT_EQ(voices[0].clip, "music_background_speed_up");
  // The old track looped, so this shows that the loop setting is taken from the new request.
  EXPECT_FALSE(voices[0].loop);
}

TEST_F(SoundManagerTest, ATrackAskedForDuringAChangeWins) {
  SoundManager& m = MakeManager();
  RegisterMusic(m, Music::Background, calm);
  RegisterMusic(m, Music::Background_SpeedUp, fast);
  m.PlayMusic(Music::Background, true, true);
  // One frame into the 0.5 s fade-out, so the first track has not started yet.
  Run(0.125);
  m.PlayMusic(Music::Background_SpeedUp, true, false);  // finishes the first change at once
  // Exactly enough for the second change: 0.5 s of fading out and 0.5 s of fading in, which is why
  // the volume is back at 0.6.
  Run(1);
  const auto voices = VoicesOf(*m.musicSource());
  ASSERT_EQ(voices.size(), 1u);
  EXPECT_EQ(voices[0].clip, "music_background_speed_up");
  EXPECT_FLOAT_EQ(voices[0].volume, 0.6f);
}

TEST_F(SoundManagerTest, StopMusicFadesOutAndStopsAndTheTrackCanStartAgain) {
  SoundManager& m = MakeManager();
  RegisterMusic(m, Music::Background, calm);
  m.PlayMusic(Music::Background, true, true);
  Run(1);
  m.StopMusic();
  // Half way through the fade the voice is still alive; the source stops at the end, not when
  // StopMusic is called.
  Run(0.25);
  EXPECT_TRUE(m.musicSource()->isPlaying());
  Run(0.25);
  EXPECT_FALSE(m.musicSource()->isPlaying());

  // No restart is asked for, so the manager must notice that its track has stopped. If it compared
  // the clip alone, it would leave the music silent.
  m.PlayMusic(Music::Background, true, false);
  Run(1);
  EXPECT_TRUE(m.musicSource()->isPlaying()) << "a stopped track is not one that is still playing";
  EXPECT_FLOAT_EQ(m.musicSource()->volume(), 0.6f);
}

TEST_F(SoundManagerTest, StopMusicInTheMiddleOfAChangeStillStops) {
  SoundManager& m = MakeManager();
  RegisterMusic(m, Music::Background, calm);
  m.PlayMusic(Music::Background, true, true);
  // The first track is still waiting for its fade-out to end, so the stop must also keep it from
  // starting.
  Run(0.25);
  m.StopMusic();
  m.SetStateMusic(true);  // the settings switch stops the stop fade: the stop must not be lost
  // Longer than a complete change, so a track that was still going to start would be playing by
  // the end.
  Run(1);
  EXPECT_FALSE(m.musicSource()->isPlaying());
}

// ---- registration ----

TEST_F(SoundManagerTest, RegistrationCountsOccurrencesAndRemovalTakesOneAway) {
  SoundManager& m = MakeManager();
  m.RegisterSound({Sound::Coins, tap});
  // The same clip under the same identifier is kept twice, so each registration needs a removal of
  // its own.
  m.RegisterSound({Sound::Coins, tap});
  EXPECT_EQ(m.SoundClips(Sound::Coins).size(), 2u);
  m.RemoveSound({Sound::Coins, tap});
  EXPECT_EQ(m.SoundClips(Sound::Coins).size(), 1u);
  // The identifier has clips but not this one, so nothing may be taken away.
  m.RemoveSound({Sound::Coins, calm});  // not registered there
  EXPECT_EQ(m.SoundClips(Sound::Coins).size(), 1u);
  m.RemoveSound({Sound::Coins, tap});
  EXPECT_TRUE(m.SoundClips(Sound::Coins).empty());
  m.RegisterMusic({Music::Background, calm});
  m.RemoveMusic({Music::Background, calm});
  EXPECT_TRUE(m.MusicClips(Music::Background).empty());
}

TEST_F(SoundManagerTest, RegisterHandsItsClipsOverAndTakesThemBackOnlyWhenAutomaticClear) {
  // The manager comes first because a register hands its clips to whichever manager exists when it
  // is enabled.
  SoundManager& m = MakeManager();
  auto& keeps = engine::GameObject::Create("keeps").AddComponent<SoundRegister>(
      std::vector<SoundProperties>{{Sound::Coins, tap}}, std::vector<MusicProperties>{{Music::Background, calm}}, false);
  auto& clears = engine::GameObject::Create("clears").AddComponent<SoundRegister>(
      std::vector<SoundProperties>{{Sound::Stars, tap}}, std::vector<MusicProperties>{}, true);
  EXPECT_EQ(m.SoundClips(Sound::Coins).size(), 1u);
  EXPECT_EQ(m.MusicClips(Music::Background).size(), 1u);
  EXPECT_EQ(m.SoundClips(Sound::Stars).size(), 1u);

  keeps.gameObject().SetActive(false);
  clears.gameObject().SetActive(false);
  EXPECT_EQ(m.SoundClips(Sound::Coins).size(), 1u) << "IsAutomaticClear false leaves its clips registered";
  EXPECT_EQ(m.MusicClips(Music::Background).size(), 1u);
  EXPECT_TRUE(m.SoundClips(Sound::Stars).empty());

  keeps.gameObject().SetActive(true);
  clears.gameObject().SetActive(true);
  // The clip left behind must be recognised when the register is enabled again. The other register
  // took its clip away, so for that one the count goes from 0 back to 1.
  EXPECT_EQ(m.SoundClips(Sound::Coins).size(), 1u) << "enabled again, not doubled";
  EXPECT_EQ(m.SoundClips(Sound::Stars).size(), 1u);
}

TEST_F(SoundManagerTest, RegisterWithoutAManagerDoesNothing) {
  auto& r = engine::GameObject::Create("register").AddComponent<SoundRegister>(
      std::vector<SoundProperties>{{Sound::Coins, tap}}, std::vector<MusicProperties>{}, true);
  // Disabling would take the clips back, and with no manager it must do nothing. The register is
  // then inactive when the manager appears, so its clip does not arrive late.
  r.gameObject().SetActive(false);
  SoundManager& m = MakeManager();
  EXPECT_TRUE(m.SoundClips(Sound::Coins).empty());
}

// ---- lifetime and forwarders ----

TEST_F(SoundManagerTest, ManagerRemovedMidFadeLeavesNoCallbackBehind) {
  SoundManager& m = MakeManager();
  RegisterMusic(m, Music::Background, calm);
  m.PlayMusic(Music::Background, true, true);
  // Taken beforehand, because m must not be used once the component is destroyed.
  AudioSource* music = m.musicSource();
  m.Destroy();  // only the component: its sources stay on the object
  // Longer than the fade that was running, so a callback left behind would be called on a manager
  // that is gone.
  Run(1);
  EXPECT_EQ(SoundManager::Instance(), nullptr);
  EXPECT_FALSE(engine::Tweens::IsTweening(music));
}

TEST_F(SoundManagerTest, ForwardersDoNothingWithoutAManagerAndForwardWithOne) {
  // The first argument is null in both halves of the test; with a manager present the same call
  // plays, so the forwarder does not depend on it.
  SoundManagerExtension::PlayAudioSound(nullptr, Sound::Coins);
  SoundManagerExtension::PlayAudioMusic(nullptr, Music::Background, true, true);
  SoundManagerExtension::SetStateMusic(false);
  SoundManagerExtension::SetStateSound(false);
  EXPECT_EQ(SoundManager::Instance(), nullptr);
  EXPECT_EQ(engine::AudioSystem::playingVoices(), 0);

  // MakeManager writes both settings as on, so switching them off above has no effect on this
  // half.
  SoundManager& m = MakeManager();
  m.RegisterSound({Sound::Coins, tap});
  RegisterMusic(m, Music::Background, calm);
  SoundManagerExtension::PlayAudioSound(nullptr, Sound::Coins);
  EXPECT_EQ(VoicesOf(*m.soundSource()).size(), 1u);
  SoundManagerExtension::PlayAudioMusic(nullptr, Music::Background, true, true);
  // The first track also waits for the fade-out of the empty source, so its voice appears after
  // 0.5 s.
  Run(0.5);
  EXPECT_EQ(VoicesOf(*m.musicSource()).size(), 1u);
  SoundManagerExtension::SetStateMusic(false);
  SoundManagerExtension::SetStateSound(false);
  Run(0.5);
  EXPECT_TRUE(m.musicSource()->mute());
  EXPECT_TRUE(m.soundSource()->mute());
}

TEST_F(SoundManagerTest, ADuplicateManagerMakesNoSourcesAndLeavesTheFirstServing) {
  SoundManager& first = MakeManager();
  engine::GameObject& other = engine::GameObject::Create("other");
  other.AddComponent<SoundManager>();
  EXPECT_EQ(SoundManager::Instance(), &first);
  // Sources are made on the manager's own object, so finding none here shows that the duplicate
  // stopped before creating them.
  EXPECT_EQ(other.GetComponent<AudioSource>(), nullptr);
}

}  // namespace
