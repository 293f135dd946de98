#pragma once
// Filters: a one-pole smoother, the RBJ biquads and a formant bank built from them.
// Coefficient setters keep the filter's state, so a recipe may sweep a filter sample by sample.

namespace sfx {

class OnePole {
 public:
  void SetLowpass(double hz);
  float Lowpass(float x);
  float Highpass(float x) { return x - Lowpass(x); }

 private:
  float a_ = 1.0f;
  float z_ = 0.0f;
};

class Biquad {
 public:
  void SetLowpass(double hz, double q = 0.7071);
  void SetHighpass(double hz, double q = 0.7071);
  void SetBandpass(double hz, double q);  // 0 dB at the centre
  void SetCoefficients(double b0, double b1, double b2, double a1, double a2);  // a0 = 1
  float Process(float x);

 private:
  void Normalise(double b0, double b1, double b2, double a0, double a1, double a2);
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double z1_ = 0, z2_ = 0;
};

// Three vocal-tract resonances: frequency, bandwidth in Hz and level of each.
struct Vowel {
  double freq[3];
  double bandwidth[3];
  double gain[3];
};
Vowel MixVowels(const Vowel& a, const Vowel& b, double t);

// Parallel band-pass resonators that give a buzzy source the colour of a vowel. Set() may be
// called every few samples to glide between vowels (the "mee-ow" of a cat).
class Formant {
 public:
  void Set(const Vowel& v);
  float Process(float x);

 private:
  Biquad bands_[3];
  double gains_[3] = {0, 0, 0};
};

}  // namespace sfx
