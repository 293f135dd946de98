#pragma once
// Frame time as the game reads it. The engine loop (or a test) advances it once per frame.
#include <cstdint>

namespace engine {

class Time {
 public:
  static float deltaTime() { return delta_; }                 // scaled by timeScale
  static float unscaledDeltaTime() { return unscaled_delta_; }
  static float smoothDeltaTime() { return smooth_delta_; }    // scaled, averaged over recent frames
  static float timeScale() { return scale_; }
  static void SetTimeScale(float scale) { scale_ = scale < 0 ? 0 : scale; }
  static double time() { return time_; }                      // scaled seconds since start
  static double unscaledTime() { return unscaled_time_; }
  static std::uint64_t frameCount() { return frames_; }

  // Starts a new frame that lasted `unscaledSeconds` of real (or fixed) time.
  static void Advance(float unscaledSeconds);
  static void Reset();

 private:
  static inline float delta_ = 0, unscaled_delta_ = 0, smooth_delta_ = 0, scale_ = 1;
  static inline double time_ = 0, unscaled_time_ = 0;
  static inline std::uint64_t frames_ = 0;
};

}  // namespace engine
