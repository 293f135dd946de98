/*
 * Turns each frame's real duration into scaled, smoothed and running times kept in static members.
 */
#include "engine/core/Time.h"

namespace engine {

void Time::Advance(float unscaledSeconds) {
  // Written as a negation so that NaN becomes 0 too.
  if (!(unscaledSeconds >= 0)) unscaledSeconds = 0;
  unscaled_delta_ = unscaledSeconds;
  delta_ = unscaledSeconds * scale_;
  smooth_delta_ = frames_ == 0 ? delta_ : smooth_delta_ + (delta_ - smooth_delta_) * 0.2f;
  time_ += delta_;
  unscaled_time_ += unscaled_delta_;
  ++frames_;
}

void Time::Reset() {
  delta_ = unscaled_delta_ = smooth_delta_ = 0;
  scale_ = 1;
  time_ = unscaled_time_ = 0;
  frames_ = 0;
}

}  // namespace engine
