#pragma once
// Runs the routines of components. A routine belongs to the component that started it and stops,
// without resuming again, when that component is destroyed or its GameObject is no longer active
// in the hierarchy (disabling only the component does not stop it). Stopping and starting
// routines from inside routines is safe.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"

namespace engine {

class Component;

class RoutineHandle {
 public:
  RoutineHandle() = default;
  bool IsRunning() const;
  void Stop() const;
  bool operator==(const RoutineHandle&) const = default;

 private:
  friend class Scheduler;
  RoutineHandle(std::uint32_t index, std::uint32_t generation) : index_(index), generation_(generation) {}
  std::uint32_t index_ = 0xFFFFFFFFu;
  std::uint32_t generation_ = 0;
};

class Scheduler {
 public:
  static Scheduler& Instance();
  Scheduler() = default;
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Runs `routine` at once up to its first wait and keeps it for later frames. Refused (with a
  // warning; the returned handle is not running) when the owner's GameObject is inactive.
  RoutineHandle Start(Component& owner, Routine routine);
  void Stop(RoutineHandle handle);
  // Stops every routine of `owner`; returns how many.
  int StopAll(const Component& owner);
  bool IsRunning(RoutineHandle handle) const;

  // The frame step; the engine loop calls it once per frame after the components' Update.
  // Game-time waits count Time::deltaTime, real-time waits Time::unscaledDeltaTime.
  void Update();
  // Stops every routine (scene teardown, tests).
  void Clear();
  std::size_t runningCount() const { return running_; }
  // Game seconds (real seconds for real-time waits, at a time scale of 1) until the next routine
  // waiting on time resumes, or +infinity (routines waiting a frame or on a test are not counted).
  double SecondsToNextResume() const;

 private:
  struct Slot {
    std::uint32_t generation = 1;
    bool inUse = false;
    bool stopped = false;
    Handle<Component> owner;
    const Component* ownerAddress = nullptr;
    Routine::Handle coroutine;
  };
  Slot* Resolve(RoutineHandle handle);
  const Slot* Resolve(RoutineHandle handle) const;
  void Resume(std::uint32_t index);
  void ResumeOnTime(std::uint32_t index, double over);
  void Halt(Slot& slot);
  void Reap();

  std::deque<Slot> slots_;             // stable while routines start routines
  std::vector<std::uint32_t> active_;  // in start order
  std::vector<std::uint32_t> free_;
  std::vector<std::uint32_t> doomed_;
  std::size_t running_ = 0;
  std::size_t stopped_ = 0;  // stopped since the last Reap
  int depth_ = 0;  // > 0 while a routine runs or frames are being destroyed
};

RoutineHandle StartRoutine(Component& owner, Routine routine);
void StopRoutine(RoutineHandle handle);
int StopAllRoutines(const Component& owner);

}  // namespace engine
