// Reading a sound's length from its header, which is all a headless run knows of it.
#include "engine/audio/ClipInfo.h"

#include <gtest/gtest.h>


#include "TestClips.h"

namespace {

using testsupport::Bytes;

// Feeds WAV and Ogg bytes built in memory to ReadClipInfo and checks the length, rate and channel
// count it reports, or the reason it gives for refusing. LengthCase rows must be readable; BadCase
// rows must fail with a given fragment in the message. A separate test covers a WAV cut off among
// its samples, which is still accepted.
struct LengthCase {
  const char* what;
  Bytes bytes;
  double seconds;
  int rate, channels;
};
void PrintTo(const LengthCase& c, std::ostream* os) { *os << c.what; }

class ClipInfoLengthTest : public ::testing::TestWithParam<LengthCase> {};

TEST_P(ClipInfoLengthTest, ReadsTheLength) {
  const LengthCase& c = GetParam();
  engine::ClipInfo info;
  std::string error;
  ASSERT_TRUE(engine::ReadClipInfo(c.bytes, info, error)) << error;
  EXPECT_NEAR(info.seconds, c.seconds, 1e-9);
  EXPECT_EQ(info.sampleRate, c.rate);
  EXPECT_EQ(info.channels, c.channels);
}

// Length is frames over rate, as in 10000 / 8000 = 1.25 s. Opus differs: its positions count at 48
// kHz whatever rate the header names, and the pre-skip is taken off first, so (48312 - 312) /
// 48000 = 1.0 s although the reported rate is 44100.
INSTANTIATE_TEST_SUITE_P(
    Files, ClipInfoLengthTest,
    ::testing::Values(
        LengthCase{"wav_mono16", testsupport::SineWav({}), 0.5, 22050, 1},
        LengthCase{"wav_stereo8", testsupport::SineWav({.rate = 8000, .channels = 2, .bits = 8, .frames = 10000}), 1.25,
                   8000, 2},
        LengthCase{"wav_float",
                   testsupport::SineWav({.rate = 44100, .channels = 2, .bits = 32, .isFloat = true, .frames = 4410}), 0.1,
                   44100, 2},
        LengthCase{"wav_list_chunk_first", testsupport::SineWav({.listChunkFirst = true}), 0.5, 22050, 1},
        LengthCase{"wav_open_size", testsupport::SineWav({.openSize = true}), 0.5, 22050, 1},
        LengthCase{"vorbis", testsupport::OggStream(false, 44100, 2, 88200), 2.0, 44100, 2},
        LengthCase{"vorbis_open_last_page", testsupport::OggStream(false, 22050, 1, 11025, 0, true), 0.5, 22050, 1},
        LengthCase{"opus_pre_skip", testsupport::OggStream(true, 44100, 2, 48000 + 312, 312), 1.0, 44100, 2}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(ClipInfoTest, ACutShortWavPlaysWhatIsThere) {
  Bytes wav = testsupport::SineWav({});
  // The 22050 bytes of 16-bit mono samples shrink to 11025, which is 5512 and a half frames. That
  // odd half is why the tolerance below is wider than in the table.
  wav.resize(wav.size() - 11025);  // half the samples lost
  engine::ClipInfo info;
  std::string error;
  ASSERT_TRUE(engine::ReadClipInfo(wav, info, error)) << error;
  EXPECT_NEAR(info.seconds, 0.25, 1e-4);
}

struct BadCase {
  const char* what;
  Bytes bytes;
  const char* reason;  // part of the error
};
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.what; }

template <std::size_t N>
Bytes Text(const char (&s)[N]) {
  // N includes the terminator the compiler adds, hence the - 1. Taking the array by reference
  // keeps its size, where a char pointer would end at the first NUL.
  return Bytes(s, s + N - 1);  // embedded NULs included
}
Bytes WavWithoutData() {
  Bytes b = testsupport::SineWav({.frames = 0});
  // With no frames the file ends in the 8-byte header of the data chunk; cutting that off leaves
  // only the format.
  b.resize(b.size() - 8);
  return b;
}
Bytes WavWithZeroChannels() {
  Bytes b = testsupport::SineWav({});
  // Offset 22 is 12 bytes of RIFF header, 8 of chunk header and 2 of format tag. The count is
  // little-endian and was 1, so clearing the low byte makes it zero.
  b[22] = 0;  // the channel count of the format chunk
  return b;
}
Bytes OggOfAnotherCodec() {
  Bytes b;
  // The literal is split because a hex escape takes every hex digit that follows, and the F of
  // FLAC is one.
  testsupport::OggPage(b, 0, 1, Text("\x7F" "FLAC...."));
  return b;
}

class ClipInfoRejectTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(ClipInfoRejectTest, SaysWhyItCannotPlay) {
  engine::ClipInfo info;
  std::string error;
  EXPECT_FALSE(engine::ReadClipInfo(GetParam().bytes, info, error));
  EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Files, ClipInfoRejectTest,
    ::testing::Values(BadCase{"empty", {}, "empty"}, BadCase{"text", Text("hello, not a sound"), "not a WAV or Ogg"},
                      BadCase{"mp3", Text("ID3\x04\x00\x00\x00\x00\x00\x00"), "not a WAV or Ogg"},
                      BadCase{"wav_without_data", WavWithoutData(), "no data chunk"},
                      BadCase{"wav_zero_channels", WavWithZeroChannels(), "no channels"},
                      BadCase{"riff_header_only", Text("RIFF\x04\x00\x00\x00WAVE"), "no format chunk"},
                      BadCase{"ogg_other_codec", OggOfAnotherCodec(), "neither Vorbis nor Opus"},
                      BadCase{"ogg_cut_short", Text("OggS\x00\x02"), "cut short"}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
