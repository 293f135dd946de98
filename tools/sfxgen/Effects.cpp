#include "tools/sfxgen/Effects.h"

#include <algorithm>
#include <cmath>

namespace sfx {

Echo::Echo(double seconds, double feedback, double tone_hz)
    : line_(std::max(1, Samples(seconds)), 0.0f), feedback_(static_cast<float>(feedback)) {
  tone_.SetLowpass(tone_hz);
}

float Echo::Process(float x) {
  float delayed = line_[pos_];
  line_[pos_] = x + feedback_ * tone_.Lowpass(delayed);
  pos_ = (pos_ + 1) % line_.size();
  return delayed;
}

namespace {
// Mutually prime lengths (in samples at 44.1 kHz) so the echoes of the combs do not pile up.
constexpr int kCombLengths[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int kAllPassLengths[] = {556, 441, 341, 225};
constexpr int kStereoSpread = 23;
}  // namespace

Reverb::Reverb(const ReverbSettings& s)
    : predelay_(std::max(1, Samples(s.predelay)), 0.0f),
      feedback_(static_cast<float>(0.7 + 0.28 * std::clamp(s.room, 0.0, 1.0))),
      damp_(static_cast<float>(std::clamp(s.damp, 0.0, 1.0) * 0.6)) {
  for (int ch = 0; ch < 2; ++ch) {
    for (int len : kCombLengths) {
      int n = std::max(8, static_cast<int>((len + ch * kStereoSpread) * s.size));
      combs_[ch].push_back(Comb{Mono(n, 0.0f)});
    }
    for (int len : kAllPassLengths) {
      int n = std::max(8, static_cast<int>((len + ch * kStereoSpread) * s.size));
      allpasses_[ch].push_back(AllPass{Mono(n, 0.0f)});
    }
  }
}

float Reverb::Step(Comb& c, float in, float feedback, float damp) {
  float out = c.buffer[c.pos];
  c.store = out * (1.0f - damp) + c.store * damp;
  c.buffer[c.pos] = in + c.store * feedback;
  if (++c.pos == c.buffer.size()) c.pos = 0;
  return out;
}

float Reverb::Step(AllPass& a, float in) {
  float buffered = a.buffer[a.pos];
  a.buffer[a.pos] = in + buffered * 0.5f;
  if (++a.pos == a.buffer.size()) a.pos = 0;
  return buffered - in;
}

void Reverb::Process(float in, float& left, float& right) {
  float x = predelay_[predelay_pos_];
  predelay_[predelay_pos_] = in;
  if (++predelay_pos_ == predelay_.size()) predelay_pos_ = 0;
  x *= 0.03f;  // the combs' gain is high; keep the wet level near the dry one
  float out[2];
  for (int ch = 0; ch < 2; ++ch) {
    float acc = 0.0f;
    for (Comb& c : combs_[ch]) acc += Step(c, x, feedback_, damp_);
    for (AllPass& a : allpasses_[ch]) acc = Step(a, acc);
    out[ch] = acc;
  }
  left = out[0];
  right = out[1];
}

namespace {
// For a loop, the effect must start in the state the end of the loop leaves it in. Running it
// over the last stretch of the loop first gets there; the stretch is as long as the effect
// takes to decay by 120 dB (or the whole loop, if shorter).
size_t WarmUp(size_t n, double feedback, double longest_delay_samples) {
  if (feedback <= 0.0) return std::min(n, static_cast<size_t>(longest_delay_samples) + 1);
  double trips = std::log(1e-6) / std::log(std::min(feedback, 0.9999));
  return std::min(n, static_cast<size_t>(trips * longest_delay_samples) + 1);
}
}  // namespace

Stereo ApplyReverb(const Mono& send, const ReverbSettings& settings, bool loop) {
  Reverb reverb(settings);
  size_t n = send.size();
  Stereo wet{Mono(n, 0.0f), Mono(n, 0.0f)};
  float l = 0, r = 0;
  if (loop) {
    double feedback = 0.7 + 0.28 * std::clamp(settings.room, 0.0, 1.0);
    double longest = (kCombLengths[7] + kStereoSpread) * settings.size + Samples(settings.predelay);
    for (size_t i = n - WarmUp(n, feedback, longest); i < n; ++i) reverb.Process(send[i], l, r);
  }
  for (size_t i = 0; i < n; ++i) reverb.Process(send[i], wet.left[i], wet.right[i]);
  return wet;
}

Mono ApplyEcho(const Mono& send, double seconds, double feedback, double tone_hz, bool loop) {
  Echo echo(seconds, feedback, tone_hz);
  Mono wet(send.size(), 0.0f);
  size_t n = send.size();
  if (loop)
    for (size_t i = n - WarmUp(n, feedback, Samples(seconds)); i < n; ++i) echo.Process(send[i]);
  for (size_t i = 0; i < n; ++i) wet[i] = echo.Process(send[i]);
  return wet;
}

}  // namespace sfx
