#pragma once
// Basic building blocks of the synthesiser: units, a seeded generator, oscillators, envelopes.
// Everything runs at one fixed rate and draws randomness only from Rng, so a recipe renders the
// same samples on every run.
#include <cstdint>
#include <vector>

namespace sfx {

inline constexpr int kSampleRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2.0 * kPi;

using Mono = std::vector<float>;
struct Stereo {
  Mono left, right;
};

int Samples(double seconds);
double Seconds(int samples);
double MidiHz(double midi);
double DbToGain(double db);
double GainToDb(double gain);  // -200 for silence

// xorshift64*: small, fast and identical everywhere (the standard distributions are not).
class Rng {
 public:
  explicit Rng(std::uint64_t seed);
  std::uint64_t Next();
  double Uniform();                      // [0, 1)
  double Range(double lo, double hi);    // [lo, hi)
  float Noise();                         // white, [-1, 1)

 private:
  std::uint64_t state_;
};

// A phase accumulator with band-limited waveforms. Each call advances by one sample at `hz`.
// Saw and square use polyBLEP so that high notes and sweeps do not alias into harsh whistles.
class Osc {
 public:
  explicit Osc(double phase = 0.0) : phase_(phase) {}
  float Sine(double hz);
  float Saw(double hz);
  float Square(double hz, double width = 0.5);
  float Triangle(double hz);
  // Phase-modulated sine: `mod` is added to the phase in radians (the usual "FM" of synths).
  float SinePm(double hz, double mod);

 private:
  double Advance(double hz);  // returns the phase before the step
  double phase_;
};

// sin(2 pi x), from a table: the oscillators' sine.
float SineCycle(double x);

// Envelopes, all functions of time in seconds. They start at 0 so a clip never starts with a jump.
float Adsr(double t, double attack, double decay, double sustain, double release, double gate);
// A raised-cosine attack of `attack` seconds, then exponential decay with time constant `tau`.
float AttackDecay(double t, double attack, double tau);
// AttackDecay as a running generator: one multiply a sample instead of an exponential.
class DecayEnvelope {
 public:
  DecayEnvelope(double attack, double tau);
  float Next();

 private:
  int attack_samples_;
  int pos_ = 0;
  double level_ = 1.0;
  double factor_;
};

// A smooth 0..1 rise over [start, start + length].
float SmoothStep(double t, double start, double length);

// Pitch glides: from `from` to `to` over `duration`, then held.
double SweepExp(double t, double duration, double from, double to);
// Frequency ratio of a vibrato of `depth` semitones at `rate` Hz that fades in after `delay`.
double Vibrato(double t, double rate, double depth, double delay = 0.0);

// Buffer helpers.
void MixInto(Mono& dst, const Mono& src, int offset, float gain = 1.0f);
void Scale(Mono& buffer, float gain);
// A raised-cosine fade over the first and last samples, so edges are always silent.
void FadeEdges(Mono& buffer, double fade_in, double fade_out);

}  // namespace sfx
