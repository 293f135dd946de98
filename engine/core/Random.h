#pragma once
// The seeded generators behind every draw: integers uniform on [0, n), floats on [0, 1].
// `Random` deals what the game plays with (cells, rewards, accessories, runners' starts, idle
// pops); `LookRandom` what only shows (effects, talk, sounds, idle poses, text placement). The
// looks draw from the game's generator unless set apart (the simulator's runs and their replays):
// apart, how often something is drawn on screen, or how a run's frames fall, never changes what
// the game deals.
#include <cstdint>

namespace engine {

template <int Stream>
class RandomStream {
 public:
  template <int>
  friend class RandomStream;
  static void Seed(std::uint64_t seed);
  // Uniform integer on [0, n); 0 when n <= 0.
  static int Range(int n);
  // Uniform integer on [min, max); min when max <= min.
  static int Range(int min, int max);
  // Uniform float on [0, 1], both ends included.
  static float Value();
  // Uniform float on [min, max].
  static float Range(float min, float max);
  // Uniform double on [0, 1): for weighted tables that need r < total.
  static double Unit();
  // Draws made since the start: two runs that drew differently part here.
  static std::uint64_t Draws() { return draws_; }

 private:
  static std::uint64_t Next();
  static inline std::uint64_t draws_ = 0;
  static inline std::uint64_t state_[4] = {0x9E3779B97F4A7C15ull ^ Stream, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull,
                                           0x2545F4914F6CDD1Dull};
};

using Random = RandomStream<0>;
using LookRandom = RandomStream<1>;

// Seeds both: the looks from a seed of their own derived from `seed`.
void SeedRandom(std::uint64_t seed);
// Whether the looks draw from a generator of their own.
void SetLooksDrawApart(bool apart);

extern template class RandomStream<0>;
extern template class RandomStream<1>;

}  // namespace engine
