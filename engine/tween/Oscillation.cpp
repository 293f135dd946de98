/*
 * Precomputes swinging motions as two parallel arrays, one offset and one duration per leg,
 * overwriting what the caller's vectors held. BuildPunch and BuildShake both take the leg count
 * from OscillationLegs, have LegDurations fill the times, and then derive the offsets from a
 * strength that drops by an equal share per leg (in a shake, only when fading out). Randomness
 * comes solely from the TweenNoise passed in, whose state advances on each draw, so the order of
 * draws shapes the result.
 */
#include "engine/tween/Oscillation.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Shortens but does not lengthen. The zero vector returns early to avoid dividing by zero, and a
// negative limit gives zero.
Vec3 ClampLength(Vec3 v, float maxLength) {
  const float len = v.Length();
  if (len <= maxLength || len == 0) return v;
  return v * (std::max(0.0f, maxLength) / len);
}

// Leg i lasts duration * (i + 1) / n (or duration / n when `even`), rescaled to sum to duration.
void LegDurations(float duration, int legs, bool even, std::vector<float>& durations) {
  durations.resize(static_cast<std::size_t>(legs));
  float sum = 0;
  for (int i = 0; i < legs; ++i) {
    const float d = even ? duration / static_cast<float>(legs) : duration * static_cast<float>(i + 1) / static_cast<float>(legs);
    durations[static_cast<std::size_t>(i)] = d;
    sum += d;
  }
  // With duration 1 and 4 uneven legs the raw times 0.25, 0.5, 0.75 and 1 sum to 2.5, so the scale
  // 0.4 gives 0.1, 0.2, 0.3 and 0.4. A duration of zero or less makes every leg zero.
  const float scale = sum > 0 ? duration / sum : 0;
  for (float& d : durations) d *= scale;
}

}  // namespace

float TweenNoise::Range(float lo, float hi) {
  // splitmix64: tiny, fast and good enough for wobble.
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // The top 24 bits fit a float exactly, so the quotient cannot round up to 1.
  const float unit = static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);  // [0, 1)
  return lo + (hi - lo) * unit;
}

int OscillationLegs(float duration, int vibrato) {
  // More legs than this are invisible and only cost memory.
  constexpr int kMaxLegs = 1000;
  const float legs = static_cast<float>(vibrato) * std::max(0.0f, duration);
  // The comparison is made in float because converting an out-of-range float to int is undefined.
  // At least two legs are needed, one out and one back.
  return std::clamp(legs < static_cast<float>(kMaxLegs) ? static_cast<int>(legs) : kMaxLegs, 2, kMaxLegs);
}

void BuildPunch(Vec3 direction, float duration, int vibrato, float elasticity, std::vector<Vec3>& offsets,
                std::vector<float>& durations) {
  elasticity = std::clamp(elasticity, 0.0f, 1.0f);
  const int legs = OscillationLegs(duration, vibrato);
  LegDurations(duration, legs, false, durations);
  float strength = direction.Length();
  const float decay = strength / static_cast<float>(legs);
  offsets.resize(static_cast<std::size_t>(legs));
  // For a direction of length 10, 5 legs and elasticity 0.5, the signed lengths are 10, -4, 6, -2
  // and 0: strength falls by 2 per leg, and odd legs are halved and reversed.
  for (int i = 0; i < legs; ++i) {
    Vec3& to = offsets[static_cast<std::size_t>(i)];
    if (i == legs - 1) {
      to = Vec3::Zero();
    } else {
      if (i == 0) to = direction;
      else if (i % 2 == 1) to = -ClampLength(direction, strength * elasticity);
      else to = ClampLength(direction, strength);
      strength -= decay;
    }
  }
}

void BuildShake(float strength, float duration, int vibrato, float randomness, bool fadeOut, TweenNoise& noise,
                std::vector<Vec3>& offsets, std::vector<float>& durations) {
  const int legs = OscillationLegs(duration, vibrato);
  LegDurations(duration, legs, !fadeOut, durations);
  float magnitude = strength;
  const float decay = strength / static_cast<float>(legs);
  float angle = noise.Range(0, 360);
  offsets.resize(static_cast<std::size_t>(legs));
  for (int i = 0; i < legs; ++i) {
    Vec3& to = offsets[static_cast<std::size_t>(i)];
    if (i == legs - 1) {
      to = Vec3::Zero();
      break;
    }
    // After a leg at 30 degrees with randomness 90, the next lies between -240 and -60. Zero
    // randomness keeps the shake on one line.
    if (i > 0) angle = angle - 180 + noise.Range(-randomness, randomness);
    const float r = angle * kDegToRad;
    to = Vec3(std::cos(r), std::sin(r), 0) * magnitude;
    // Lowered after use, so the first leg has full strength.
    if (fadeOut) magnitude -= decay;
  }
}

}  // namespace engine
