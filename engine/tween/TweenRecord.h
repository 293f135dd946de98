#pragma once
// The pooled record behind a Tween handle. Internal to engine/tween: game code uses the handles,
// the shortcuts and the Tweens functions.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Path.h"
#include "engine/tween/Tween.h"

namespace engine {

class GameObject;
class Transform;

inline constexpr std::uint32_t kNoTween = 0xFFFFFFFFu;

// Where the value goes.
enum class TweenDrive : std::uint8_t {
  None,  // a pure timer (delayed calls, intervals)
  LocalPosition, Position, LocalScale, LocalRotation, Rotation,
  Float, Vector, Colour,
  TimeScale,  // another tween's time scale
  LocalPath, Path,
  Sequence,
};

// How the value is computed from the eased time.
enum class TweenShape : std::uint8_t {
  Lerp,  // from -> to
  Legs,  // start + offsets, leg by leg (punch, shake); the ease runs inside every leg
  Path,
  None,
};

enum class TweenState : std::uint8_t { Free, Live, Dead };

struct SequenceItem {
  double at = 0;
  double span = 0;  // delay + duration * loops of the child
  std::uint32_t index = kNoTween;
  std::uint32_t generation = 0;
  std::function<void()> call;  // a callback item when index is none
  bool fired = false;
};

struct TweenRecord {
  // Hot: read by every update.
  std::uint32_t generation = 1;
  TweenState state = TweenState::Free;
  TweenDrive drive = TweenDrive::None;
  TweenShape shape = TweenShape::None;
  TweenProperty property = TweenProperty::Any;
  Ease ease = kDefaultEase;
  LoopType loopType = LoopType::Restart;
  std::uint8_t axes = 0b1111;  // components of a vector drive that are written
  bool paused = false;
  bool unscaled = false;
  bool started = false;
  bool hasTarget = false;
  bool finished = false;   // a sequence child that reached its end (it stays until its sequence ends)
  bool orient = false;     // paths: turn to face the direction of travel
  std::int32_t loops = 1;  // -1 endless
  std::int64_t completed = 0;
  double position = 0;     // seconds inside the current loop
  float duration = 0;
  float delayLeft = 0;
  float timeScale = 1;
  std::uint32_t parent = kNoTween;  // the sequence driving this record
  float from[4] = {0, 0, 0, 0};
  float to[4] = {0, 0, 0, 0};
  Handle<Object> target;
  Transform* transform = nullptr;    // transform drives; valid while the target lives
  std::function<void()> onUpdate;    // checked every update, so kept with the hot fields

  // Warm: read by some drives or on some updates.
  float delay = 0;
  float orientOffset = 0;
  GameObject* node = nullptr;        // the GameObject the target belongs to
  std::uint32_t drivenIndex = kNoTween, drivenGeneration = 0;  // TimeScale drive
  std::uint32_t rampIndex = kNoTween, rampGeneration = 0;      // tween of this one's time scale
  std::size_t pathCursor = 0;        // last sample a path tween was in

  // Cold: callbacks, accessors and shape data, kept with their capacity between uses.
  std::function<void()> onComplete, onStep;
  std::function<float()> getFloat;
  std::function<void(float)> setFloat;
  std::function<Vec3()> getVector;
  std::function<void(Vec3)> setVector;
  std::function<Color()> getColour;
  std::function<void(Color)> setColour;
  std::vector<Vec3> offsets;
  std::vector<float> legDurations;
  CatmullRomPath path;
  std::shared_ptr<const CatmullRomPath> sharedPath;  // used instead of `path` when set
  std::vector<SequenceItem> items;
  double lastAt = 0;  // sequences: where the item added last starts

  const CatmullRomPath& Path() const { return sharedPath ? *sharedPath : path; }
};

// Creation entry points for the shortcuts.
struct TweenAccess {
  // A live record with defaults, its target set and `node` derived from it.
  static TweenRecord& Create(Object* target, TweenDrive drive, TweenShape shape, TweenProperty property, float duration,
                             Tween& handle);
  static TweenRecord* Resolve(const Tween& handle);
  static std::uint32_t IndexOf(const Tween& handle) { return handle.index_; }
  static std::uint32_t GenerationOf(const Tween& handle) { return handle.generation_; }
  static Sequence MakeSequence(Tween handle) { return Sequence(handle); }
};

}  // namespace engine
