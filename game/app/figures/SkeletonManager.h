#pragma once
// The wrapper every cat figure carries: finds the figure's skeleton once, takes over its
// playback notices, and offers what the game does with a figure: dress it in a skin, play an
// animation on track 0, tint it, show and hide it.
//
// A figure is either a scene skeleton (board, track: found on this object or below it) or an
// interface skeleton (panels: assigned to skeletonGraphics). When both exist the scene one is
// used for everything. Init hands the figure's onStart/onEnd/onComplete/onEvent to this wrapper,
// replacing whatever listened there.
//
//   manager.Init();
//   manager.SetSkinAnimation("Cat-3");
//   manager.SetAnimation("idle-4", true, 0);
//   manager.Enable();
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class SkeletonAnimation;
class Transform;
struct AnimationNotice;
}  // namespace engine

class SkeletonManager : public engine::Component {
 public:
  using Callback = std::function<void()>;

  // Authored: the interface figure, and the scene figure (Init looks for one when empty).
  engine::Handle<engine::SkeletonAnimation> skeletonGraphics;
  engine::Handle<engine::SkeletonAnimation> skeletonAnimation;

  // Finds and hooks the figure; only the first call that finds one does anything.
  SkeletonManager& Init();
  // These three do nothing before a successful Init.
  void SetSkinAnimation(std::string_view skinName);
  // Plays `animationName` on track 0 from its start, replacing what played there; the new pose
  // shows at once. The track argument is not used (callers pass 0).
  void SetAnimation(std::string_view animationName, bool isLoop, int TrackEntry = 0);
  void SetColor(engine::Color color);
  // Show or hide the figure in use (its object).
  void Enable();
  void Disable();
  // Seconds; 0 before Init or for a name the figure lacks.
  float GetDurationAnimation(std::string_view animationName) const;
  // The node that draws the figure: the scene figure's, else the interface figure's, else this.
  engine::Transform& GetTransformRenderer() const;

  // Each kind holds one callback; registering replaces it. Start, end and complete run only for
  // the animation last asked for through SetAnimation (on a scene figure); the event callback
  // runs for events named `eventKey`.
  void RegisterEventStartAnimation(Callback callback) { onStartAnimation = std::move(callback); }
  void RegisterEventEndAnimation(Callback callback) { onEndAnimation = std::move(callback); }
  void RegisterEventCompleteAnimation(Callback callback) { onCompletedAnimation = std::move(callback); }
  void RegisterTheEvent(std::string eventKey, Callback callback) {
    eventName = std::move(eventKey);
    onEventAnimation = std::move(callback);
  }
  void RemoveEventStartAnimation() { onStartAnimation = nullptr; }
  void RemoveEventEndAnimation() { onEndAnimation = nullptr; }
  void RemoveEventCompleteAnimation() { onCompletedAnimation = nullptr; }
  void RemoveTheEvent() {
    onEventAnimation = nullptr;
    eventName.clear();
  }

  // Show, hide or destroy both figures that exist, whatever the state; Remove also destroys this.
  void EnableSkeletonAnimation();
  void DisableSkeletonAnimation();
  void RemoveSkeletonAnimation();

  bool IsInitDelegate() const { return is_init_delegate_; }
  bool IsEnable() const { return is_enable_; }
  bool IsLoop() const { return is_loop_; }
  const std::string& AnimationName() const { return animation_name_; }
  const std::string& EventName() const { return eventName; }
  // The figure every operation acts on: the scene figure when there is one.
  engine::SkeletonAnimation* figure() const;

  void OnDestroy() override;

 private:
  engine::SkeletonAnimation* FindSceneFigure() const;
  void Hook(engine::SkeletonAnimation& figure);
  void OnPlayback(const engine::AnimationNotice& notice, const Callback& callback) const;
  void OnEvent(const engine::AnimationNotice& notice) const;

  Callback onStartAnimation, onEndAnimation, onCompletedAnimation, onEventAnimation;
  std::string eventName;
  engine::Handle<engine::SkeletonAnimation> hooked_;  // the figure whose notices come here
  bool is_init_delegate_ = false;
  bool is_enable_ = false;
  bool is_loop_ = false;
  std::string animation_name_;
};
