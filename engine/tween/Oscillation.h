#pragma once
// The legs of punch and shake motions: for each leg, the offset from the start value it heads
// for and how long it lasts. The last leg always heads for offset zero, so both motions end
// exactly on the value they started from.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Visual noise for shakes. Kept apart from the game's generator so that effects never shift the
// game's own draws; seeded so that runs repeat.
class TweenNoise {
 public:
  explicit TweenNoise(std::uint64_t seed = 0x5EED5EEDull) : state_(seed) {}
  void Seed(std::uint64_t seed) { state_ = seed; }
  // Uniform on [lo, hi).
  float Range(float lo, float hi);

 private:
  std::uint64_t state_;
};

// Number of legs for a motion of `duration` seconds at `vibrato` swings per second.
int OscillationLegs(float duration, int vibrato);

// Punch towards `direction`, swinging back and forth around the start with decreasing strength.
// `elasticity` (clamped to [0, 1]) scales how far each swing goes past the start.
void BuildPunch(Vec3 direction, float duration, int vibrato, float elasticity, std::vector<Vec3>& offsets,
                std::vector<float>& durations);

// Shake in the plane: each leg heads the opposite way of the previous one, turned by up to
// `randomness` degrees; with `fadeOut` the legs grow longer and weaker towards the end.
void BuildShake(float strength, float duration, int vibrato, float randomness, bool fadeOut, TweenNoise& noise,
                std::vector<Vec3>& offsets, std::vector<float>& durations);

}  // namespace engine
