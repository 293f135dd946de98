#pragma once
// The one seeded generator behind every game draw: integers uniform on [0, n), floats on [0, 1].
#include <cstdint>

namespace engine {

class Random {
 public:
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

 private:
  static std::uint64_t Next();
  static inline std::uint64_t state_[4] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull, 0x2545F4914F6CDD1Dull};
};

}  // namespace engine
