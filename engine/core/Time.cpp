#include "engine/core/Time.h"

namespace engine {

void Time::Advance(float unscaledSeconds) {
  if (!(unscaledSeconds >= 0)) unscaledSeconds = 0;
  // A frame after a long stall (debugger, suspended window) must not teleport everything.
  if (unscaledSeconds > 0.25f) unscaledSeconds = 0.25f;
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
