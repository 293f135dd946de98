// The two music loops: one tune in F major (warm and unhurried, a good home key for a cozy cat
// game) arranged twice: "Background" calm at 100 bpm, "Background_SpeedUp" at 126 bpm with
// driving bass, off-beat stabs, a sixteenth-note arpeggio and four-on-the-floor drums.
#include <cmath>
#include <map>
#include <tuple>

#include "tools/sfxgen/Catalogue.h"
#include "tools/sfxgen/LoopMix.h"
#include "tools/sfxgen/Voices.h"

namespace sfx {

namespace {

// Pitches here are MIDI note numbers. The bass part reads `root` and the chordal parts read
// `tones`, ordered low to high, which the strum, the pad and the arpeggio pattern rely on.
struct Chord {
  int root;        // bass note
  int tones[3];    // close voicing around middle C
};
const Chord kF{41, {57, 60, 65}};
const Chord kDm{38, {57, 62, 65}};
const Chord kBb{34, {58, 62, 65}};
const Chord kC{36, {55, 60, 64}};
const Chord kAm{33, {57, 60, 64}};
const Chord kC7{36, {55, 58, 64}};
// Sixteen bars; the last (C7) turns back into the first.
const Chord* const kProgression[16] = {&kF, &kDm, &kBb, &kC, &kF, &kAm, &kBb, &kC,
                                       &kDm, &kBb, &kF, &kC, &kBb, &kC, &kF, &kC7};

// One bar a line, lengths in eighth notes.
const char* const kMelody =
    "A4:2 C5:2 F5:3 E5:1 "
    "D5:2 C5:1 A4:1 F4:2 A4:2 "
    "Bb4:2 D5:2 F5:2 D5:2 "
    "C5:3 A4:1 G4:2 r:2 "
    "A4:2 C5:2 F5:2 G5:2 "
    "A5:3 G5:1 E5:2 C5:2 "
    "D5:2 F5:2 E5:1 D5:1 C5:2 "
    "G4:2 A4:1 Bb4:1 C5:4 "
    "F5:2 E5:1 D5:1 A4:2 D5:2 "
    "F5:2 D5:1 Bb4:1 D5:4 "
    "C5:2 A4:1 C5:1 F5:2 A5:2 "
    "G5:3 F5:1 E5:2 C5:2 "
    "D5:2 F5:2 Bb5:2 A5:1 G5:1 "
    "A5:2 G5:1 F5:1 E5:2 G5:2 "
    "F5:4 C5:2 A4:2 "
    "E5:2 r:2 G4:1 Bb4:1 C5:2";

// The same note (instrument, pitch, length, velocity) recurs bar after bar: render it once.
class NoteCache {
 public:
  // `make` runs only on a miss, so the key must cover everything the rendered sound depends on;
  // otherwise the first rendering is returned for a different note. The unused slots may carry
  // other distinctions, such as a noise variant in `midi`.
  template <class Make>
  const Mono& Get(char instrument, int midi, double a, double b, Make make) {
    // Doubles are keyed as whole ten-thousandths, so 2.8 becomes 28000 and tiny rounding
    // differences cannot split one note into two entries.
    Key key{instrument, midi, std::llround(a * 1e4), std::llround(b * 1e4)};
    auto it = notes_.find(key);
    if (it == notes_.end()) it = notes_.emplace(key, make()).first;
    return it->second;
  }

 private:
  using Key = std::tuple<char, int, long long, long long>;
  // Map nodes stay put when others are inserted, so a reference from Get remains valid while the
  // cache lives.
  std::map<Key, Mono> notes_;
};

// Small deterministic variations of level, so repeated hits do not sound machine-stamped.
double Humanise(Rng& rng, double gain) { return gain * rng.Range(0.9, 1.05); }

// Walks the bars once for the accompaniment, then lays the whole melody over them and renders
// last. All parts draw from one seeded generator, so adding or reordering a humanised hit changes
// the levels of those after it.
Channels Background() {
  // The bar count must stay within the 16 entries of kProgression and match the melody's 16 x 8 =
  // 128 eighths. A new tempo must still give a whole number of samples per eighth, or MakeGrid
  // throws.
  const Grid g = MakeGrid(100, 16);
  const double e = Seconds(g.eighth);
  LoopMix mix(g.length());
  NoteCache cache;
  Rng rng(7);
  for (int b = 0; b < g.bars; ++b) {
    const Chord& c = *kProgression[b];
    // Electric piano: a gentle long-short-short bounce, lightly strummed.
    const double hits[3][3] = {{0, 2.8, 0.85}, {3, 1.8, 0.6}, {6, 1.8, 0.7}};
    for (const auto& h : hits)
      for (int k = 0; k < 3; ++k) {
        // Velocity belongs in the key: the second and third hits share the length 1.8 but are
        // played at 0.6 and 0.7.
        const Mono& note = cache.Get('e', c.tones[k], h[1], h[2], [&] {
          return ElectricPiano(MidiHz(c.tones[k]), h[1] * e, h[2]);
        });
        // The strum delays each higher tone by 70 samples, giving 0, 70 and 140.
        mix.Add(note, g.At(b, h[0]) + 70 * k, Send{Humanise(rng, 0.15 * h[2]), -0.25, 0.25, 0.0});
      }
    for (int k = 0; k < 3; ++k) {
      // Dropping the lowest tone an octave opens the voicing: F goes from 57, 60, 65 to 45, 60,
      // 65.
      int midi = c.tones[k] - (k == 0 ? 12 : 0);
      const Mono& note = cache.Get('p', midi, 0, 0, [&] { return Pad(MidiHz(midi), 7.6 * e); });
      mix.Add(note, g.At(b, 0), Send{0.05, 0.0, 0.45, 0.0});
    }
    // Bass: root, a pickup, the fifth and the octave.
    const double bass[4][3] = {{0, 2.6, 0}, {3, 0.9, 0}, {4, 1.6, 7}, {6, 1.6, 12}};
    // Each row is start and length in eighths, then semitones above the root. For F (41) the fifth
    // is 48 and the octave 53.
    for (const auto& n : bass) {
      int midi = c.root + static_cast<int>(n[2]);
      const Mono& note = cache.Get('b', midi, n[1], 0, [&] { return Bass(MidiHz(midi), n[1] * e); });
      mix.Add(note, g.At(b, n[0]), Send{Humanise(rng, 0.42), 0.0, 0.04, 0.0});
    }
    // Light percussion.
    const Mono& kick = cache.Get('k', 0, 0, 0, [] { return Kick(); });
    for (double at : {0.0, 4.0}) mix.Add(kick, g.At(b, at), Send{0.45, 0.0, 0.0, 0.0});
    for (int k = 0; k < 2; ++k) {
      int variant = (b * 2 + k) % 4;
      const Mono& snap = cache.Get('s', variant, 0, 0, [&] { return Snap(1000 + variant); });
      mix.Add(snap, g.At(b, 2.0 + 4.0 * k), Send{Humanise(rng, 0.13), -0.1, 0.35, 0.0});
    }
    for (int k = 0; k < 8; ++k) {
      // Eight hits over six variants shift the cycle by two each bar, so bars begin on variants 0,
      // 2, 4 and then 0 again.
      int variant = (b * 8 + k) % 6;
      const Mono& shaker = cache.Get('h', variant, 0, 0, [&] { return Shaker(2000 + variant); });
      mix.Add(shaker, g.At(b, k), Send{Humanise(rng, k % 2 ? 0.12 : 0.07), 0.35, 0.1, 0.0});
    }
    // Bars 8 and 16 end with two sixteenths, leading into the second half and back into the loop's
    // start.
    if (b % 8 == 7) {
      const Mono& block = cache.Get('w', 0, 0, 0, [] { return WoodBlock(900, 0.04); });
      for (double at : {7.0, 7.5}) mix.Add(block, g.At(b, at), Send{0.12, -0.3, 0.3, 0.0});
    }
  }
  // Melody: marimba carried by a soft flute; the second half gets a glockenspiel an octave up.
  for (const Note& n : ParseLine(kMelody)) {
    // Note starts count from the beginning of the tune, so they are offsets from bar 0; a start of
    // 64 lands on the ninth bar.
    int at = g.At(0, n.start);
    const Mono& mallet = cache.Get('m', n.midi, 0, 0, [&] { return Mallet(MidiHz(n.midi)); });
    mix.Add(mallet, at, Send{Humanise(rng, 0.42), 0.1, 0.3, 0.3});
    const Mono& flute = cache.Get('f', n.midi, n.length, 0, [&] { return Flute(MidiHz(n.midi), n.length * e * 0.92); });
    mix.Add(flute, at, Send{0.1, -0.1, 0.35, 0.0});
    if (n.start >= 8 * 8) {
      const Mono& bell = cache.Get('g', n.midi, 0, 0, [&] { return Bell(MidiHz(n.midi + 12), 0.3, 2.0, 0.5); });
      mix.Add(bell, at, Send{0.08, 0.35, 0.4, 0.2});
    }
  }
  LoopMix::Returns r;
  r.reverb = ReverbSettings{0.82, 0.45, 1.0, 0.02};
  // One and a half eighths, or three sixteenths: 0.45 s at this tempo. Multiplying before the
  // integer division loses at most half a sample.
  r.echo_samples = g.eighth * 3 / 2;
  r.echo_feedback = 0.3;
  r.echo_tone_hz = 2800;
  r.echo_gain = 0.25;
  return mix.Render(r);
}

// Follows the same chords and tune with its own cache. That separation matters because note
// lengths depend on the tempo and some instrument letters stand for differently rendered sounds
// here.
Channels SpeedUp() {
  const Grid g = MakeGrid(126, 16);
  const double e = Seconds(g.eighth);
  LoopMix mix(g.length());
  NoteCache cache;
  Rng rng(8);
  const Mono& kick = cache.Get('k', 0, 0, 0, [] { return Kick(); });
  for (int b = 0; b < g.bars; ++b) {
    const Chord& c = *kProgression[b];
    for (int k = 0; k < 8; ++k) {
      // Octave-bouncing bass on every eighth.
      int midi = c.root + (c.root < 36 ? 12 : 0) + (k % 2 ? 12 : 0);
      // Roots below 36 were lifted an octave first, so Bb (34) alternates between 46 and 58. Every
      // bass note has the same length, so pitch alone identifies it.
      const Mono& bass = cache.Get('b', midi, 0, 0, [&] { return Bass(MidiHz(midi), 0.75 * e); });
      mix.Add(bass, g.At(b, k), Send{Humanise(rng, 0.2), 0.0, 0.03, 0.0});
      // Off-beat piano stabs.
      if (k % 2)
        for (int t = 0; t < 3; ++t) {
          const Mono& stab = cache.Get('e', c.tones[t], 0, 0, [&] { return ElectricPiano(MidiHz(c.tones[t]), 0.6 * e, 0.7); });
          mix.Add(stab, g.At(b, k) + 50 * t, Send{Humanise(rng, 0.12), -0.3, 0.2, 0.0});
        }
      if (k % 2 == 0) mix.Add(kick, g.At(b, k), Send{0.3, 0.0, 0.0, 0.0});
    }
    for (int k = 0; k < 2; ++k) {
      int variant = (b * 2 + k) % 4;
      const Mono& snap = cache.Get('s', variant, 0, 0, [&] { return Snap(3000 + variant); });
      mix.Add(snap, g.At(b, 2.0 + 4.0 * k), Send{Humanise(rng, 0.2), -0.1, 0.3, 0.0});
    }
    for (int k = 0; k < 16; ++k) {
      // True on steps 2, 6, 10 and 14, the off-beat eighths, which get the longest and loudest
      // shaker.
      bool open = k % 4 == 2;
      double level = open ? 0.075 : (k % 2 ? 0.05 : 0.035);
      int variant = (b * 16 + k) % 6;
      // `open` fills a spare key slot because a variant occurs in both forms: in the first bar,
      // variant 2 is open at step 2 and closed at step 8.
      const Mono& shaker = cache.Get('h', variant, open, 0, [&] { return Shaker(4000 + variant, open ? 0.05 : 0.025); });
      mix.Add(shaker, g.At(b, 0.5 * k), Send{Humanise(rng, level), 0.35, 0.1, 0.0});
      // Sixteenth arpeggio over the chord, an octave up.
      static const int kPattern[4] = {0, 1, 2, 1};
      // The pattern climbs and falls through the chord, so F plays 69, 72, 77, 72 in each beat.
      int midi = c.tones[kPattern[k % 4]] + 12;
      const Mono& arp = cache.Get('a', midi, 0, 0, [&] { return Pluck(MidiHz(midi), 0.35 * e, 0.45); });
      mix.Add(arp, g.At(b, 0.5 * k), Send{Humanise(rng, 0.085), 0.45, 0.2, 0.2});
    }
    if (b % 4 == 3) {
      const Mono& block = cache.Get('w', 0, 0, 0, [] { return WoodBlock(950, 0.04); });
      for (double at : {7.0, 7.5}) mix.Add(block, g.At(b, at), Send{0.12, -0.3, 0.3, 0.0});
    }
  }
  for (const Note& n : ParseLine(kMelody)) {
    int at = g.At(0, n.start);
    const Mono& lead = cache.Get('l', n.midi, n.length, 0, [&] { return Pluck(MidiHz(n.midi), n.length * e * 0.85, 0.8); });
    mix.Add(lead, at, Send{Humanise(rng, 0.3), 0.05, 0.25, 0.25});
    // The key holds the written pitch while the sound is an octave higher, which works because
    // this cache's mallets are all raised alike.
    const Mono& mallet = cache.Get('m', n.midi, 0, 0, [&] { return Mallet(MidiHz(n.midi + 12)); });
    mix.Add(mallet, at, Send{Humanise(rng, 0.12), -0.15, 0.3, 0.2});
  }
  LoopMix::Returns r;
  r.reverb = ReverbSettings{0.75, 0.5, 0.9, 0.015};
  r.echo_samples = g.eighth * 3 / 2;
  r.echo_feedback = 0.28;
  r.echo_tone_hz = 3000;
  r.echo_gain = 0.22;
  return mix.Render(r);
}

}  // namespace

// The arrangements are passed as functions, not called, so building this list renders no audio.
std::vector<Recipe> MusicRecipes() {
  return {
      Recipe{"Background", "music_background.wav", true, Background},
      Recipe{"Background_SpeedUp", "music_background_speedup.wav", true, SpeedUp},
  };
}

}  // namespace sfx
