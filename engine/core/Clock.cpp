#include "engine/core/Clock.h"

namespace engine {

std::function<Clock::TimePoint()>& Clock::Source() {
  static std::function<TimePoint()> source;
  return source;
}

Clock::TimePoint Clock::UtcNow() {
  const auto& source = Source();
  return (source ? source() : std::chrono::system_clock::now()) + offset_;
}

void Clock::SetSource(std::function<TimePoint()> source) { Source() = std::move(source); }

void Clock::Move(double seconds) {
  offset_ += std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(seconds));
}

void Clock::ResetOffset() { offset_ = {}; }

}  // namespace engine
