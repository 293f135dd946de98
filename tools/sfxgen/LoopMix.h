#pragma once
// A mixer for seamless music loops. Every note is added at its start modulo the loop length, so
// a tail that rings past the end continues at the start; the echo and reverb run wrapped too.
// The loop is then one period of an endless piece and joins itself without a click.
#include <string>
#include <vector>

#include "tools/sfxgen/Effects.h"
#include "tools/sfxgen/Loudness.h"

namespace sfx {

// Tempo grid in whole samples, so every bar (and the loop) has an exact sample length.
struct Grid {
  int bpm = 0;
  int bars = 0;
  int eighth = 0;  // samples
  int bar() const { return eighth * 8; }
  int length() const { return bar() * bars; }
  int At(int bar_index, double eighths) const;  // sample of a position in the loop
};
// Fails (throws std::invalid_argument) when an eighth note is not a whole number of samples.
Grid MakeGrid(int bpm, int bars);

struct Send {
  double gain = 1.0;
  double pan = 0.0;     // -1 left .. 1 right
  double reverb = 0.0;  // send levels
  double echo = 0.0;
};

class LoopMix {
 public:
  explicit LoopMix(int length);
  void Add(const Mono& note, int start, const Send& send);
  struct Returns {
    ReverbSettings reverb;
    double reverb_gain = 1.0;
    int echo_samples = 1;
    double echo_feedback = 0.3;
    double echo_tone_hz = 3000.0;
    double echo_gain = 0.3;
    double highpass_hz = 40.0;  // keeps sub-bass (unheard on phones) from eating headroom; 0: off
  };
  Channels Render(const Returns& returns) const;

 private:
  int length_;
  Mono left_, right_, reverb_, echo_;
};

// One note of a written line: start and length in eighths from the start of the line.
struct Note {
  double start = 0;
  double length = 0;
  int midi = 0;
};
// Reads "A4:2 C5:1.5 r:2 Bb4:1" (name, octave, length in eighths; "r" is a rest).
// Throws std::invalid_argument naming the bad token.
std::vector<Note> ParseLine(const std::string& text);
int NoteNumber(const std::string& name);  // "C4" -> 60, "Bb3" -> 58, "F#5" -> 78

}  // namespace sfx
