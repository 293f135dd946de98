#pragma once
// Time effects: a feedback echo and a small stereo reverb (parallel damped combs into all-passes).
// For loops both can run "wrapped": the input is played through twice and the second pass kept,
// so the tail of the end rings on into the start and the loop joins without a seam.
#include <cstddef>
#include <vector>

#include "tools/sfxgen/Dsp.h"
#include "tools/sfxgen/Filters.h"

namespace sfx {

class Echo {
 public:
  Echo(double seconds, double feedback, double tone_hz);
  float Process(float x);

 private:
  Mono line_;
  std::size_t pos_ = 0;
  float feedback_;
  OnePole tone_;
};

struct ReverbSettings {
  double room = 0.8;     // 0..1, longer tail when larger
  double damp = 0.4;     // 0..1, darker tail when larger
  double size = 1.0;     // scales the delay lengths: smaller rooms sound tighter
  double predelay = 0.0; // seconds
};

class Reverb {
 public:
  explicit Reverb(const ReverbSettings& settings);
  void Process(float in, float& left, float& right);

 private:
  struct Comb {
    Mono buffer;
    std::size_t pos = 0;
    float store = 0.0f;
  };
  struct AllPass {
    Mono buffer;
    std::size_t pos = 0;
  };
  static float Step(Comb& c, float in, float feedback, float damp);
  static float Step(AllPass& a, float in);

  std::vector<Comb> combs_[2];
  std::vector<AllPass> allpasses_[2];
  Mono predelay_;
  std::size_t predelay_pos_ = 0;
  float feedback_, damp_;
};

// Runs `send` through a reverb and returns the wet stereo signal of the same length. With `loop`
// the signal is treated as one period of an endless loop.
Stereo ApplyReverb(const Mono& send, const ReverbSettings& settings, bool loop);
Mono ApplyEcho(const Mono& send, double seconds, double feedback, double tone_hz, bool loop);

}  // namespace sfx
