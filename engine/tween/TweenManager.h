#pragma once
// Owns every tween: pooled records in a stable arena, updated once per frame in creation order.
// Creating, killing and completing tweens from inside tween callbacks is safe: records are only
// recycled between frames, and tweens created during an update first move on the next one.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/tween/Oscillation.h"
#include "engine/tween/Tween.h"

namespace engine {

class Object;
class GameObject;
struct TweenRecord;

class TweenManager {
 public:
  static TweenManager& Instance();
  TweenManager();
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // The frame step; the engine loop calls it once per frame after the components' Update.
  // Scaled tweens advance by deltaTime, unscaled ones by unscaledDeltaTime, each times its own
  // time scale.
  void Update(float deltaTime, float unscaledDeltaTime);
  // Kills every tween without callbacks (scene teardown, tests).
  void Clear();
  // Makes room for `count` tweens so that the first frames do not grow the pool.
  void Reserve(std::size_t count);

  std::size_t activeCount() const;  // live tweens, sequence children included
  TweenNoise& noise() { return noise_; }

  // Bulk control by target; each returns how many tweens (or sequences) it acted on.
  int Kill(const Object* target, TweenProperty property, bool complete);
  int Complete(const Object* target, TweenProperty property);
  // Every tween whose target is `node` or one of its components.
  int KillNode(const GameObject& node, bool complete);
  bool IsTweening(const Object* target, TweenProperty property) const;
  // Seconds (at the tweens' own time scales) until the next playing tween with an end callback
  // ends, or +infinity: what a long frame must not step over for the game to act as frame by frame.
  // 0 while a tween ramps another's time scale.
  double SecondsToNextEnd() const;

 private:
  friend class Tween;
  friend class Sequence;
  friend struct TweenAccess;

  TweenRecord& At(std::uint32_t index) const;
  TweenRecord* Resolve(const Tween& tween) const;
  Tween Allocate();
  bool Alive(std::uint32_t index, std::uint32_t generation) const;

  bool Step(std::uint32_t index, double delta);
  bool StepSequence(std::uint32_t index, double delta);
  void AdvanceChildren(std::uint32_t index, double from, double to);
  void Rewind(TweenRecord& sequence);
  void Startup(TweenRecord& r);
  void Apply(TweenRecord& r, std::int64_t loopIndex, float t);
  void Finish(std::uint32_t index);
  void KillSilently(TweenRecord& r);
  void CompleteRecord(std::uint32_t index);
  void Compact();
  void Release(TweenRecord& r);

  static constexpr std::size_t kChunkBits = 8;
  static constexpr std::size_t kChunkSize = std::size_t{1} << kChunkBits;
  std::vector<std::unique_ptr<TweenRecord[]>> chunks_;
  std::uint32_t size_ = 0;               // records handed out so far (live, dead or free)
  std::vector<std::uint32_t> active_;    // live and dead-not-yet-recycled, in creation order
  std::vector<std::uint32_t> free_;
  std::vector<std::uint32_t> dying_;     // reused during Compact
  std::size_t live_ = 0;
  std::size_t dead_ = 0;                 // killed since the last Compact
  int depth_ = 0;                        // > 0 while an update or a callback is running
  TweenNoise noise_;
};

}  // namespace engine
