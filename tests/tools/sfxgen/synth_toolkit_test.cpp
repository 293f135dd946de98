// The synthesis library behind sfxgen: level meters against known signals, the normaliser's
// two limits, WAV round trips, loop wrapping, the tempo grid, the note parser, band limiting and
// determinism of the rendered clips.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "tools/sfxgen/Catalogue.h"
#include "tools/sfxgen/Dsp.h"
#include "tools/sfxgen/Effects.h"
#include "tools/sfxgen/LoopMix.h"
#include "tools/sfxgen/Loudness.h"
#include "tools/sfxgen/Wav.h"

namespace {

sfx::Mono SineWave(double hz, double amplitude, double seconds, double phase = 0.0) {
  sfx::Mono x(sfx::Samples(seconds));
  for (size_t i = 0; i < x.size(); ++i)
    x[i] = static_cast<float>(amplitude * std::sin(sfx::kTwoPi * hz * i / sfx::kSampleRate + phase));
  return x;
}

// Amplitude of the component at `hz` (Goertzel over the whole buffer).
double ToneAmplitude(const sfx::Mono& x, double hz) {
  double w = sfx::kTwoPi * hz / sfx::kSampleRate, c = 2 * std::cos(w), s1 = 0, s2 = 0;
  for (float v : x) {
    double s = v + c * s1 - s2;
    s2 = s1;
    s1 = s;
  }
  return 2.0 * std::sqrt(s1 * s1 + s2 * s2 - c * s1 * s2) / x.size();
}

// --- meters --------------------------------------------------------------------------------

TEST(LoudnessMeter, ReadsTheReferenceToneAtItsKnownLoudness) {
  // A 997 Hz sine at -20 dBFS peak reads -23.0 LUFS in one channel, 3 dB more in two.
  sfx::Mono tone = SineWave(997.0, 0.1, 3.0);
  sfx::Levels mono = sfx::Measure({tone}, false);
  EXPECT_NEAR(mono.integrated_lufs, -23.0, 0.1);
  EXPECT_NEAR(mono.momentary_max_lufs, -23.0, 0.1);
  EXPECT_NEAR(mono.rms_db, -23.01, 0.05);
  sfx::Levels stereo = sfx::Measure({tone, tone}, false);
  EXPECT_NEAR(stereo.integrated_lufs, -20.0, 0.1);
}

TEST(LoudnessMeter, GatesSilenceOutOfTheIntegratedReading) {
  sfx::Mono x = SineWave(997.0, 0.1, 2.0);
  x.resize(x.size() * 3, 0.0f);  // two thirds silence
  // 17 full blocks plus the three that straddle the end (3/4, 1/2, 1/4 full) pass the gates;
  // ungated, the silence would pull the reading down by almost 5 LU.
  EXPECT_NEAR(sfx::Measure({x}, false).integrated_lufs, -23.0 + 10 * std::log10(18.5 / 20.0), 0.05);
}

TEST(TruePeak, SeesPeaksBetweenSamples) {
  // A quarter-rate sine sampled 45 degrees off its crests: samples reach only 0.707. Whole
  // periods, read as a loop, so no edge adds a peak of its own.
  sfx::Mono x = SineWave(sfx::kSampleRate / 4.0, 0.9, 4400.0 / sfx::kSampleRate, sfx::kPi / 4);
  sfx::Levels lv = sfx::Measure({x}, true);
  EXPECT_NEAR(lv.peak_db, sfx::GainToDb(0.9 * std::sqrt(0.5)), 0.01);
  EXPECT_NEAR(lv.true_peak_db, sfx::GainToDb(0.9), 0.1);
}

// --- normaliser ----------------------------------------------------------------------------

TEST(Normalise, BringsAQuietClipToTheTarget) {
  sfx::Channels ch{SineWave(440.0, 0.01, 1.0)};
  sfx::Normalise(ch, {-16.0, false, -1.5}, false);
  EXPECT_NEAR(sfx::Measure(ch, false).momentary_max_lufs, -16.0, 0.05);
}

TEST(Normalise, StopsAtThePeakCeilingForAShortSpike) {
  sfx::Mono click(sfx::Samples(0.2), 0.0f);
  for (int i = 0; i < 40; ++i) click[1000 + i] = static_cast<float>(0.05 * std::sin(sfx::kPi * i / 40.0));
  sfx::Channels ch{click};
  sfx::Normalise(ch, {-16.0, false, -1.5}, false);
  sfx::Levels lv = sfx::Measure(ch, false);
  EXPECT_NEAR(lv.true_peak_db, -1.5, 0.05);
  EXPECT_LT(lv.momentary_max_lufs, -16.0);
}

// --- WAV -----------------------------------------------------------------------------------

TEST(Wav, RoundTripsStereoWithACorrectHeader) {
  sfx::Channels ch{SineWave(300.0, 0.5, 0.01), SineWave(500.0, -0.25, 0.01)};
  int clipped = -1;
  sfx::Bytes b = sfx::EncodeWav(ch, 44100, &clipped);
  EXPECT_EQ(clipped, 0);
  ASSERT_EQ(b.size(), 44u + ch[0].size() * 4);
  auto u32 = [&](size_t at) { return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24; };
  EXPECT_EQ(u32(4), b.size() - 8);  // RIFF size
  EXPECT_EQ(u32(28), 44100u * 4);   // byte rate
  EXPECT_EQ(b[32], 4);              // block align
  auto back = sfx::DecodeWav(b);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->sample_rate, 44100);
  ASSERT_EQ(back->channels.size(), 2u);
  for (int c = 0; c < 2; ++c)
    for (size_t i = 0; i < ch[c].size(); ++i) ASSERT_NEAR(back->channels[c][i], ch[c][i], 1.0 / 32767);
}

TEST(Wav, CountsAndClampsSamplesBeyondFullScale) {
  int clipped = 0;
  sfx::Bytes b = sfx::EncodeWav({{0.5f, 1.2f, -1.5f, 1.0f}}, 44100, &clipped);
  EXPECT_EQ(clipped, 2);
  auto back = sfx::DecodeWav(b);
  ASSERT_TRUE(back);
  EXPECT_FLOAT_EQ(back->channels[0][1], 1.0f);
  EXPECT_LE(back->channels[0][2], -1.0f);
}

TEST(Wav, RejectsWhatItCannotRead) {
  std::string error;
  EXPECT_FALSE(sfx::DecodeWav(sfx::Bytes{'R', 'I', 'F', 'F'}, &error));
  EXPECT_FALSE(error.empty());
  sfx::Bytes b = sfx::EncodeWav({{0.1f, 0.2f}}, 44100);
  b[40] = 0xff;  // data chunk claims more bytes than the file has
  EXPECT_FALSE(sfx::DecodeWav(b, &error));
}

// --- loops ---------------------------------------------------------------------------------

TEST(LoopMix, ANoteRingingPastTheEndContinuesAtTheStart) {
  const int length = 1000;
  sfx::LoopMix mix(length);
  mix.Add(sfx::Mono(300, 1.0f), length - 100, sfx::Send{1.0, 0.0, 0.0, 0.0});
  sfx::Channels out = mix.Render(sfx::LoopMix::Returns{{}, 0.0, 1, 0.0, 3000.0, 0.0, 0.0});
  EXPECT_FLOAT_EQ(out[0][length - 1], 1.0f);
  EXPECT_FLOAT_EQ(out[0][0], 1.0f);
  EXPECT_FLOAT_EQ(out[0][199], 1.0f);
  EXPECT_FLOAT_EQ(out[0][200], 0.0f);
}

TEST(LoopReverb, TheTailOfTheEndRingsIntoTheStart) {
  sfx::Mono send(sfx::Samples(1.0), 0.0f);
  for (int i = 0; i < 200; ++i) send[send.size() - 300 + i] = 0.5f;
  auto energy = [](const sfx::Mono& x, size_t from, size_t to) {
    double e = 0;
    for (size_t i = from; i < to; ++i) e += x[i] * x[i];
    return e;
  };
  sfx::Stereo once = sfx::ApplyReverb(send, {}, false);
  sfx::Stereo looped = sfx::ApplyReverb(send, {}, true);
  EXPECT_EQ(energy(once.left, 0, 4410), 0.0);
  EXPECT_GT(energy(looped.left, 0, 4410), 1e-4);
}

TEST(Grid, BarsAreWholeSamplesOrTheTempoIsRefused) {
  sfx::Grid g = sfx::MakeGrid(100, 16);
  EXPECT_EQ(g.eighth, 13230);
  EXPECT_EQ(g.length(), 16 * 8 * 13230);
  EXPECT_EQ(g.At(16, 0), 0);   // wraps to the start
  EXPECT_EQ(g.At(0, -1), g.length() - g.eighth);
  EXPECT_THROW(sfx::MakeGrid(97, 16), std::invalid_argument);
}

TEST(ParseLine, ReadsNotesAndRestsAndNamesABadToken) {
  auto notes = sfx::ParseLine("A4:2 r:1 Bb3:0.5 F#5:1");
  ASSERT_EQ(notes.size(), 3u);
  EXPECT_EQ(notes[0].midi, 69);
  EXPECT_DOUBLE_EQ(notes[1].start, 3.0);
  EXPECT_EQ(notes[1].midi, 58);
  EXPECT_EQ(notes[2].midi, 78);
  EXPECT_DOUBLE_EQ(notes[2].start, 3.5);
  for (const char* bad : {"H4:1", "C4", "C4:0", "C44:1", "C4:x"}) {
    try {
      sfx::ParseLine(std::string("A4:1 ") + bad);
      ADD_FAILURE() << bad << " was accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(std::string(bad).substr(0, 2)), std::string::npos) << e.what();
    }
  }
}

// --- oscillators ---------------------------------------------------------------------------

TEST(Oscillator, BandLimitedSawKeepsAliasesFarBelowANaiveOne) {
  // A 4.41 kHz saw: its 9th harmonic (39.69 kHz) folds back to 4.41 kHz... pick one that does
  // not land on a harmonic: 3.7 kHz, 11th harmonic 40.7 kHz folds to 3.4 kHz.
  const double f = 3700.0, alias = sfx::kSampleRate - 11 * f;
  sfx::Osc osc;
  sfx::Mono blep(sfx::kSampleRate), naive(sfx::kSampleRate);
  double phase = 0;
  for (size_t i = 0; i < blep.size(); ++i) {
    blep[i] = osc.Saw(f);
    naive[i] = static_cast<float>(2 * phase - 1);
    phase += f / sfx::kSampleRate;
    phase -= std::floor(phase);
  }
  EXPECT_NEAR(ToneAmplitude(blep, f), 2 / sfx::kPi, 0.1);
  EXPECT_LT(ToneAmplitude(blep, alias), 0.25 * ToneAmplitude(naive, alias));
}

// --- determinism ---------------------------------------------------------------------------

// Two renders in this process agree byte for byte, and agree with what the build's run of sfxgen
// wrote: clips do not depend on the run, the thread or the process.
TEST(Determinism, ClipsRenderToTheSameBytesEveryTime) {
  const std::filesystem::path dir = std::filesystem::path(TIDEPOOL_GENERATED_DIR) / "sound";
  int checked = 0;
  for (const sfx::Recipe& r : sfx::Catalogue()) {
    if (r.file != "box_open.wav" && r.file != "item_touch_talk_trill.wav" && r.file != "music_background_speedup.wav")
      continue;
    SCOPED_TRACE(r.file);
    sfx::Bytes a = sfx::RenderClip(r).wav;
    sfx::Bytes b = sfx::RenderClip(r).wav;
    EXPECT_EQ(a, b);
    auto on_disk = sfx::ReadFile(dir / r.file);
    ASSERT_TRUE(on_disk);
    EXPECT_EQ(a, *on_disk);
    ++checked;
  }
  EXPECT_EQ(checked, 3);
}

TEST(Determinism, ParallelRenderingGivesTheSameClips) {
  std::vector<sfx::Recipe> few = sfx::EffectRecipes();
  few.resize(6);
  auto serial = sfx::RenderAll(few, 1);
  auto parallel = sfx::RenderAll(few, 4);
  for (size_t i = 0; i < few.size(); ++i) EXPECT_EQ(serial[i].wav, parallel[i].wav) << few[i].file;
}

}  // namespace
