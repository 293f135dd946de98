#pragma once
// Handles to running tweens and sequences. A handle is a weak (slot, generation) pair: once its
// tween has finished or been killed every call on it does nothing and every query reads false/0,
// so game code may keep handles around without checking them.
//
// Timing rules, in brief:
// - a tween starts on the first update after it is created; its start value is read when its
//   delay has passed (a delayed move starts from wherever the object is by then);
// - per frame it advances by deltaTime (or unscaledDeltaTime with SetUnscaledTime) times its own
//   timeScale; the delay runs on the same clock;
// - a finite tween lands exactly on its end value, runs OnComplete once and is gone; an endless
//   one (loops -1) never completes: Complete() and Kill(true) just stop it;
// - when its target object is destroyed the tween dies silently (no callbacks).
#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType : std::uint8_t {
  Restart,  // every loop runs from the start value to the end value
  Yoyo,     // odd loops run backwards
};

// What a tween drives, so that a caller can stop only some of a target's motions.
enum class TweenProperty : std::uint8_t { Any, Position, Rotation, Scale, Path, Value, TimeScale, Call, Sequence };

class Tween {
 public:
  Tween() = default;

  // Settings; each returns the handle so calls chain. Make them before the tween is added to a
  // sequence.
  Tween SetEase(Ease ease) const;
  Tween SetDelay(float seconds) const;
  // loops: -1 endless, 0 or 1 once, n times otherwise.
  Tween SetLoops(int loops, LoopType type = LoopType::Restart) const;
  // Own speed factor on top of the frame time (>= 0). See also DOTimeScale.
  Tween SetTimeScale(float scale) const;
  // Runs on unscaledDeltaTime, so it moves while the game's time scale is 0.
  Tween SetUnscaledTime(bool unscaled = true) const;
  Tween OnComplete(std::function<void()> callback) const;
  // After every finished loop (for a path: every lap), before OnComplete on the last one.
  Tween OnStepComplete(std::function<void()> callback) const;
  Tween OnUpdate(std::function<void()> callback) const;

  // Stops the tween. With `complete` a finite tween first jumps to its end and runs its callbacks.
  void Kill(bool complete = false) const;
  // Jumps to the end: the value lands on its end, OnUpdate, OnStepComplete and OnComplete run
  // once each, and the tween is gone. An endless tween is killed instead.
  void Complete() const;
  void Pause() const;
  void Play() const;
  // Puts the tween at `seconds` of its run (loops included, delay excluded) and applies the value
  // at once, without callbacks; at or past the end of a finite tween it completes it instead.
  // A pending delay still runs afterwards. Not for sequences.
  void Goto(float seconds, bool andPlay = true) const;
  // Path tweens: moves to waypoint `index` of the current loop (the time share equals the share
  // of path length, which is exact for a linear ease).
  void GotoWaypoint(int index, bool andPlay = true) const;
  // Tweens this tween's own time scale to `end` over `duration` seconds (replacing any such
  // tween already running on it). Dies with this tween.
  Tween DOTimeScale(float end, float duration) const;

  bool IsActive() const;
  bool IsPlaying() const;  // active, not paused (and its sequence, if any, playing)
  float timeScale() const;
  float duration() const;  // of one loop
  float elapsed() const;   // seconds run inside the current loop
  int completedLoops() const;

  bool operator==(const Tween&) const = default;

 protected:
  friend class TweenManager;
  friend struct TweenAccess;
  Tween(std::uint32_t index, std::uint32_t generation) : index_(index), generation_(generation) {}
  static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
  std::uint32_t index_ = kNone;
  std::uint32_t generation_ = 0;
};

// A timeline of tweens and callbacks that plays as one tween. Tweens added to it no longer run on
// their own: the sequence drives them, and Kill/Complete act on the sequence as a whole.
// Children must be finite and not yet started; the sequence may loop (Restart).
class Sequence : public Tween {
 public:
  Sequence() = default;
  // At the current end of the sequence.
  Sequence Append(Tween tween) const;
  // At the same time as the tween added last.
  Sequence Join(Tween tween) const;
  Sequence Insert(float atSeconds, Tween tween) const;
  Sequence AppendInterval(float seconds) const;
  Sequence AppendCallback(std::function<void()> callback) const;
  Sequence InsertCallback(float atSeconds, std::function<void()> callback) const;

 private:
  friend class TweenManager;
  friend struct TweenAccess;
  explicit Sequence(Tween t) : Tween(t) {}
};

}  // namespace engine
