/*
 * Smooths and colours a signal sample by sample with recursive filters. The setters turn a
 * frequency and a width into coefficients, and the processing calls combine these with the state
 * left by earlier samples. One filter object therefore serves one signal, fed in order. The
 * formant bank sums three band-passes fed with the same input.
 */
#include "tools/sfxgen/Filters.h"

#include <algorithm>
#include <cmath>

#include "tools/sfxgen/Dsp.h"

namespace sfx {

namespace {
// Keeps the angle above zero and below half the sample rate; at 44100 Hz the upper limit is 21609
// Hz.
double Omega(double hz) { return kTwoPi * std::clamp(hz, 1.0, 0.49 * kSampleRate) / kSampleRate; }
}  // namespace

void OnePole::SetLowpass(double hz) {
  a_ = static_cast<float>(1.0 - std::exp(-Omega(hz)));
}

float OnePole::Lowpass(float x) {
  z_ += a_ * (x - z_);
  return z_;
}

void Biquad::Normalise(double b0, double b1, double b2, double a0, double a1, double a2) {
  // Dividing by a0 here spares Process() a division per sample.
  b0_ = b0 / a0;
  b1_ = b1 / a0;
  b2_ = b2 / a0;
  a1_ = a1 / a0;
  a2_ = a2 / a0;
}

void Biquad::SetCoefficients(double b0, double b1, double b2, double a1, double a2) {
  Normalise(b0, b1, b2, 1.0, a1, a2);
}

void Biquad::SetLowpass(double hz, double q) {
  double w = Omega(hz), c = std::cos(w), alpha = std::sin(w) / (2.0 * q);
  Normalise((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::SetHighpass(double hz, double q) {
  double w = Omega(hz), c = std::cos(w), alpha = std::sin(w) / (2.0 * q);
  Normalise((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::SetBandpass(double hz, double q) {
  double w = Omega(hz), c = std::cos(w), alpha = std::sin(w) / (2.0 * q);
  Normalise(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

float Biquad::Process(float x) {
  // Transposed direct form II: well behaved when coefficients change while running.
  double y = b0_ * x + z1_;
  // Reads z2_ before the next line replaces it; swapping the two would lose one sample of delay.
  z1_ = b1_ * x - a1_ * y + z2_;
  z2_ = b2_ * x - a2_ * y;
  return static_cast<float>(y);
}

Vowel MixVowels(const Vowel& a, const Vowel& b, double t) {
  Vowel v{};
  for (int i = 0; i < 3; ++i) {
    v.freq[i] = a.freq[i] + (b.freq[i] - a.freq[i]) * t;
    v.bandwidth[i] = a.bandwidth[i] + (b.bandwidth[i] - a.bandwidth[i]) * t;
    v.gain[i] = a.gain[i] + (b.gain[i] - a.gain[i]) * t;
  }
  return v;
}

void Formant::Set(const Vowel& v) {
  for (int i = 0; i < 3; ++i) {
    // Q is centre over bandwidth: 800 Hz with a width of 80 Hz gives 10. The 10 Hz minimum
    // prevents a division by zero.
    bands_[i].SetBandpass(v.freq[i], v.freq[i] / std::max(v.bandwidth[i], 10.0));
    gains_[i] = v.gain[i];
  }
}

float Formant::Process(float x) {
  double y = 0.0;
  for (int i = 0; i < 3; ++i) y += gains_[i] * bands_[i].Process(x);
  return static_cast<float>(y);
}

}  // namespace sfx
