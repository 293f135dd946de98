/*
 * Generates and shapes signals one sample at a time. An oscillator keeps a phase in cycles, steps
 * it by frequency over sample rate and turns the phase before the step into a waveform value. The
 * envelopes turn time, or a running sample count, into a gain, and the buffer helpers mix, scale
 * and fade whole signals. The sine table is the one piece of state shared between callers.
 */
#include "tools/sfxgen/Dsp.h"

#include <algorithm>
#include <cmath>

namespace sfx {

int Samples(double seconds) { return static_cast<int>(std::lround(seconds * kSampleRate)); }
double Seconds(int samples) { return static_cast<double>(samples) / kSampleRate; }
// Note 69 gives 440 Hz, and 12 notes more double it: 81 gives 880 Hz.
double MidiHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }
double DbToGain(double db) { return std::pow(10.0, db / 20.0); }
double GainToDb(double gain) { return gain > 1e-10 ? 20.0 * std::log10(gain) : -200.0; }

// A zero state would stay zero for ever under the shifts and xors, hence the replacement. The
// first four outputs are thrown away so that the seed's bits are mixed before a recipe draws from
// them.
Rng::Rng(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {
  if (state_ == 0) state_ = 0x2545F4914F6CDD1Dull;
  for (int i = 0; i < 4; ++i) Next();
}

std::uint64_t Rng::Next() {
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  return state_ * 0x2545F4914F6CDD1Dull;
}

// Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53, so 1.0 is never
// reached.
double Rng::Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
double Rng::Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
float Rng::Noise() { return static_cast<float>(Uniform() * 2.0 - 1.0); }

namespace {
// sin(2 pi x) from a table with linear interpolation: error under 3e-7 (-130 dB), and several
// times faster than std::sin, which matters for music with thousands of notes.
constexpr int kSineTable = 4096;
// Built on the first call. C++ guards the initialisation of a function's static, so render threads
// may arrive here together. The extra last entry lets the interpolation read t[i + 1] in the last
// interval.
const float* SineTable() {
  static const std::vector<float> table = [] {
    std::vector<float> t(kSineTable + 1);
    for (int i = 0; i <= kSineTable; ++i) t[i] = static_cast<float>(std::sin(kTwoPi * i / kSineTable));
    return t;
  }();
  return table.data();
}

// Two-sample polynomial step correction (polyBLEP) at phase t for a step of `inc` cycles.
double Blep(double t, double inc) {
  // Without a forward step there is no transition to smooth, and the divisions below need inc
  // above zero. Just after the wrap, at t = 0, the result is -1, which moves Saw's value from -1
  // to 0, the middle of its jump.
  if (inc <= 0.0) return 0.0;
  if (t < inc) {
    t /= inc;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - inc) {
    t = (t - 1.0) / inc;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}
}  // namespace

double Osc::Advance(double hz) {
  double p = phase_;
  phase_ += hz / kSampleRate;
  // Taking off the floor, not just 1, also wraps negative frequencies and steps of more than one
  // cycle.
  phase_ -= std::floor(phase_);
  return p;
}

float SineCycle(double x) {
  if (x < 0.0 || x >= 1.0) x -= std::floor(x);
  double pos = x * kSineTable;
  int i = static_cast<int>(pos);
  // A tiny negative x can round to exactly 1.0 when wrapped. The index then drops to the last
  // interval and frac becomes 1, which yields the table's end point.
  if (i >= kSineTable) i = kSineTable - 1;
  float frac = static_cast<float>(pos - i);
  const float* t = SineTable();
  return t[i] + frac * (t[i + 1] - t[i]);
}

float Osc::Sine(double hz) { return SineCycle(Advance(hz)); }

float Osc::SinePm(double hz, double mod) { return SineCycle(Advance(hz) + mod / kTwoPi); }

float Osc::Saw(double hz) {
  // At half a cycle per sample the two correction zones of Blep just meet; a larger step would
  // make them overlap.
  double inc = std::min(hz / kSampleRate, 0.5);
  double p = Advance(hz);
  return static_cast<float>(2.0 * p - 1.0 - Blep(p, inc));
}

float Osc::Square(double hz, double width) {
  double inc = std::min(hz / kSampleRate, 0.5);
  double p = Advance(hz);
  double v = p < width ? 1.0 : -1.0;
  v += Blep(p, inc);
  // Shifts the phase so that the falling edge at p = width lands on the wrap: with width 0.25, p =
  // 0.25 gives q = 1, which wraps to 0. The same correction then applies with the opposite sign.
  double q = p + (1.0 - width);
  q -= std::floor(q);
  v -= Blep(q, inc);
  return static_cast<float>(v);
}

float Osc::Triangle(double hz) {
  // Only the slope jumps, so harmonics fall at 12 dB per octave and aliasing stays far below
  // hearing at the pitches we use; shaped to start at 0 rising, like Sine.
  double p = Advance(hz);
  // Runs through 0, 1, 0 and -1 at phases 0, 0.25, 0.5 and 0.75.
  double v = p < 0.25 ? 4.0 * p : (p < 0.75 ? 2.0 - 4.0 * p : 4.0 * p - 4.0);
  return static_cast<float>(v);
}

float Adsr(double t, double attack, double decay, double sustain, double release, double gate) {
  auto level = [&](double u) {
    if (u < 0.0) return 0.0;
    if (u < attack) return 0.5 - 0.5 * std::cos(kPi * u / attack);
    return sustain + (1.0 - sustain) * std::exp(static_cast<float>(-(u - attack) / std::max(decay, 1e-6)));
  };
  if (t < 0.0) return 0.0f;
  if (t < gate) return static_cast<float>(level(t));
  // The release starts from the level reached at the gate, not from the sustain level, so a short
  // note has no jump: with a 0.1 s attack and a gate of 0.05 s it falls from 0.5.
  double held = level(gate);
  return static_cast<float>(held * std::exp(static_cast<float>(-(t - gate) / std::max(release, 1e-6))));
}

// Envelopes use the float exponential: ample precision for a gain, and far cheaper per sample.
float AttackDecay(double t, double attack, double tau) {
  if (t < 0.0) return 0.0f;
  if (t < attack) return static_cast<float>(0.5 - 0.5 * std::cos(kPi * t / attack));
  return std::exp(static_cast<float>(-(t - attack) / tau));
}

// At least one attack sample keeps the division in Next() valid and makes the first output 0.
// Multiplying by the factor once a sample shrinks the level to 1/e after tau seconds.
DecayEnvelope::DecayEnvelope(double attack, double tau)
    : attack_samples_(std::max(1, Samples(attack))), factor_(std::exp(-1.0 / (tau * kSampleRate))) {}

float DecayEnvelope::Next() {
  if (pos_ < attack_samples_) {
    double v = 0.5 - 0.5 * std::cos(kPi * pos_ / attack_samples_);
    ++pos_;
    return static_cast<float>(v);
  }
  float v = static_cast<float>(level_);
  level_ *= factor_;
  return v;
}

float SmoothStep(double t, double start, double length) {
  // The two early returns also cover a length of zero, which becomes a plain step and never
  // reaches the division.
  if (t <= start) return 0.0f;
  if (t >= start + length) return 1.0f;
  return static_cast<float>(0.5 - 0.5 * std::cos(kPi * (t - start) / length));
}

double SweepExp(double t, double duration, double from, double to) {
  // Equal times cover equal musical intervals: halfway from 200 to 800 Hz is 400 Hz. Both ends
  // must be above zero.
  double u = std::clamp(t / duration, 0.0, 1.0);
  return from * std::pow(to / from, u);
}

double Vibrato(double t, double rate, double depth, double delay) {
  double fade = SmoothStep(t, delay, 0.15);
  if (fade <= 0.0) return 1.0;
  // The exponential equals 2^(semitones / 12), so a full swing of one semitone gives a ratio of
  // about 1.059.
  return std::exp(static_cast<float>(fade * depth * SineCycle(rate * t) * (0.6931471805599453 / 12.0)));
}

void MixInto(Mono& dst, const Mono& src, int offset, float gain) {
  // A negative offset drops the whole source, not just the part before the start.
  if (offset < 0) return;
  size_t need = static_cast<size_t>(offset) + src.size();
  if (dst.size() < need) dst.resize(need, 0.0f);
  for (size_t i = 0; i < src.size(); ++i) dst[offset + i] += gain * src[i];
}

void Scale(Mono& buffer, float gain) {
  for (float& s : buffer) s *= gain;
}

void FadeEdges(Mono& buffer, double fade_in, double fade_out) {
  int n = static_cast<int>(buffer.size());
  // Limited to the buffer so that short clips stay in range; where the two fades overlap, their
  // gains multiply.
  int a = std::min(Samples(fade_in), n);
  int b = std::min(Samples(fade_out), n);
  for (int i = 0; i < a; ++i) buffer[i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * i / a));
  for (int i = 0; i < b; ++i)
    buffer[n - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * i / b));
}

}  // namespace sfx
