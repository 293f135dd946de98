#include "engine/routine/Scheduler.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// Waits within this much of their end count as over, so that float frame times summing to the
// wait up to rounding end it on that frame.
constexpr double kEpsilon = 1e-6;
// The most times one routine resumes in a frame by keeping its rhythm (an hour of a 1 s timer in
// one step); a longer step drops the periods beyond.
constexpr int kMostResumesPerFrame = 4096;

struct DepthGuard {
  explicit DepthGuard(int& d) : depth(d) { ++depth; }
  ~DepthGuard() { --depth; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;
  int& depth;
};

}  // namespace

void Routine::promise_type::unhandled_exception() noexcept {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("a routine stopped on an exception: ") + e.what());
  } catch (...) {
    Log::Error("a routine stopped on an unknown exception");
  }
}

void Routine::promise_type::Suspend(RoutineWait kind, double seconds, bool (*testFn)(void*), void* subjectPtr) noexcept {
  wait = kind;
  remaining = seconds;
  frame = Time::frameCount();
  test = testFn;
  subject = subjectPtr;
}

Scheduler& Scheduler::Instance() {
  static Scheduler instance;
  return instance;
}

Scheduler::~Scheduler() { Clear(); }

Scheduler::Slot* Scheduler::Resolve(RoutineHandle handle) {
  if (handle.index_ >= slots_.size()) return nullptr;
  Slot& s = slots_[handle.index_];
  return s.inUse && !s.stopped && s.generation == handle.generation_ ? &s : nullptr;
}

const Scheduler::Slot* Scheduler::Resolve(RoutineHandle handle) const {
  return const_cast<Scheduler*>(this)->Resolve(handle);
}

bool Scheduler::IsRunning(RoutineHandle handle) const { return Resolve(handle) != nullptr; }

void Scheduler::Halt(Slot& slot) {
  if (!slot.inUse || slot.stopped) return;
  slot.stopped = true;
  if (++slot.generation == 0) slot.generation = 1;
  --running_;
  ++stopped_;
}

RoutineHandle Scheduler::Start(Component& owner, Routine routine) {
  if (!routine.handle_) return {};
  if (!owner.gameObject().activeInHierarchy()) {
    Log::Warning("a routine was not started because '" + owner.gameObject().name() + "' is inactive");
    return {};  // `routine` destroys the unstarted frame
  }
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[index];
  s.inUse = true;
  s.stopped = false;
  s.owner = Handle<Component>(&owner);
  s.ownerAddress = &owner;
  s.coroutine = std::exchange(routine.handle_, {});
  active_.push_back(index);
  ++running_;
  const RoutineHandle handle(index, s.generation);
  Resume(index);
  Reap();
  return handle;
}

void Scheduler::Resume(std::uint32_t index) {
  Slot& s = slots_[index];
  {
    DepthGuard guard(depth_);
    s.coroutine.resume();
  }
  if (s.coroutine.done()) Halt(s);
}

void Scheduler::Stop(RoutineHandle handle) {
  if (Slot* s = Resolve(handle)) {
    Halt(*s);
    Reap();
  }
}

int Scheduler::StopAll(const Component& owner) {
  int count = 0;
  for (std::size_t i = 0; i < active_.size(); ++i) {
    Slot& s = slots_[active_[i]];
    if (s.inUse && !s.stopped && s.ownerAddress == &owner && s.owner.Get()) {
      Halt(s);
      ++count;
    }
  }
  Reap();
  return count;
}

double Scheduler::SecondsToNextResume() const {
  double next = std::numeric_limits<double>::infinity();
  for (const std::uint32_t index : active_) {
    const Slot& s = slots_[index];
    if (!s.inUse || s.stopped) continue;
    const Routine::promise_type& p = s.coroutine.promise();
    if (p.wait == RoutineWait::Seconds || p.wait == RoutineWait::UnscaledSeconds) next = std::min(next, std::max(0.0, p.remaining));
  }
  return next;
}

void Scheduler::Update() {
  if (depth_ > 0) {
    Log::Warning("Scheduler::Update called from inside a routine; ignored");
    return;
  }
  const std::uint64_t frame = Time::frameCount();
  const double dt = Time::deltaTime(), unscaled = Time::unscaledDeltaTime();
  // Routines started during this update wait for the next one.
  const std::size_t count = active_.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t index = active_[i];
    Slot& s = slots_[index];
    if (s.stopped) continue;
    const Component* owner = s.owner.Get();
    if (!owner || !owner->gameObject().activeInHierarchy()) {
      Halt(s);
      continue;
    }
    Routine::promise_type& p = s.coroutine.promise();
    if (p.frame >= frame) continue;  // suspended this frame
    bool ready = false;
    const RoutineWait kind = p.wait;
    switch (kind) {
      case RoutineWait::Frame: ready = true; break;
      case RoutineWait::Seconds:
        p.remaining -= dt;
        ready = p.remaining <= kEpsilon;
        break;
      case RoutineWait::UnscaledSeconds:
        p.remaining -= unscaled;
        ready = p.remaining <= kEpsilon;
        break;
      case RoutineWait::Until: ready = p.test(p.subject); break;
      case RoutineWait::While: ready = !p.test(p.subject); break;
    }
    // The predicate may have stopped this routine.
    if (!ready || s.stopped) continue;
    if (kind == RoutineWait::Seconds || kind == RoutineWait::UnscaledSeconds)
      ResumeOnTime(index, -p.remaining);
    else
      Resume(index);
  }
  Reap();
}

// A routine that waits again at once keeps its rhythm: the part of this frame past the end of its
// wait counts toward the next wait of the same clock, so that a long frame (or a step over several
// periods) neither delays every later tick nor loses ticks; each period still resumes it once.
void Scheduler::ResumeOnTime(std::uint32_t index, double over) {
  const RoutineWait kind = slots_[index].coroutine.promise().wait;
  for (int n = 0; n < kMostResumesPerFrame; ++n) {
    Resume(index);
    Slot& s = slots_[index];
    if (!s.inUse || s.stopped || !(over > kEpsilon)) return;
    Routine::promise_type& p = s.coroutine.promise();
    if (p.wait != kind || !(p.remaining > kEpsilon)) return;
    p.remaining -= over;
    if (p.remaining > kEpsilon) return;
    over = -p.remaining;
  }
}

void Scheduler::Reap() {
  if (depth_ > 0 || stopped_ == 0) return;  // while a routine runs its frame must not go yet
  stopped_ = 0;
  DepthGuard guard(depth_);  // destroying frames runs destructors, which may stop more routines
  std::size_t kept = 0;
  for (std::size_t i = 0; i < active_.size(); ++i) {
    const std::uint32_t index = active_[i];
    if (slots_[index].stopped) doomed_.push_back(index);
    else active_[kept++] = index;
  }
  active_.resize(kept);
  for (std::size_t i = 0; i < doomed_.size(); ++i) {
    Slot& s = slots_[doomed_[i]];
    Routine::Handle coroutine = std::exchange(s.coroutine, {});
    s.owner.Reset();
    s.ownerAddress = nullptr;
    s.inUse = false;
    s.stopped = false;
    if (coroutine) coroutine.destroy();
    free_.push_back(doomed_[i]);
  }
  doomed_.clear();
}

void Scheduler::Clear() {
  for (std::size_t i = 0; i < active_.size(); ++i) Halt(slots_[active_[i]]);
  Reap();
}

bool RoutineHandle::IsRunning() const { return Scheduler::Instance().IsRunning(*this); }
void RoutineHandle::Stop() const { Scheduler::Instance().Stop(*this); }

RoutineHandle StartRoutine(Component& owner, Routine routine) { return Scheduler::Instance().Start(owner, std::move(routine)); }
void StopRoutine(RoutineHandle handle) { Scheduler::Instance().Stop(handle); }
int StopAllRoutines(const Component& owner) { return Scheduler::Instance().StopAll(owner); }

}  // namespace engine
