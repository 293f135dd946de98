/*
 * Turns normalised time into progress with one closed formula per curve. EaseValue settles both
 * ends first and then picks the formula, so the bounce and elastic helpers only see t strictly
 * between 0 and 1. No state is kept between calls.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/core/Math.h"

namespace engine {

namespace {

// Four parabolas that meet at height 1, each shifted to its own low point. At t = 2/d the second
// has 0.5/d left after the shift, giving 0.25 + 0.75 = 1.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float OutElastic(float t) {
  constexpr float amplitude = kBackOvershoot, period = 0.3f;
  // This phase makes the sine equal -1/amplitude at t = 0, so the curve starts at -1 + 1 = 0. The
  // arcsine needs an amplitude of at least 1.
  const float shift = period / (2 * kPi) * std::asin(1 / amplitude);
  return amplitude * std::pow(2.0f, -10 * t) * std::sin((t - shift) * (2 * kPi) / period) + 1;
}

}  // namespace

// A NaN time fails the t > 0 test and therefore yields 0.
float EaseValue(Ease ease, float t) {
  // The ends are exact for every curve; several formulas only get there up to rounding.
  if (!(t > 0)) return 0;
  if (t >= 1) return 1;
  constexpr float s = kBackOvershoot;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return -t * (t - 2);
    case Ease::InOutQuad: {
      const float u = t * 2;
      if (u < 1) return 0.5f * u * u;
      // The second half mirrors the first: t = 0.75 gives v = 0.5 and 0.875, which is 1 minus the
      // 0.125 at t = 0.25.
      const float v = u - 1;
      return -0.5f * (v * (v - 2) - 1);
    }
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
      const float u = t - 1;
      return u * u * u + 1;
    }
    case Ease::InOutCubic: {
      const float u = t * 2;
      if (u < 1) return 0.5f * u * u * u;
      const float v = u - 2;
      return 0.5f * (v * v * v + 2);
    }
    case Ease::InBack: return t * t * ((s + 1) * t - s);
    case Ease::OutBack: {
      const float u = t - 1;
      return u * u * ((s + 1) * u + s) + 1;
    }
    case Ease::InOutBack: {
      // Each half is scaled by 0.5, which would halve the overshoot; the larger factor brings it
      // back to about 10 %.
      constexpr float s2 = s * 1.525f;
      const float u = t * 2;
      if (u < 1) return 0.5f * (u * u * ((s2 + 1) * u - s2));
      const float v = u - 2;
      return 0.5f * (v * v * ((s2 + 1) * v + s2) + 2);
    }
    case Ease::InSine: return 1 - std::cos(t * (kPi / 2));
    case Ease::OutSine: return std::sin(t * (kPi / 2));
    case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::OutElastic: return OutElastic(t);
  }
  return t;
}

}  // namespace engine
