#pragma once
// A skeletal figure in the scene: shared SkeletonData, its own pose, skin and playback, drawn at
// its GameObject's transform. Update advances playback by the frame time; the pose is rebuilt
// when something reads it (bone queries, bounds, drawing), so a figure nobody draws or asks
// about (the economy simulator's) never poses; LateUpdate submits one DrawItem per visible
// part through the render hooks (SkeletonDraw.h).
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonDraw.h"
#include "engine/skeleton/SkeletonPose.h"

namespace engine {

class SkeletonAnimation : public Component {
 public:
  using Listener = std::function<void(const AnimationNotice&)>;

  // `data` must not be null.
  explicit SkeletonAnimation(std::shared_ptr<const SkeletonData> data);

  const SkeletonData& data() const { return *data_; }
  const std::shared_ptr<const SkeletonData>& sharedData() const { return data_; }

  // Dresses the figure; attachments are looked up in this skin, then in "default". An unknown
  // name is logged and refused (false), keeping the current skin.
  bool SetSkin(std::string_view name);
  std::string_view skin() const;  // empty while only the default skin is used

  // Plays `name` on `track` at once, replacing what played there, and applies the new pose
  // immediately. An unknown name (or track) is logged and refused (false), changing nothing.
  bool SetAnimation(int track, std::string_view name, bool loop);
  // Queues `name` after what plays on `track` (see AnimationState::AddAnimation).
  bool AddAnimation(int track, std::string_view name, bool loop, float delay = 0);
  void ClearTrack(int track);
  void ClearTracks();
  // The animation playing on `track`; empty when none.
  std::string_view CurrentAnimation(int track = 0) const;
  const TrackEntry* CurrentEntry(int track = 0) const { return state_.Current(track); }
  // Seconds; 0 for an unknown name.
  float GetDuration(std::string_view name) const;
  // Crossfades (default 0: switch at once). False when a name is unknown.
  bool SetMix(std::string_view from, std::string_view to, float seconds);
  void SetDefaultMix(float seconds) { state_.SetDefaultMix(seconds); }

  float timeScale() const { return state_.timeScale(); }
  void SetTimeScale(float scale) { state_.SetTimeScale(scale); }
  // Interface figures keep moving while the game's time is scaled or stopped.
  bool useUnscaledTime() const { return unscaled_time_; }
  void SetUseUnscaledTime(bool unscaled) { unscaled_time_ = unscaled; }

  Color color() const { return tint_; }
  void SetColor(Color tint) { tint_ = tint; }
  bool visible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }
  int sortingLayer() const { return sorting_layer_; }
  int sortingOrder() const { return sorting_order_; }
  void SetSorting(int layer, int order) {
    sorting_layer_ = layer;
    sorting_order_ = order;
  }
  // Hides one slot whatever the skin or the animations give it (a hat worn over a crown), until
  // shown again. False for an unknown slot name.
  bool SetSlotVisible(std::string_view slot, bool visible);
  bool slotVisible(int slot) const { return slot < 0 || static_cast<std::size_t>(slot) >= hidden_slots_.size() || !hidden_slots_[static_cast<std::size_t>(slot)]; }
  // The scale the figure is usually drawn at (its transform's, in reference pixels per figure
  // pixel, e.g. 0.55 on a board cell): its parts are rasterised for that size, so they are sharp
  // and small there. Brief changes (a tap's pop, an appear) need no new call. Default 1.
  float pictureScale() const { return picture_scale_; }
  void SetPictureScale(float scale);
  // Mirrors the figure about its origin's vertical axis.
  bool flipX() const { return flip_x_; }
  void SetFlipX(bool flip) { flip_x_ = flip; }

  // Notices from playback, delivered during Update or during the call that caused them
  // (SetAnimation, AddAnimation, ClearTrack). A listener may change the figure.
  Listener onStart, onEnd, onComplete, onEvent;

  // Moves playback on by `seconds` (before the figure's time scale); the pose follows when read.
  void Advance(float seconds);
  // Rebuilds the pose from the current playback without moving time.
  void RefreshPose();

  int FindBone(std::string_view name) const { return data_->FindBone(name); }
  // Bone to world (figure transform, flip, bone). nullopt for an unknown bone name.
  std::optional<Affine2> BoneWorldMatrix(std::string_view bone) const;
  Affine2 BoneWorldMatrix(int bone) const;
  // The figure's transform including the flip: figure space to world.
  Affine2 FigureMatrix() const;
  // World-space box around every part with an attachment; nullopt when none has one.
  std::optional<Rect> WorldBounds() const;

  const SkeletonPose& pose() const { return FreshPose(); }
  const AnimationState& state() const { return state_; }

  // Submits this figure's parts through the render hooks (LateUpdate does this when visible).
  void Draw();

  void Update() override;
  void LateUpdate() override;

 private:
  void Dispatch();
  // The pose of the current playback, rebuilt first if playback or the hidden slots changed.
  const SkeletonPose& FreshPose() const;
  const Sprite* SpriteFor(const SkeletonPart& part);

  std::shared_ptr<const SkeletonData> data_;
  mutable SkeletonPose pose_;
  mutable bool pose_stale_ = false;  // playback moved since pose_ was built
  AnimationState state_;
  int skin_ = -1;
  Color tint_ = Color::White();
  bool visible_ = true;
  bool flip_x_ = false;
  bool unscaled_time_ = false;
  int sorting_layer_ = 0, sorting_order_ = 0;
  std::vector<char> hidden_slots_;  // per slot; empty while none is hidden
  float picture_scale_ = 1;
  std::vector<const Sprite*> sprites_;  // per attachment; kUnresolved until asked for
  unsigned sprite_generation_ = 0;
};

}  // namespace engine
