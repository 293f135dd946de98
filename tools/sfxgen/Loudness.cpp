#include "tools/sfxgen/Loudness.h"

#include <algorithm>
#include <cmath>

#include "tools/sfxgen/Filters.h"

namespace sfx {

namespace {

// The two K-weighting stages of BS.1770 designed for our rate (the published coefficients are
// for 48 kHz only).
void SetKWeighting(Biquad& shelf, Biquad& highpass) {
  const double fs = kSampleRate;
  {
    const double f0 = 1681.974450955533, gain_db = 3.999843853973347, q = 0.7071752369554196;
    double k = std::tan(kPi * f0 / fs);
    double vh = std::pow(10.0, gain_db / 20.0);
    double vb = std::pow(vh, 0.4996667741545416);
    double a0 = 1.0 + k / q + k * k;
    shelf.SetCoefficients((vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0,
                          (vh - vb * k / q + k * k) / a0, 2.0 * (k * k - 1.0) / a0,
                          (1.0 - k / q + k * k) / a0);
  }
  {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    double k = std::tan(kPi * f0 / fs);
    double a0 = 1.0 + k / q + k * k;
    highpass.SetCoefficients(1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0);
  }
}

// Mean square of the K-weighted signal per 100 ms step, summed over channels.
std::vector<double> WeightedPowerSteps(const Channels& channels, int step) {
  size_t n = channels.empty() ? 0 : channels[0].size();
  size_t steps = (n + step - 1) / step;
  std::vector<double> power(steps, 0.0);
  for (const Mono& ch : channels) {
    Biquad shelf, highpass;
    SetKWeighting(shelf, highpass);
    for (size_t i = 0; i < n; ++i) {
      double y = highpass.Process(shelf.Process(ch[i]));
      power[i / step] += y * y;
    }
  }
  return power;
}

double Lufs(double mean_square) { return mean_square > 1e-20 ? -0.691 + 10.0 * std::log10(mean_square) : -200.0; }

// Windowed-sinc interpolation to 4x, 32 taps per phase (flat to well above 15 kHz).
constexpr int kOversample = 4;
constexpr int kTapsPerPhase = 32;

}  // namespace

double TruePeak(const Mono& x, bool loop) {
  // taps[p][k]: weight of sample i + k - (taps / 2 - 1) for the point i + p / 4.
  static const std::vector<std::vector<float>> taps = [] {
    std::vector<std::vector<float>> t(kOversample, std::vector<float>(kTapsPerPhase));
    const double radius = kTapsPerPhase / 2.0;
    for (int p = 0; p < kOversample; ++p)
      for (int k = 0; k < kTapsPerPhase; ++k) {
        double tau = static_cast<double>(p) / kOversample - (k - (kTapsPerPhase / 2 - 1));
        double sinc = std::abs(tau) < 1e-12 ? 1.0 : std::sin(kPi * tau) / (kPi * tau);
        double w = 0.42 + 0.5 * std::cos(kPi * tau / radius) + 0.08 * std::cos(kTwoPi * tau / radius);
        t[p][k] = static_cast<float>(sinc * w);
      }
    return t;
  }();
  const int n = static_cast<int>(x.size());
  const int before = kTapsPerPhase / 2 - 1;
  // The signal with its neighbours around the ends: zeros, or the other end for a loop.
  Mono padded(n + 2 * kTapsPerPhase + kTapsPerPhase, 0.0f);
  for (int i = 0; i < static_cast<int>(padded.size()); ++i) {
    int src = i - kTapsPerPhase;
    if (loop && n > 0) padded[i] = x[((src % n) + n) % n];
    else if (src >= 0 && src < n) padded[i] = x[src];
  }
  double peak = 0.0;
  for (float s : x) peak = std::max(peak, static_cast<double>(std::abs(s)));
  for (int i = -kTapsPerPhase; i < n + kTapsPerPhase; ++i) {
    const float* window = padded.data() + (i - before + kTapsPerPhase);
    if (i - before + kTapsPerPhase < 0) continue;
    for (int p = 1; p < kOversample; ++p) {
      const float* w = taps[p].data();
      // Four running sums: independent chains the processor can overlap.
      float a0 = 0, a1 = 0, a2 = 0, a3 = 0;
      for (int k = 0; k < kTapsPerPhase; k += 4) {
        a0 += w[k] * window[k];
        a1 += w[k + 1] * window[k + 1];
        a2 += w[k + 2] * window[k + 2];
        a3 += w[k + 3] * window[k + 3];
      }
      peak = std::max(peak, static_cast<double>(std::abs((a0 + a1) + (a2 + a3))));
    }
  }
  return peak;
}

Levels Measure(const Channels& channels, bool loop) {
  Levels lv;
  if (channels.empty() || channels[0].empty()) return lv;
  size_t n = channels[0].size();
  double peak = 0.0, true_peak = 0.0, sum = 0.0;
  for (const Mono& ch : channels) {
    for (float s : ch) {
      peak = std::max(peak, static_cast<double>(std::abs(s)));
      sum += static_cast<double>(s) * s;
    }
    true_peak = std::max(true_peak, TruePeak(ch, loop));
  }
  lv.peak_db = GainToDb(peak);
  lv.true_peak_db = GainToDb(true_peak);
  lv.rms_db = GainToDb(std::sqrt(sum / (n * channels.size())));

  // 400 ms blocks from 100 ms steps; a clip shorter than a block counts as one block padded
  // with silence, which is how a listener hears a short blip against the rest of the game.
  const int step = kSampleRate / 10;
  std::vector<double> power = WeightedPowerSteps(channels, step);
  std::vector<double> blocks;
  size_t count = power.size();
  size_t block_count = loop ? count : (count >= 4 ? count - 3 : 1);
  for (size_t b = 0; b < block_count; ++b) {
    double acc = 0.0;
    for (size_t k = 0; k < 4; ++k) {
      size_t idx = b + k;
      if (loop) idx %= count;
      if (idx < count) acc += power[idx];
    }
    blocks.push_back(acc / (4.0 * step));
  }
  double max_block = 0.0;
  for (double b : blocks) max_block = std::max(max_block, b);
  lv.momentary_max_lufs = Lufs(max_block);

  // Gating: absolute at -70 LUFS, then relative at 10 LU under the mean of what passed.
  auto gated_mean = [&](double threshold_lufs) {
    double acc = 0.0;
    int used = 0;
    for (double b : blocks)
      if (Lufs(b) > threshold_lufs) {
        acc += b;
        ++used;
      }
    return used ? acc / used : 0.0;
  };
  double absolute = gated_mean(-70.0);
  lv.integrated_lufs = Lufs(gated_mean(Lufs(absolute) - 10.0));
  return lv;
}

double Normalise(Channels& channels, const NormaliseTarget& target, bool loop) {
  Levels lv = Measure(channels, loop);
  double loudness = target.use_integrated ? lv.integrated_lufs : lv.momentary_max_lufs;
  double gain_db = target.loudness_lufs - loudness;
  gain_db = std::min(gain_db, target.true_peak_ceiling - lv.true_peak_db);
  float gain = static_cast<float>(DbToGain(gain_db));
  for (Mono& ch : channels) Scale(ch, gain);
  return gain_db;
}

}  // namespace sfx
