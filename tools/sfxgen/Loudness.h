#pragma once
// Level measurement and normalisation. Loudness follows ITU-R BS.1770 (K-weighting, 400 ms
// blocks): effects are judged by their loudest 400 ms (momentary maximum), which suits clips
// shorter than a second; music by the gated integrated loudness. True peak is read from a 4x
// oversampled signal, so peaks between samples count too.
#include <vector>

#include "tools/sfxgen/Dsp.h"

namespace sfx {

using Channels = std::vector<Mono>;

struct Levels {
  double peak_db = -200;       // highest sample
  double true_peak_db = -200;  // highest point of the reconstructed wave
  double rms_db = -200;        // over the whole clip, all channels
  double momentary_max_lufs = -200;
  double integrated_lufs = -200;
};

// `loop`: the clip repeats, so the reconstruction around its ends wraps too.
Levels Measure(const Channels& channels, bool loop);
double TruePeak(const Mono& x, bool loop);  // linear

struct NormaliseTarget {
  double loudness_lufs;     // wanted loudness
  bool use_integrated;      // integrated (music) or momentary maximum (effects)
  double true_peak_ceiling; // dBTP that the gain may never push the clip above
};

// Applies one gain so the clip meets its loudness, lowered as far as needed to keep the true peak
// under the ceiling. Returns the gain in dB.
double Normalise(Channels& channels, const NormaliseTarget& target, bool loop);

}  // namespace sfx
