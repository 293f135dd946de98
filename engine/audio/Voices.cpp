/*
 * Keeps a fixed table of voices and tells from unscaled time which of them still play. No timer or
 * mixer callback ends a sound: it is over once its elapsed time reaches the clip's length, and its
 * entry stays until Play reuses it or a stop clears it. The mixer is touched only while
 * AudioSystem mixes, and its state is never read back, so the table alone answers every query.
 */
#include "engine/audio/Voices.h"

#include <SDL_mixer.h>

#include <array>
#include <cmath>
#include <new>

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"

namespace engine::voices {
namespace {

struct Voice {
  SourceId source = 0;
  std::shared_ptr<const AudioClip> clip;
  double start = 0;      // unscaled time it began, moved on by the time it spent paused
  double paused_at = -1;  // unscaled time it was paused, -1 while not paused
  float volume = 1, scale = 1;
  bool loop = false, one_shot = false;
  std::uint64_t serial = 0;  // start order, to replace the oldest
};

struct Table {
  std::array<Voice, AudioSystem::kVoices> voices;
  std::uint64_t next_serial = 1;
  int dropped = 0;
};

// Never destroyed: sources that die during static destruction (a scene torn down at exit) still
// come here to stop their voices.
Table& Books() {
  alignas(Table) static unsigned char storage[sizeof(Table)];
  static Table* table = new (storage) Table();
  return *table;
}

double Now() { return Time::unscaledTime(); }
// While paused, time stands still: a voice started at 10 and paused at 12 has an elapsed time of 2
// at any later moment.
double Elapsed(const Voice& v, double now) { return (v.paused_at >= 0 ? v.paused_at : now) - v.start; }
// Still owns its channel: playing or paused, not ended.
bool Alive(const Voice& v, double now) { return v.source != 0 && (v.loop || Elapsed(v, now) < v.clip->length()); }
bool Sounding(const Voice& v, double now) { return Alive(v, now) && v.paused_at < 0; }
// The index comes from the voice's address, so v must refer to an entry of the table; a copy would
// give a meaningless channel.
int Channel(const Voice& v) { return static_cast<int>(&v - Books().voices.data()); }
int MixerVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

void Halt(Voice& v) {
  // The channel stops before the clip is let go, since this may be the last reference and the
  // samples are freed with it.
  if (AudioSystem::mixing()) Mix_HaltChannel(Channel(v));
  v.source = 0;
  v.clip.reset();
}

// A free voice; else the oldest one-shot; else the oldest sound that ends by itself. Loops
// (music) are never cut for an effect.
Voice* Choose(double now) {
  Voice* oldestOneShot = nullptr;
  Voice* oldestEnding = nullptr;
  for (Voice& v : Books().voices) {
    if (!Alive(v, now)) return &v;
    if (v.loop) continue;
    if (v.one_shot && (!oldestOneShot || v.serial < oldestOneShot->serial)) oldestOneShot = &v;
    // One-shots are recorded here too, but this choice counts only when there are none, and is
    // then the oldest Play() voice that does not loop.
    if (!oldestEnding || v.serial < oldestEnding->serial) oldestEnding = &v;
  }
  return oldestOneShot ? oldestOneShot : oldestEnding;
}

template <class F>
void ForEachOf(SourceId source, F&& f) {
  for (Voice& v : Books().voices)
    if (v.source == source && source != 0) f(v);
}

}  // namespace

int Play(const Start& s) {
  if (!s.clip || s.source == 0) return -1;
  const double now = Now();
  Voice* v = Choose(now);
  if (!v) {
    ++Books().dropped;
    return -1;
  }
  // Needed even when the new clip has no samples: the replaced sound would otherwise go on in the
  // mixer.
  Halt(*v);
  v->source = s.source;
  v->clip = s.clip;
  v->start = now;
  v->paused_at = s.paused ? now : -1;
  v->volume = s.volume;
  v->scale = s.scale;
  v->loop = s.loop;
  v->one_shot = s.oneShot;
  v->serial = Books().next_serial++;
  // A clip without samples still takes up its voice and runs for its length, unheard.
  if (Mix_Chunk* chunk = AudioSystem::mixing() ? s.clip->chunk() : nullptr) {
    const int channel = Channel(*v);
    // Set before playing, so that the sound does not begin at the volume of the channel's previous
    // one.
    Mix_Volume(channel, MixerVolume(s.volume));
    Mix_PlayChannel(channel, chunk, s.loop ? -1 : 0);
    // Starting a channel clears its paused state, so the pause has to follow.
    if (s.paused) Mix_Pause(channel);
  }
  return Channel(*v);
}

void StopAll(SourceId source) {
  ForEachOf(source, [](Voice& v) { Halt(v); });
}

void StopMain(SourceId source) {
  ForEachOf(source, [](Voice& v) {
    if (!v.one_shot) Halt(v);
  });
}

void SetVolume(SourceId source, float sourceVolume, bool mute) {
  ForEachOf(source, [&](Voice& v) {
    // Worked out from the kept scale, not from the last heard value, so that unmuting restores the
    // level. Volume 0.8 at scale 1.5 makes 1.2 and is heard at 1.
    float heard = mute ? 0.f : sourceVolume * v.scale;
    v.volume = heard < 0 ? 0 : heard > 1 ? 1 : heard;
    if (AudioSystem::mixing()) Mix_Volume(Channel(v), MixerVolume(v.volume));
  });
}

void SetPaused(SourceId source, bool paused) {
  const double now = Now();
  ForEachOf(source, [&](Voice& v) {
    // A repeated call must change nothing: a second pause would move paused_at, and a second
    // resume would shift start using the -1 marker.
    if (!Alive(v, now) || paused == (v.paused_at >= 0)) return;
    if (paused) {
      v.paused_at = now;
      if (AudioSystem::mixing()) Mix_Pause(Channel(v));
    } else {
      // Started at 10, paused at 12 and resumed at 20, a voice gets start 18 and goes on from 2
      // seconds.
      v.start += now - v.paused_at;
      v.paused_at = -1;
      if (AudioSystem::mixing()) Mix_Resume(Channel(v));
    }
  });
}

bool IsPlaying(SourceId source) {
  const double now = Now();
  for (const Voice& v : Books().voices)
    if (v.source == source && source != 0 && Sounding(v, now)) return true;
  return false;
}

int Count(SourceId source) {
  const double now = Now();
  int n = 0;
  for (const Voice& v : Books().voices)
    if (v.source == source && source != 0 && Sounding(v, now)) ++n;
  return n;
}

void HaltAll() {
  for (Voice& v : Books().voices) Halt(v);
  Books().dropped = 0;
}

int CountAll() {
  const double now = Now();
  int n = 0;
  for (const Voice& v : Books().voices)
    if (Sounding(v, now)) ++n;
  return n;
}

int Dropped() { return Books().dropped; }

void Snapshot(std::vector<VoiceInfo>& out) {
  out.clear();
  const double now = Now();
  for (const Voice& v : Books().voices) {
    if (!Alive(v, now)) continue;
    // The clip name is a view into the clip's own string, so it is valid only while something
    // holds the clip.
    out.push_back(VoiceInfo{Channel(v), v.source, v.clip->name(), v.volume, v.loop, v.one_shot, v.paused_at >= 0,
                            Elapsed(v, now)});
  }
}

}  // namespace engine::voices
