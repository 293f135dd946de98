// Loading clips: what a bad file says, and the length known with and without decoding.
#include "engine/audio/AudioClip.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <functional>

#include "AudioFixture.h"

namespace {

using testsupport::AudioFixture;

struct BadFile {
  // Also used as the test's name suffix, so it must be unique and hold only letters, digits or
  // underscores.
  const char* what;
  std::function<void(const testsupport::ScratchDir&)> make;  // makes sound/bad.wav (or not)
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const BadFile& b, std::ostream* os) { *os << b.what; }

class AudioClipLoadErrorTest : public AudioFixture, public ::testing::WithParamInterface<BadFile> {};

TEST_P(AudioClipLoadErrorTest, ErrorNamesTheFile) {
  // SetUp has already created the sound folder, so each case only has to put something, or
  // nothing, at the path.
  GetParam().make(assets);
  engine::AudioClipLoad load = engine::AudioClip::Load("sound/bad.wav");
  EXPECT_FALSE(load.clip);
  // The message must hold the full path under the asset root, not just the relative name given to
  // Load.
  EXPECT_NE(load.error.find((assets / "sound" / "bad.wav").string()), std::string::npos) << load.error;
}

INSTANTIATE_TEST_SUITE_P(
    Files, AudioClipLoadErrorTest,
    ::testing::Values(
        BadFile{"Missing", [](const testsupport::ScratchDir&) {}},
        BadFile{"Empty", [](const testsupport::ScratchDir& d) { testsupport::WriteBytes(d / "sound" / "bad.wav", {}); }},
        BadFile{"Garbage",
                [](const testsupport::ScratchDir& d) {
                  testsupport::WriteBytes(d / "sound" / "bad.wav", testsupport::Bytes(500, 0x5a));
                }},
        BadFile{"HeaderOnly",
                [](const testsupport::ScratchDir& d) {
                  // 30 bytes hold the 12-byte RIFF header, the 8-byte "fmt " chunk header and 10
                  // of its 16 bytes, so the format is cut short and no data chunk follows.
                  testsupport::Bytes wav = testsupport::SineWav({});
                  wav.resize(30);
                  testsupport::WriteBytes(d / "sound" / "bad.wav", wav);
                }},
        BadFile{"AFolder", [](const testsupport::ScratchDir& d) { std::filesystem::create_directories(d / "sound" / "bad.wav"); }}),
    [](const auto& info) { return std::string(info.param.what); });

class AudioClipSilentTest : public AudioFixture {};

TEST_F(AudioClipSilentTest, LengthIsKnownWithoutDecoding) {
  ASSERT_FALSE(mixing_);
  // 33075 frames at 22050 Hz are exactly 1.5 s.
  auto clip = Clip("tap-1", 11025 * 3);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name(), "tap-1");
  EXPECT_DOUBLE_EQ(clip->length(), 1.5);
  EXPECT_EQ(clip->chunk(), nullptr);
}

class AudioClipMixingTest : public AudioFixture {
 protected:
  AudioClipMixingTest() : AudioFixture(engine::AudioMode::Mixing) {}
};

TEST_F(AudioClipMixingTest, DecodedLengthMatchesTheHeader) {
  // mixing_ is what Init returned in SetUp; a machine without an audio device skips instead of
  // failing.
  if (!mixing_) GTEST_SKIP() << "no audio device opens here";
  auto clip = Clip("merge", 11025 * 3);
  ASSERT_TRUE(clip);
  ASSERT_NE(clip->chunk(), nullptr);
  EXPECT_NEAR(clip->length(), 1.5, 0.002);  // resampled to the device rate
  // The rate reported is that of the file, whatever rate the device runs at.
  EXPECT_EQ(clip->sampleRate(), 22050);
}

TEST_F(AudioClipMixingTest, SamplesOfAnEarlierDeviceAreNotPlayed) {
  if (!mixing_) GTEST_SKIP() << "no audio device opens here";
  auto clip = Clip("coins");
  ASSERT_NE(clip->chunk(), nullptr);
  // The clip is held across the second Init, so it has to notice by itself that its decoded
  // samples belong to the earlier device. Its length must survive: 11025 frames at 22050 Hz, 0.5
  // s.
  ASSERT_TRUE(engine::AudioSystem::Init(engine::AudioMode::Mixing));  // a new device, maybe of another format
  EXPECT_EQ(clip->chunk(), nullptr);
  EXPECT_DOUBLE_EQ(clip->length(), 0.5);
}

}  // namespace
