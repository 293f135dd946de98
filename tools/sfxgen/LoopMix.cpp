/*
 * Builds a seamless loop from notes placed on a tempo grid. Add() mixes each note into a dry
 * stereo pair and two effect sends, wrapping at the loop's end, and Render() runs the sends
 * through echo and reverb and adds the returns to a copy of the dry signal. ParseLine() turns a
 * text melody into timed notes. Bad tempos and note text are reported as std::invalid_argument.
 */
#include "tools/sfxgen/LoopMix.h"

#include <cmath>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "tools/sfxgen/Filters.h"

namespace sfx {

int Grid::At(int bar_index, double eighths) const {
  long long pos = static_cast<long long>(bar_index) * bar() + std::llround(eighths * eighth);
  long long len = length();
  // The second modulo brings negative positions into range: -100 in a loop of 1000 becomes 900.
  return static_cast<int>(((pos % len) + len) % len);
}

Grid MakeGrid(int bpm, int bars) {
  const long long per_minute = 60LL * kSampleRate;
  // Eighths must be whole samples or bars would drift off the grid. 120 bpm gives 2646000 / 240 =
  // 11025 and passes; 110 bpm leaves a remainder and is refused.
  if (bpm <= 0 || bars <= 0 || per_minute % (2LL * bpm) != 0)
    throw std::invalid_argument("tempo " + std::to_string(bpm) + " bpm gives no whole-sample eighth note");
  return Grid{bpm, bars, static_cast<int>(per_minute / (2LL * bpm))};
}

LoopMix::LoopMix(int length)
    : length_(length), left_(length, 0.0f), right_(length, 0.0f), reverb_(length, 0.0f), echo_(length, 0.0f) {}

void LoopMix::Add(const Mono& note, int start, const Send& send) {
  // Equal-power pan.
  double angle = (send.pan + 1.0) * kPi / 4.0;
  // The factor sqrt(2) gives a centred note a gain of 1 on both sides; a hard-panned one gets
  // 1.414 on one side and 0 on the other.
  float gl = static_cast<float>(send.gain * std::cos(angle) * std::sqrt(2.0));
  float gr = static_cast<float>(send.gain * std::sin(angle) * std::sqrt(2.0));
  float rv = static_cast<float>(send.gain * send.reverb);
  float ec = static_cast<float>(send.gain * send.echo);
  size_t at = static_cast<size_t>(((start % length_) + length_) % length_);
  for (float s : note) {
    left_[at] += gl * s;
    right_[at] += gr * s;
    reverb_[at] += rv * s;
    echo_[at] += ec * s;
    // A tail that passes the end rings on at the start, as it will when the loop repeats.
    if (++at == static_cast<size_t>(length_)) at = 0;
  }
}

Channels LoopMix::Render(const Returns& r) const {
  Mono echo = ApplyEcho(echo_, Seconds(r.echo_samples), r.echo_feedback, r.echo_tone_hz, true);
  Mono send = reverb_;
  // Part of the echo goes into the reverb too, so the repeats get a tail of their own.
  for (int i = 0; i < length_; ++i) send[i] += 0.4f * echo[i];
  Stereo wet = ApplyReverb(send, r.reverb, true);
  Channels out{left_, right_};
  for (int i = 0; i < length_; ++i) {
    float e = static_cast<float>(r.echo_gain) * echo[i];
    out[0][i] += e + static_cast<float>(r.reverb_gain) * wet.left[i];
    out[1][i] += e + static_cast<float>(r.reverb_gain) * wet.right[i];
  }
  for (Mono& ch : out) {
    if (r.highpass_hz <= 0.0) break;
    // Wrapped like the effects: the second pass starts with the state the end leaves behind.
    Biquad hp;
    hp.SetHighpass(r.highpass_hz, 0.7071);
    Mono filtered(ch.size());
    // Both passes read the unfiltered channel, and the second overwrites the output of the first.
    for (int pass = 0; pass < 2; ++pass)
      for (int i = 0; i < length_; ++i) filtered[i] = hp.Process(ch[i]);
    ch = std::move(filtered);
  }
  return out;
}

int NoteNumber(const std::string& name) {
  static const int kPitch[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') throw std::invalid_argument("bad note '" + name + "'");
  int pc = kPitch[name[0] - 'A'];
  size_t at = 1;
  if (name[at] == 'b') { --pc; ++at; }
  else if (name[at] == '#') { ++pc; ++at; }
  // The octave must be one digit and the last character. The length is tested first, so "Ab" is
  // refused without reading past its end.
  if (at + 1 != name.size() || name[at] < '0' || name[at] > '8') throw std::invalid_argument("bad note '" + name + "'");
  // C4 gives 60 and A4 gives 69, the numbering MidiHz() expects. A flat may take pc to -1: Cb4 is
  // 59, one below C4.
  return 12 * (name[at] - '0' + 1) + pc;
}

std::vector<Note> ParseLine(const std::string& text) {
  std::vector<Note> notes;
  std::istringstream in(text);
  std::string token;
  double at = 0.0;
  while (in >> token) {
    size_t colon = token.find(':');
    if (colon == std::string::npos) throw std::invalid_argument("note without length '" + token + "'");
    double length = 0.0;
    try {
      length = std::stod(token.substr(colon + 1));
    } catch (const std::exception&) {
      throw std::invalid_argument("bad length in '" + token + "'");
    }
    if (length <= 0.0) throw std::invalid_argument("bad length in '" + token + "'");
    std::string name = token.substr(0, colon);
    // A rest adds no note but still moves the time on: in "C4:2 r:1 E4:1" E4 starts at 3.
    if (name != "r") notes.push_back(Note{at, length, NoteNumber(name)});
    at += length;
  }
  return notes;
}

}  // namespace sfx
