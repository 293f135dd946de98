// Loading clips: what a bad file says, and the length known with and without decoding.
#include "engine/audio/AudioClip.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "AudioFixture.h"
#include "engine/core/Log.h"

namespace {

using testsupport::AudioFixture;

// Loads broken and good sound files through AudioClip and checks what a caller gets: an error
// naming the file, or a clip whose length comes from its header. Each BadFile writes (or leaves
// out) sound/bad.wav in the fixture's scratch folder, and the parameterized test then loads that
// one path. The remaining tests build good clips with the fixture's Clip helper, in silent mode
// and on a mixing device, where chunk() supplies the decoded samples.
struct BadFile {
  const char* what;
  std::function<void(const testsupport::ScratchDir&)> make;  // makes sound/bad.wav (or not)
};
// GoogleTest finds this overload by argument-dependent lookup, so a failure shows the case's name
// rather than the raw bytes of the struct.
void PrintTo(const BadFile& b, std::ostream* os) { *os << b.what; }

class AudioClipLoadErrorTest : public AudioFixture, public ::testing::WithParamInterface<BadFile> {};

TEST_P(AudioClipLoadErrorTest, ErrorNamesTheFile) {
  GetParam().make(assets);
  engine::AudioClipLoad load = engine::AudioClip::Load("sound/bad.wav");
  EXPECT_FALSE(load.clip);
  EXPECT_NE(load.error.find((assets / "sound" / "bad.wav").string()), std::string::npos) << load.error;
}

INSTANTIATE_TEST_SUITE_P(
    Files, AudioClipLoadErrorTest,
    ::testing::Values(
        BadFile{"Missing", [](const testsupport::ScratchDir&) {}},
        BadFile{"Empty", [](const testsupport::ScratchDir& d) { testsupport::WriteBytes(d / "sound" / "bad.wav", {}); }},
        BadFile{"Garbage",
                [](const testsupport::ScratchDir& d) {
                  // The repeated byte is the letter Z, so the file starts with neither RIFF nor
                  // OggS.
                  testsupport::WriteBytes(d / "sound" / "bad.wav", testsupport::Bytes(500, 0x5a));
                }},
        BadFile{"HeaderOnly",
                [](const testsupport::ScratchDir& d) {
                  testsupport::Bytes wav = testsupport::SineWav({});
                  // Thirty bytes end inside the format chunk: 12 for the RIFF header, 8 for the
                  // chunk header, then 10 of its 16 bytes.
                  wav.resize(30);
                  testsupport::WriteBytes(d / "sound" / "bad.wav", wav);
                }},
        BadFile{"AFolder", [](const testsupport::ScratchDir& d) { std::filesystem::create_directories(d / "sound" / "bad.wav"); }}),
    [](const auto& info) { return std::string(info.param.what); });

class AudioClipSilentTest : public AudioFixture {};

TEST_F(AudioClipSilentTest, LengthIsKnownWithoutDecoding) {
  ASSERT_FALSE(mixing_);
  // 33075 frames at 22050 Hz make 1.5 s.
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
  if (!mixing_) GTEST_SKIP() << "no audio device opens here";
  auto clip = Clip("merge", 11025 * 3);
  ASSERT_TRUE(clip);
  ASSERT_NE(clip->chunk(), nullptr);
  EXPECT_NEAR(clip->length(), 1.5, 0.002);  // resampled to the device rate
  // This stays the rate of the file, whatever rate the samples were converted to.
  EXPECT_EQ(clip->sampleRate(), 22050);
}

TEST_F(AudioClipMixingTest, ANewDeviceGetsSamplesDecodedForIt) {
  if (!mixing_) GTEST_SKIP() << "no audio device opens here";
  auto clip = Clip("coins");
  ASSERT_NE(clip->chunk(), nullptr);
  const std::uint32_t first = engine::AudioSystem::device();
  // Samples are converted to the format of the open device, so a chunk made for the first one
  // can't simply be kept.
  ASSERT_TRUE(engine::AudioSystem::Init(engine::AudioMode::Mixing));  // a new device, maybe of another format
  ASSERT_NE(engine::AudioSystem::device(), first);
  EXPECT_NE(clip->chunk(), nullptr) << "a clip survives the device it was first played on";
  EXPECT_DOUBLE_EQ(clip->length(), 0.5);
}

TEST_F(AudioClipMixingTest, SamplesAreReadWhenFirstPlayedAndAFailureIsSaidOnce) {
  if (!mixing_) GTEST_SKIP() << "no audio device opens here";
  auto clip = Clip("gone");
  ASSERT_TRUE(clip);
  // Loading took the header only: the file can go (or break) before the clip first plays.
  std::filesystem::remove(assets / "sound" / "gone.wav");
  const std::filesystem::path log = assets / "log.txt";
  ASSERT_TRUE(engine::Log::OpenFile(log));
  EXPECT_DOUBLE_EQ(clip->length(), 0.5);
  EXPECT_EQ(clip->chunk(), nullptr);
  EXPECT_EQ(clip->chunk(), nullptr) << "asked again, it stays silent without trying the file again";
  // Closed before reading, so that buffered lines are in the file when they are counted.
  engine::Log::CloseFile();
  std::ifstream in(log);
  std::string line;
  int errors = 0;
  while (std::getline(in, line)) errors += line.find("gone.wav") != std::string::npos ? 1 : 0;
  EXPECT_EQ(errors, 1);
}

}  // namespace
