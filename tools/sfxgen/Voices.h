#pragma once
// Instruments shared by the effect recipes and the music: each renders one note into a buffer
// that starts silent and lasts until the note has died away. Levels are nominal (peak near 1);
// the caller mixes them with a gain.
#include <cstdint>

#include "tools/sfxgen/Dsp.h"

namespace sfx {

// FM bell: `ratio` sets the timbre (2 glassy, 3.5 church-like), `index` the brightness.
Mono Bell(double hz, double decay, double ratio = 3.5, double index = 1.2);
// Marimba-like bar: warm fundamental, a quick fourth-partial knock.
Mono Mallet(double hz, double decay = 0.0);
// Electric piano (FM 1:1 with a fading index), held for `gate` seconds then released.
Mono ElectricPiano(double hz, double gate, double velocity = 1.0);
// Filtered band-limited square/saw with a plucked filter envelope.
Mono Pluck(double hz, double gate, double brightness = 1.0);
// Round bass: sine body and a filtered saw for definition.
Mono Bass(double hz, double gate);
// Slow, soft detuned-saw pad.
Mono Pad(double hz, double gate);
// Soft brass: saws whose filter opens with the swell, light vibrato.
Mono Brass(double hz, double gate);
// Soft breathy sine with delayed vibrato: carries long melody notes.
Mono Flute(double hz, double gate);
// Plucked string (harp-like), Karplus-Strong with a soft excitation.
Mono Harp(double hz, double decay, std::uint64_t seed);

// Percussion.
Mono Kick(double level = 1.0);
Mono Snap(std::uint64_t seed);
Mono Shaker(std::uint64_t seed, double decay = 0.03);
Mono WoodBlock(double hz, double decay = 0.04);

// Effect material.
// A sine "bloop" whose pitch glides exponentially from `from` to `to` during `glide`.
Mono Blip(double from, double to, double glide, double decay);
// Short bell pings at random times in [0, spread), pitches drawn from `pitches` (midi notes).
Mono Sparkle(std::uint64_t seed, int count, double spread, const double* pitches, int pitch_count,
             double decay = 0.12);
// Band-passed noise whose centre glides from `from` to `to` over `length` seconds.
Mono Whoosh(std::uint64_t seed, double length, double from, double to, double q = 1.4);

// Cat voices: a buzzy glottal source shaped by a gliding formant filter.
struct CatVoice {
  double length = 0.5;          // seconds
  double pitch[3] = {550, 750, 480};  // start, peak, end (Hz)
  double peak_at = 0.4;         // fraction of the length where the pitch peaks
  int vowels[3] = {0, 1, 2};    // indices into the cat vowel table: 0 "ee", 1 "ah", 2 "oo"
  double breath = 0.08;         // noise in the source
  double purr_rate = 0.0;       // Hz of the amplitude flutter of a purr, 0 for none
  double purr_until = 0.0;      // fraction of the length the flutter lasts
  std::uint64_t seed = 1;
};
Mono Cat(const CatVoice& voice);

}  // namespace sfx
