#pragma once
// The tweening library: shortcuts that start tweens on transforms and values, and bulk control
// by target. Include this one header.
//
//   DOScale(tf, 1.0f, 0.25f).SetEase(Ease::OutBack).OnComplete([this] { ready_ = true; });
//   Tweens::CompleteAll(node);   // finish whatever still moves on node, callbacks included
//
// Transform tweens target the transform's GameObject: they die silently with it, and
// Tweens::Kill(gameObject) / Tweens::Kill(transform) reach them.
#include <functional>
#include <memory>
#include <span>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Path.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace engine {

class Object;
class GameObject;
class Transform;

// ---- transforms ----
Tween DOMove(Transform& transform, Vec3 to, float duration);  // world position
Tween DOMoveX(Transform& transform, float x, float duration);
Tween DOMoveY(Transform& transform, float y, float duration);
Tween DOLocalMove(Transform& transform, Vec3 to, float duration);
Tween DOLocalMoveX(Transform& transform, float x, float duration);
Tween DOLocalMoveY(Transform& transform, float y, float duration);
Tween DOScale(Transform& transform, Vec3 to, float duration);  // local scale
Tween DOScale(Transform& transform, float uniform, float duration);
Tween DOScaleX(Transform& transform, float x, float duration);
Tween DOScaleY(Transform& transform, float y, float duration);
// Degrees about z, from the current angle to `degrees` the plain numeric way (720 turns twice).
Tween DORotate(Transform& transform, float degrees, float duration);       // world rotation
Tween DOLocalRotate(Transform& transform, float degrees, float duration);

// Punch: swings towards `punch` and back around the start, ending exactly on it. OutQuad inside
// every swing by default.
Tween DOPunchScale(Transform& transform, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween DOPunchPosition(Transform& transform, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
// Shake in the plane, ending exactly on the start; linear by default.
Tween DOShakeScale(Transform& transform, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                   bool fadeOut = true);
Tween DOShakePosition(Transform& transform, float duration, float strength = 1, int vibrato = 10,
                      float randomness = 90, bool fadeOut = true);

struct PathOptions {
  bool closed = true;       // the last waypoint joins the first
  int resolution = 20;      // samples per segment in the length table
  bool orientToPath = false;  // turn (about z) to face the direction of travel
  float orientOffset = 0;   // degrees added to the facing angle (0: local +x leads)
};
// Moves through `waypoints` (copied) along a Catmull-Rom curve at constant speed for a linear
// ease, starting on the first waypoint. One loop is one trip round the path; OnStepComplete runs
// at the end of every loop. Set Ease::Linear for constant speed (the default ease is OutQuad, as
// for every tween). An empty waypoint list gives an inactive handle.
Tween DOLocalPath(Transform& transform, std::span<const Vec3> waypoints, float duration, const PathOptions& options = {});
Tween DOPath(Transform& transform, std::span<const Vec3> waypoints, float duration, const PathOptions& options = {});
// A path built once and shared by many tweens (every runner of a track): one length table for
// all of them, and no table to build per tween. `options.closed` and `resolution` come from the
// path; null gives an inactive handle.
std::shared_ptr<const CatmullRomPath> MakePath(std::span<const Vec3> waypoints, bool closed = true, int resolution = 20);
Tween DOLocalPath(Transform& transform, std::shared_ptr<const CatmullRomPath> path, float duration,
                  const PathOptions& options = {});
Tween DOPath(Transform& transform, std::shared_ptr<const CatmullRomPath> path, float duration,
             const PathOptions& options = {});

// ---- values ----
// The getter is read when the tween starts (after its delay); the setter gets every new value.
// With a target, the tween dies with it; with nullptr it lives until it ends or is killed, so its
// accessors must not outlive what they touch.
Tween To(Object* target, std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
Tween To(Object* target, std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end, float duration);
Tween To(Object* target, std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);
// Runs `callback` after `seconds` (as OnComplete of an empty tween).
Tween DelayedCall(Object* target, float seconds, std::function<void()> callback);
// An empty sequence; with a target it dies with it and Tweens::Kill(target) reaches it.
Sequence NewSequence(Object* target = nullptr);

namespace Tweens {

// Kills the target's tweens (only those driving `property`, when given). With `complete`, finite
// ones first jump to their end and run their callbacks; endless ones are just killed.
// Returns how many were stopped.
int Kill(const Object* target, bool complete = false);
int Kill(const Object* target, TweenProperty property, bool complete = false);
int Kill(const Transform& transform, bool complete = false);
int Kill(const Transform& transform, TweenProperty property, bool complete = false);
// Finishes the target's tweens: finite ones jump to their end (OnComplete runs once each);
// endless loops are killed, never completed.
int Complete(const Object* target);
int Complete(const Transform& transform);
// "Finish any motion still running on this node": Complete for every tween whose target is the
// node or one of its components (not its children).
int CompleteAll(const GameObject& node);
// Kill for every tween whose target is the node or one of its components.
int KillAll(const GameObject& node);
bool IsTweening(const Object* target, TweenProperty property = TweenProperty::Any);
bool IsTweening(const Transform& transform, TweenProperty property = TweenProperty::Any);

}  // namespace Tweens

}  // namespace engine
