#pragma once
// Easing curves: map a tween's normalised time t in [0, 1] to its progress. Every curve gives
// exactly 0 at t = 0 and exactly 1 at t = 1, so a finished tween lands exactly on its end value.
#include <cstdint>

namespace engine {

enum class Ease : std::uint8_t {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InBack, OutBack, InOutBack,  // overshoot s = 1.70158 (about 10 %)
  InSine, OutSine, InOutSine,
  OutBounce,
  OutElastic,                  // amplitude 1.70158, period 0.3
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;
inline constexpr float kBackOvershoot = 1.70158f;

// Progress at normalised time t; t outside [0, 1] is clamped.
float EaseValue(Ease ease, float t);

}  // namespace engine
