/*
 * Starts tweens and stops them by target. A shortcut picks a drive (where the value goes) and a
 * shape (how it is computed), takes a pooled record from TweenAccess::Create, fills in the goal,
 * legs, path or accessors, and returns the handle that Create was given to set. Start values are
 * not read here: only `to` is filled and `from` is left alone. The functions in Tweens keep no
 * state and pass on to the one TweenManager, turning a transform into its GameObject first, the
 * same target the transform shortcuts record.
 */
#include "engine/tween/Tweens.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Oscillation.h"
#include "engine/tween/TweenRecord.h"

namespace engine {

namespace {

// Registers the tween under the GameObject, not the transform, because that is the target the
// Tweens functions look up and the object whose life bounds the raw `transform` pointer set here.
// The caller finishes filling in the returned record, while `handle` is what goes back to game
// code.
TweenRecord& OnTransform(Transform& transform, TweenDrive drive, TweenShape shape, TweenProperty property, float duration,
                         Tween& handle) {
  TweenRecord& r = TweenAccess::Create(&transform.gameObject(), drive, shape, property, duration, handle);
  r.transform = &transform;
  return r;
}

// `axes` has one bit per component, x lowest. DOMoveX(t, 5, d) stores to = {5, 0, 0} with mask
// 0b001, so only x is written. The zeros for y and z are placeholders: without the mask they would
// become goals and drag the object to y = 0, z = 0.
Tween VectorTween(Transform& transform, TweenDrive drive, TweenProperty property, Vec3 to, std::uint8_t axes,
                  float duration) {
  Tween handle;
  TweenRecord& r = OnTransform(transform, drive, TweenShape::Lerp, property, duration, handle);
  r.to[0] = to.x;
  r.to[1] = to.y;
  r.to[2] = to.z;
  r.axes = axes;
  return handle;
}

Tween AngleTween(Transform& transform, TweenDrive drive, float degrees, float duration) {
  Tween handle;
  TweenRecord& r = OnTransform(transform, drive, TweenShape::Lerp, TweenProperty::Rotation, duration, handle);
  // One number is the whole goal, kept as given without wrapping: 370 stays 370 and does not
  // become 10.
  r.to[0] = degrees;
  return handle;
}

Tween Punch(Transform& transform, TweenDrive drive, TweenProperty property, Vec3 punch, float duration, int vibrato,
            float elasticity) {
  Tween handle;
  TweenRecord& r = OnTransform(transform, drive, TweenShape::Legs, property, duration, handle);
  // The legs are laid out over r.duration, the length the record holds, and go straight into its
  // vectors, which keep their capacity between uses. The ease stays at the record's default.
  BuildPunch(punch, r.duration, vibrato, elasticity, r.offsets, r.legDurations);
  return handle;
}

Tween Shake(Transform& transform, TweenDrive drive, TweenProperty property, float duration, float strength, int vibrato,
            float randomness, bool fadeOut) {
  Tween handle;
  TweenRecord& r = OnTransform(transform, drive, TweenShape::Legs, property, duration, handle);
  BuildShake(strength, r.duration, vibrato, randomness, fadeOut, TweenManager::Instance().noise(), r.offsets, r.legDurations);
  // Replaces the default ease the record came with; SetEase on the returned handle comes later and
  // can still choose another.
  r.ease = Ease::Linear;
  return handle;
}

Tween PathTween(Transform& transform, TweenDrive drive, std::span<const Vec3> waypoints, float duration,
                const PathOptions& options) {
  // Tested before a record is taken, so a refused call leaves nothing behind in the pool.
  if (waypoints.empty()) {
    Log::Warning("a path tween needs at least one waypoint; none was started on '" + transform.gameObject().name() + "'");
    return {};
  }
  Tween handle;
  TweenRecord& r = OnTransform(transform, drive, TweenShape::Path, TweenProperty::Path, duration, handle);
  // The curve is built into the record's own path during this call, so the memory behind the span
  // may go away once the shortcut returns.
  BuildPath(r.path, waypoints, options.closed, options.resolution);
  r.orient = options.orientToPath;
  r.orientOffset = options.orientOffset;
  return handle;
}

Tween SharedPathTween(Transform& transform, TweenDrive drive, std::shared_ptr<const CatmullRomPath> path, float duration,
                      const PathOptions& options) {
  // The null test has to come first, since the second test reads through the pointer.
  if (!path || path->points.empty()) {
    Log::Warning("a path tween needs at least one waypoint; none was started on '" + transform.gameObject().name() + "'");
    return {};
  }
  Tween handle;
  TweenRecord& r = OnTransform(transform, drive, TweenShape::Path, TweenProperty::Path, duration, handle);
  // The record becomes a co-owner, so the path outlives the caller's pointer if need be. Once this
  // is set, TweenRecord::Path() picks it over the record's own `path`, which is why nothing is
  // built here.
  r.sharedPath = std::move(path);
  r.orient = options.orientToPath;
  r.orientOffset = options.orientOffset;
  return handle;
}

}  // namespace

// World and local moves use different drives but carry the same TweenProperty::Position, as do
// position punches and shakes, so a kill by that property does not tell them apart.
Tween DOMove(Transform& t, Vec3 to, float d) { return VectorTween(t, TweenDrive::Position, TweenProperty::Position, to, 0b111, d); }
Tween DOMoveX(Transform& t, float x, float d) { return VectorTween(t, TweenDrive::Position, TweenProperty::Position, {x, 0, 0}, 0b001, d); }
Tween DOMoveY(Transform& t, float y, float d) { return VectorTween(t, TweenDrive::Position, TweenProperty::Position, {0, y, 0}, 0b010, d); }
Tween DOLocalMove(Transform& t, Vec3 to, float d) {
  return VectorTween(t, TweenDrive::LocalPosition, TweenProperty::Position, to, 0b111, d);
}
Tween DOLocalMoveX(Transform& t, float x, float d) {
  return VectorTween(t, TweenDrive::LocalPosition, TweenProperty::Position, {x, 0, 0}, 0b001, d);
}
Tween DOLocalMoveY(Transform& t, float y, float d) {
  return VectorTween(t, TweenDrive::LocalPosition, TweenProperty::Position, {0, y, 0}, 0b010, d);
}
Tween DOScale(Transform& t, Vec3 to, float d) { return VectorTween(t, TweenDrive::LocalScale, TweenProperty::Scale, to, 0b111, d); }
// Naming Vec3 selects the overload above. All three axes are goals here, z included.
Tween DOScale(Transform& t, float s, float d) { return DOScale(t, Vec3{s, s, s}, d); }
Tween DOScaleX(Transform& t, float x, float d) { return VectorTween(t, TweenDrive::LocalScale, TweenProperty::Scale, {x, 0, 0}, 0b001, d); }
Tween DOScaleY(Transform& t, float y, float d) { return VectorTween(t, TweenDrive::LocalScale, TweenProperty::Scale, {0, y, 0}, 0b010, d); }
Tween DORotate(Transform& t, float degrees, float d) { return AngleTween(t, TweenDrive::Rotation, degrees, d); }
Tween DOLocalRotate(Transform& t, float degrees, float d) { return AngleTween(t, TweenDrive::LocalRotation, degrees, d); }

Tween DOPunchScale(Transform& t, Vec3 punch, float d, int vibrato, float elasticity) {
  return Punch(t, TweenDrive::LocalScale, TweenProperty::Scale, punch, d, vibrato, elasticity);
}
// Drives the local position, so `punch` is measured along the parent's axes rather than the
// world's.
Tween DOPunchPosition(Transform& t, Vec3 punch, float d, int vibrato, float elasticity) {
  return Punch(t, TweenDrive::LocalPosition, TweenProperty::Position, punch, d, vibrato, elasticity);
}
Tween DOShakeScale(Transform& t, float d, float strength, int vibrato, float randomness, bool fadeOut) {
  return Shake(t, TweenDrive::LocalScale, TweenProperty::Scale, d, strength, vibrato, randomness, fadeOut);
}
Tween DOShakePosition(Transform& t, float d, float strength, int vibrato, float randomness, bool fadeOut) {
  return Shake(t, TweenDrive::LocalPosition, TweenProperty::Position, d, strength, vibrato, randomness, fadeOut);
}

Tween DOLocalPath(Transform& t, std::span<const Vec3> waypoints, float d, const PathOptions& options) {
  return PathTween(t, TweenDrive::LocalPath, waypoints, d, options);
}
Tween DOPath(Transform& t, std::span<const Vec3> waypoints, float d, const PathOptions& options) {
  return PathTween(t, TweenDrive::Path, waypoints, d, options);
}

// Filled while still mutable, then handed out as const, so tweens sharing the path cannot change
// each other's curve through it.
std::shared_ptr<const CatmullRomPath> MakePath(std::span<const Vec3> waypoints, bool closed, int resolution) {
  auto path = std::make_shared<CatmullRomPath>();
  BuildPath(*path, waypoints, closed, resolution);
  return path;
}
Tween DOLocalPath(Transform& t, std::shared_ptr<const CatmullRomPath> path, float d, const PathOptions& options) {
  return SharedPathTween(t, TweenDrive::LocalPath, std::move(path), d, options);
}
Tween DOPath(Transform& t, std::shared_ptr<const CatmullRomPath> path, float d, const PathOptions& options) {
  return SharedPathTween(t, TweenDrive::Path, std::move(path), d, options);
}

// The accessors are moved into the record and the getter is not called yet. A float needs only
// to[0]; the vector and colour forms below fill three and four slots.
Tween To(Object* target, std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
  Tween handle;
  TweenRecord& r = TweenAccess::Create(target, TweenDrive::Float, TweenShape::Lerp, TweenProperty::Value, duration, handle);
  r.getFloat = std::move(getter);
  r.setFloat = std::move(setter);
  r.to[0] = end;
  return handle;
}

Tween To(Object* target, std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end, float duration) {
  Tween handle;
  TweenRecord& r = TweenAccess::Create(target, TweenDrive::Vector, TweenShape::Lerp, TweenProperty::Value, duration, handle);
  r.getVector = std::move(getter);
  r.setVector = std::move(setter);
  r.to[0] = end.x;
  r.to[1] = end.y;
  r.to[2] = end.z;
  return handle;
}

Tween To(Object* target, std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration) {
  Tween handle;
  TweenRecord& r = TweenAccess::Create(target, TweenDrive::Colour, TweenShape::Lerp, TweenProperty::Value, duration, handle);
  r.getColour = std::move(getter);
  r.setColour = std::move(setter);
  r.to[0] = end.r;
  r.to[1] = end.g;
  r.to[2] = end.b;
  r.to[3] = end.a;
  return handle;
}

// A tween that drives nothing, where only its end matters. Because the callback is stored as
// onComplete, Tweens::Complete on the target runs it early, while a plain Kill drops it.
Tween DelayedCall(Object* target, float seconds, std::function<void()> callback) {
  Tween handle;
  TweenRecord& r = TweenAccess::Create(target, TweenDrive::None, TweenShape::None, TweenProperty::Call, seconds, handle);
  r.onComplete = std::move(callback);
  return handle;
}

Sequence NewSequence(Object* target) {
  Tween handle;
  // The duration is 0 because the sequence has no items yet. The returned record is ignored, as
  // there is nothing more to fill in.
  TweenAccess::Create(target, TweenDrive::Sequence, TweenShape::None, TweenProperty::Sequence, 0, handle);
  return TweenAccess::MakeSequence(handle);
}

namespace Tweens {

namespace {
TweenManager& Manager() { return TweenManager::Instance(); }
}  // namespace

int Kill(const Object* target, bool complete) { return Manager().Kill(target, TweenProperty::Any, complete); }
int Kill(const Object* target, TweenProperty property, bool complete) { return Manager().Kill(target, property, complete); }
// The transform forms must pass the GameObject, since OnTransform records that as the target; the
// transform itself would not match.
int Kill(const Transform& transform, bool complete) { return Kill(&transform.gameObject(), complete); }
int Kill(const Transform& transform, TweenProperty property, bool complete) {
  return Kill(&transform.gameObject(), property, complete);
}
int Complete(const Object* target) { return Manager().Complete(target, TweenProperty::Any); }
int Complete(const Transform& transform) { return Complete(&transform.gameObject()); }
// Goes by node instead of by a single target, so tweens aimed at its components are included. The
// flag is the only difference from KillAll: true finishes finite tweens with their callbacks,
// false stops them where they are.
int CompleteAll(const GameObject& node) { return Manager().KillNode(node, true); }
int KillAll(const GameObject& node) { return Manager().KillNode(node, false); }
bool IsTweening(const Object* target, TweenProperty property) { return Manager().IsTweening(target, property); }
bool IsTweening(const Transform& transform, TweenProperty property) {
  return IsTweening(&transform.gameObject(), property);
}

}  // namespace Tweens

}  // namespace engine
