#pragma once
// Timed routines as C++20 coroutines. A function returning Routine may co_await the waits below;
// the Scheduler resumes it when its wait is over.
//
//   Routine SpeedUpManager::Countdown() {
//     while (running_) {
//       Tick();
//       co_await WaitForSeconds{1.0f};
//     }
//   }
//   StartRoutine(*this, Countdown());
//
// A wait starts in the frame the routine suspends and is first checked on the next frame, so
// every wait lasts at least one frame (WaitForSeconds{0} is one frame). The one exception keeps
// timers on time: a timed wait started right as a timed wait ends takes off the part of the frame
// past that end, and ends in the same frame when the frame covered it too (a 1 s timer stepped
// over 3 s ticks three times).
#include <coroutine>
#include <cstdint>
#include <utility>

namespace engine {

enum class RoutineWait : std::uint8_t { Frame, Seconds, UnscaledSeconds, Until, While };

class Routine {
 public:
  struct promise_type {
    Routine get_return_object() noexcept { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    // A throwing routine is logged and ends; the game goes on.
    void unhandled_exception() noexcept;

    // Records the wait the routine suspends on (called by the awaitables).
    void Suspend(RoutineWait kind, double seconds = 0, bool (*test)(void*) = nullptr, void* subject = nullptr) noexcept;

    RoutineWait wait = RoutineWait::Frame;
    double remaining = 0;
    std::uint64_t frame = 0;  // frame the wait began in
    bool (*test)(void*) = nullptr;
    void* subject = nullptr;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

 private:
  friend class Scheduler;
  explicit Routine(Handle handle) : handle_(handle) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Game seconds: scaled by Time::timeScale, so a time scale of 0 holds the routine.
struct WaitForSeconds {
  float seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().Suspend(RoutineWait::Seconds, seconds); }
  void await_resume() const noexcept {}
};

// Real seconds (Time::unscaledDeltaTime): runs while the game's time scale is 0.
struct WaitForSecondsRealtime {
  float seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().Suspend(RoutineWait::UnscaledSeconds, seconds); }
  void await_resume() const noexcept {}
};

// Resumes on the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().Suspend(RoutineWait::Frame); }
  void await_resume() const noexcept {}
};

// Resumes on the first later frame on which `predicate()` is true. The predicate lives in the
// routine's frame while it waits; nothing is allocated.
template <class Predicate>
struct WaitUntil {
  Predicate predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept {
    h.promise().Suspend(RoutineWait::Until, 0, [](void* p) { return static_cast<bool>((*static_cast<Predicate*>(p))()); }, &predicate);
  }
  void await_resume() const noexcept {}
};
template <class Predicate>
WaitUntil(Predicate) -> WaitUntil<Predicate>;

// Resumes on the first later frame on which `predicate()` is false.
template <class Predicate>
struct WaitWhile {
  Predicate predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept {
    h.promise().Suspend(RoutineWait::While, 0, [](void* p) { return static_cast<bool>((*static_cast<Predicate*>(p))()); }, &predicate);
  }
  void await_resume() const noexcept {}
};
template <class Predicate>
WaitWhile(Predicate) -> WaitWhile<Predicate>;

}  // namespace engine
