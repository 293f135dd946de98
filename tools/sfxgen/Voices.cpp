/*
 * Renders notes, percussion hits and noise effects into mono float buffers, one sample at a time.
 * A typical function sizes its buffer from the decay or the gate, sets up oscillators, filters and
 * envelopes as locals, then steps them once per output sample. That state is local and noise comes
 * from an Rng built from the caller's seed, so one call leaves nothing behind for the next. Gated
 * voices keep 6.9 release times after the gate, enough for an exponential release to fall about 60
 * dB. Sparkle layers many Bell notes, and Cat shapes its source with a moving formant filter.
 */
#include "tools/sfxgen/Voices.h"

#include <algorithm>
#include <cmath>

#include "tools/sfxgen/Filters.h"

namespace sfx {

namespace {
// Length in samples until an exponential decay with time constant `tau` is 60 dB down.
int TailSamples(double tau) { return Samples(tau * 6.9); }
}  // namespace

Mono Bell(double hz, double decay, double ratio, double index) {
  Mono out(TailSamples(decay) + Samples(0.005));
  Osc carrier, mod, shimmer(0.25);
  OnePole soft;
  soft.SetLowpass(9000.0);
  // The modulation index fades in about a third of the time the level does, so a note starts
  // bright and ends close to a plain sine. Each envelope moves on by one step per Next() call and
  // so must be read exactly once per sample.
  DecayEnvelope amp(0.0015, decay), brightness(0.0, decay * 0.35), glint(0.0, decay * 0.4);
  for (size_t i = 0; i < out.size(); ++i) {
    double idx = index * brightness.Next();
    float m = mod.Sine(hz * ratio);
    // 2.001 instead of 2 keeps the shimmer from locking to the octave: at 440 Hz it runs 0.44 Hz
    // above 880 and its phase drifts slowly.
    float v = carrier.SinePm(hz, idx * m) + 0.25f * shimmer.Sine(hz * 2.001) * glint.Next();
    out[i] = soft.Lowpass(0.8f * v * amp.Next());
  }
  return out;
}

Mono Mallet(double hz, double decay) {
  // A decay of zero or less, the default, means "derive it from the pitch", with lower bars
  // ringing longer: 440 Hz gives 0.45 s, 1760 Hz gives 0.225 s, and from 110 Hz down the 0.9 s cap
  // holds. hz must be positive.
  if (decay <= 0.0) decay = std::clamp(0.45 * std::sqrt(440.0 / hz), 0.12, 0.9);
  Mono out(TailSamples(decay) + Samples(0.003));
  Osc f1, f2, f3;
  DecayEnvelope e1(0.0012, decay), e2(0.0008, decay * 0.18), e3(0.0005, decay * 0.06);
  // Upper partials that would land at 16 kHz or above are left out for the whole note. At 2000 Hz
  // the second (7960 Hz) stays and the third (18400 Hz) goes.
  const bool second = hz * 3.98 < 16000, third = hz * 9.2 < 16000;
  for (size_t i = 0; i < out.size(); ++i) {
    double v = f1.Sine(hz) * e1.Next();
    if (second) v += 0.22 * f2.Sine(hz * 3.98) * e2.Next();
    if (third) v += 0.05 * f3.Sine(hz * 9.2) * e3.Next();
    out[i] = static_cast<float>(0.85 * v);
  }
  return out;
}

Mono ElectricPiano(double hz, double gate, double velocity) {
  const double release = 0.25;
  Mono out(Samples(gate + release * 6.9));
  Osc carrier, mod, octave;
  DecayEnvelope amp(0.003, 2.2), bark(0.0, 0.2), ring(0.0, 0.4), fall(0.0, release);
  const size_t held = static_cast<size_t>(Samples(gate));
  for (size_t i = 0; i < out.size(); ++i) {
    // Velocity scales only the modulation index, so it changes the timbre and not the level.
    double idx = velocity * (0.25 + 1.1 * bark.Next());
    float m = mod.Sine(hz);
    double v = carrier.SinePm(hz, idx * m) + 0.12 * octave.Sine(hz * 2.0) * ring.Next();
    double env = amp.Next();
    // The release envelope is first stepped when the gate ends, so it starts from its beginning
    // there and multiplies the amplitude decay that is still running.
    if (i >= held) env *= fall.Next();
    out[i] = static_cast<float>(0.7 * v * env);
  }
  return out;
}

Mono Pluck(double hz, double gate, double brightness) {
  const double release = 0.1;
  Mono out(Samples(gate + release * 6.9));
  Osc sq, saw;
  Biquad lp;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = Seconds(static_cast<int>(i));
    // With hz 440 and brightness 1 the cutoff starts at 2860 Hz (6.5 times the pitch) and settles
    // towards 660 Hz.
    double cutoff = hz * (1.5 + brightness * 5.0 * std::exp(static_cast<float>(-t / 0.08)));
    // Coefficients are refreshed every 16 samples to save work. Sample 0 is included, so the
    // filter is set before its first use.
    if ((i & 15) == 0) lp.SetLowpass(std::min(cutoff, 7000.0), 0.8);
    double v = 0.7 * sq.Square(hz, 0.35) + 0.3 * saw.Saw(hz * 1.003);
    out[i] = static_cast<float>(0.6 * lp.Process(static_cast<float>(v)) * Adsr(t, 0.004, 0.15, 0.45, release, gate));
  }
  return out;
}

Mono Bass(double hz, double gate) {
  const double release = 0.06;
  Mono out(Samples(gate + release * 6.9));
  Osc body, edge;
  Biquad lp;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = Seconds(static_cast<int>(i));
    if ((i & 15) == 0) lp.SetLowpass(280.0 + 900.0 * std::exp(-t / 0.07), 0.9);
    // Only the saw goes through the filter. The sine bypasses it, so the fundamental keeps its
    // level while the cutoff falls from 1180 towards 280 Hz.
    double v = body.Sine(hz) + 0.45 * lp.Process(edge.Saw(hz));
    out[i] = static_cast<float>(0.75 * v * Adsr(t, 0.006, 0.25, 0.7, release, gate));
  }
  return out;
}

Mono Pad(double hz, double gate) {
  const double release = 0.6;
  Mono out(Samples(gate + release * 6.9));
  Osc a, b, c(0.33);
  Biquad lp;
  lp.SetLowpass(std::min(hz * 4.0, 1800.0), 0.6);
  for (size_t i = 0; i < out.size(); ++i) {
    double t = Seconds(static_cast<int>(i));
    // The two saws sit 0.4 % either side of the pitch, so at 440 Hz their fundamentals beat about
    // 3.5 times a second. The triangle adds the octave below.
    double v = a.Saw(hz * 0.996) + b.Saw(hz * 1.004) + 0.6 * c.Triangle(hz * 0.5);
    out[i] = static_cast<float>(0.3 * lp.Process(static_cast<float>(v)) * Adsr(t, 0.35, 1.0, 0.85, release, gate));
  }
  return out;
}

Mono Brass(double hz, double gate) {
  const double release = 0.12;
  Mono out(Samples(gate + release * 6.9));
  Osc a, b;
  Biquad lp;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = Seconds(static_cast<int>(i));
    double env = Adsr(t, 0.03, 0.3, 0.75, release, gate);
    double vib = Vibrato(t, 5.5, 0.12, 0.25);
    // The same envelope drives cutoff and level, so louder is also brighter: at 440 Hz the cutoff
    // is 528 Hz for env 0 and 2068 Hz for env 1.
    if ((i & 15) == 0) lp.SetLowpass(std::min(hz * (1.2 + 3.5 * env), 5000.0), 0.7);
    double v = a.Saw(hz * vib) + 0.6 * b.Saw(hz * 1.005 * vib);
    out[i] = static_cast<float>(0.55 * lp.Process(static_cast<float>(v)) * env);
  }
  return out;
}

Mono Flute(double hz, double gate) {
  const double release = 0.12;
  Mono out(Samples(gate + release * 6.9));
  Osc body, air;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = Seconds(static_cast<int>(i));
    double f = hz * Vibrato(t, 5.0, 0.15, 0.2);
    double v = body.Sine(f) + 0.15 * air.Triangle(f * 2.0);
    out[i] = static_cast<float>(0.7 * v * Adsr(t, 0.04, 0.3, 0.8, release, gate));
  }
  return out;
}

Mono Harp(double hz, double decay, std::uint64_t seed) {
  Rng rng(seed);
  // The delay line holds a whole number of samples, so pitch moves in steps that get coarser for
  // high notes. The minimum of 2 keeps the line from being empty, which the modulo below needs.
  int period = std::max(2, static_cast<int>(std::lround(kSampleRate / hz)));
  Mono line(period);
  // A soft excitation (low-passed noise) keeps the attack round instead of spiky.
  OnePole ex;
  ex.SetLowpass(hz * 6.0);
  for (float& s : line) s = ex.Lowpass(rng.Noise());
  // There are decay * hz round trips in one decay time, so this factor alone brings the level to
  // 1/e after `decay` seconds. For 200 Hz and 0.5 s that is 100 trips at about 0.990 each.
  double loss = std::exp(-1.0 / (decay * hz));  // per round trip
  Mono out(TailSamples(decay));
  size_t pos = 0;
  float prev = 0.0f;
  for (size_t i = 0; i < out.size(); ++i) {
    float cur = line[pos];
    // Averaging neighbouring samples damps high frequencies more on each pass, so the string grows
    // duller as it rings.
    float avg = 0.5f * (cur + prev);
    prev = cur;
    line[pos] = static_cast<float>(avg * loss);
    pos = (pos + 1) % line.size();
    out[i] = cur * SmoothStep(Seconds(static_cast<int>(i)), 0.0, 0.002);
  }
  // Remove the DC the excitation may carry.
  OnePole dc;
  // The averaging passes a constant offset unchanged, so DC would fade only through `loss` and
  // outlast the upper partials.
  dc.SetLowpass(20.0);
  for (float& s : out) s = dc.Highpass(s);
  return out;
}

Mono Kick(double level) {
  Mono out(Samples(0.4));
  Osc body;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = Seconds(static_cast<int>(i));
    double f = SweepExp(t, 0.07, 150.0, 55.0);
    out[i] = static_cast<float>(level * body.Sine(f) * AttackDecay(t, 0.002, 0.11));
  }
  // The length is fixed at 0.4 s, where a 0.11 s decay is still near 3 %, so the fade avoids a
  // click at the cut.
  FadeEdges(out, 0.0, 0.02);
  return out;
}

Mono Snap(std::uint64_t seed) {
  Rng rng(seed);
  Mono out(Samples(0.3));
  Biquad bp, lp;
  bp.SetBandpass(1500.0, 1.1);
  lp.SetLowpass(5000.0, 0.7);
  Osc body;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = Seconds(static_cast<int>(i));
    // A clap is a few claps a few milliseconds apart, then a short tail.
    double env = 0.0;
    // Bursts start at 0, 9 and 18 ms; the last is the loudest and carries the 60 ms tail. The time
    // passed in is negative until a burst starts, so AttackDecay has to give silence there.
    for (int k = 0; k < 3; ++k) env += (k == 2 ? 1.0 : 0.6) * AttackDecay(t - 0.009 * k, 0.0008, k == 2 ? 0.06 : 0.006);
    double v = lp.Process(bp.Process(rng.Noise())) * env * 2.0 + 0.25 * body.Sine(190.0) * AttackDecay(t, 0.001, 0.03);
    out[i] = static_cast<float>(v);
  }
  FadeEdges(out, 0.0, 0.02);
  return out;
}

Mono Shaker(std::uint64_t seed, double decay) {
  Rng rng(seed);
  Mono out(TailSamples(decay) + Samples(0.01));
  Biquad hp, lp;
  hp.SetHighpass(4500.0, 0.7);
  lp.SetLowpass(9500.0, 0.7);
  for (size_t i = 0; i < out.size(); ++i) {
    double t = Seconds(static_cast<int>(i));
    out[i] = static_cast<float>(lp.Process(hp.Process(rng.Noise())) * AttackDecay(t, 0.006, decay));
  }
  return out;
}

Mono WoodBlock(double hz, double decay) {
  Mono out(TailSamples(decay) + Samples(0.002));
  Osc a, b;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = Seconds(static_cast<int>(i));
    double v = a.Sine(hz) * AttackDecay(t, 0.0006, decay) + 0.3 * b.Sine(hz * 2.76) * AttackDecay(t, 0.0005, decay * 0.4);
    out[i] = static_cast<float>(0.8 * v);
  }
  return out;
}

Mono Blip(double from, double to, double glide, double decay) {
  Mono out(TailSamples(decay) + Samples(0.004));
  Osc o;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = Seconds(static_cast<int>(i));
    out[i] = static_cast<float>(o.Sine(SweepExp(t, glide, from, to)) * AttackDecay(t, 0.003, decay));
  }
  return out;
}

Mono Sparkle(std::uint64_t seed, int count, double spread, const double* pitches, int pitch_count, double decay) {
  Rng rng(seed);
  Mono out(Samples(spread) + TailSamples(decay) + Samples(0.01));
  for (int k = 0; k < count; ++k) {
    // The order of the random draws decides what a seed sounds like. They are separate statements
    // because C++ doesn't fix the order in which function arguments are evaluated.
    double at = rng.Range(0.0, spread);
    // The modulo keeps the index in range should the product round up to pitch_count, which must
    // be at least 1.
    double midi = pitches[static_cast<int>(rng.Uniform() * pitch_count) % pitch_count];
    double level = rng.Range(0.35, 1.0);
    MixInto(out, Bell(MidiHz(midi), decay * rng.Range(0.8, 1.2), 2.0, 0.6), Samples(at), static_cast<float>(level * 0.5));
  }
  return out;
}

Mono Whoosh(std::uint64_t seed, double length, double from, double to, double q) {
  Rng rng(seed);
  Mono out(Samples(length));
  Biquad bp;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = Seconds(static_cast<int>(i));
    if ((i & 15) == 0) bp.SetBandpass(SweepExp(t, length, from, to), q);
    // The squared half sine is zero at the start and falls to zero at the end, so no edge fade is
    // needed. A quarter of the way in it is 0.5.
    double env = std::sin(kPi * std::clamp(t / length, 0.0, 1.0));
    out[i] = static_cast<float>(bp.Process(rng.Noise()) * env * env * 1.5);
  }
  return out;
}

namespace {
// A cat's tract is short, so its resonances sit higher than a person's.
const Vowel kCatVowels[] = {
    {{550, 2500, 3700}, {90, 140, 220}, {1.0, 0.55, 0.25}},   // "ee"
    {{1050, 1750, 3300}, {120, 150, 250}, {1.0, 0.7, 0.2}},   // "ah"
    {{600, 1050, 3000}, {90, 120, 250}, {1.0, 0.35, 0.08}},   // "oo"
};
}  // namespace

Mono Cat(const CatVoice& v) {
  Rng rng(v.seed);
  Mono out(Samples(v.length));
  Osc glottis, jitter;
  Formant tract;
  OnePole soft, breath_tone;
  breath_tone.SetLowpass(3000.0);
  const int n = static_cast<int>(out.size());
  for (int i = 0; i < n; ++i) {
    double t = Seconds(i);
    double u = static_cast<double>(i) / n;
    // Pitch: rise to the peak, fall to the end, with a smooth (cosine) contour.
    double pitch;
    // The strict comparison also guards the divisions: peak_at 0 never enters this branch, and
    // peak_at 1 never leaves it because u stays below 1. With the default pitches and peak, u =
    // 0.2 gives w = 0.5 and 650 Hz.
    if (u < v.peak_at) {
      double w = 0.5 - 0.5 * std::cos(kPi * u / v.peak_at);
      pitch = v.pitch[0] + (v.pitch[1] - v.pitch[0]) * w;
    } else {
      double w = 0.5 - 0.5 * std::cos(kPi * (u - v.peak_at) / (1.0 - v.peak_at));
      pitch = v.pitch[1] + (v.pitch[2] - v.pitch[1]) * w;
    }
    pitch *= 1.0 + 0.006 * jitter.Sine(6.3);  // a live voice is never perfectly steady
    if ((i & 31) == 0) {
      // Vowel glides from the first to the second at 35 %, then to the third.
      Vowel now = u < 0.35 ? MixVowels(kCatVowels[v.vowels[0]], kCatVowels[v.vowels[1]], u / 0.35)
                           : MixVowels(kCatVowels[v.vowels[1]], kCatVowels[v.vowels[2]], (u - 0.35) / 0.65);
      tract.Set(now);
    }
    double source = glottis.Saw(pitch) + v.breath * breath_tone.Lowpass(rng.Noise()) * 3.0;
    double env = SmoothStep(t, 0.0, 0.04) * (1.0 - SmoothStep(u, 0.7, 0.3));
    if (v.purr_rate > 0.0 && u < v.purr_until) {
      double flutter = 0.5 + 0.5 * std::sin(kTwoPi * v.purr_rate * t);
      double depth = 1.0 - SmoothStep(u, v.purr_until * 0.7, v.purr_until * 0.3);
      // Squaring the flutter makes the gaps between pulses longer. Depth scales the effect:
      // flutter 0.5 leaves 0.25 of the level at depth 1 and 0.625 at depth 0.5.
      env *= 1.0 - depth * (1.0 - flutter * flutter);
    }
    // The mouth opens from a closed, nasal "m" over the first 80 ms.
    if ((i & 31) == 0) soft.SetLowpass(1200.0 + 4300.0 * SmoothStep(t, 0.0, 0.08));
    out[i] = soft.Lowpass(static_cast<float>(tract.Process(static_cast<float>(source)) * env));
  }
  return out;
}

}  // namespace sfx
