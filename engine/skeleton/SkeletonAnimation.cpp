/*
 * Plays a skeletal figure on its object: names are looked up in the shared data, playback is left
 * to the AnimationState, and the posed parts go out through the render hooks. Changes to playback
 * mark the pose stale and then deliver the waiting notices; the pose is rebuilt only when
 * something reads it, so several changes in a frame cost one rebuild if nothing reads in between.
 * Update moves time on and LateUpdate draws, which lets changes made between the two still show in
 * that frame.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// Marks a sprite cache slot not yet asked for (nullptr means asked and not drawable).
const Sprite kUnresolved{};

void Refuse(const SkeletonData& data, std::string_view what, std::string_view name) {
  Log::Error(data.source + ": no " + std::string(what) + " \"" + std::string(name) + "\"");
}

}  // namespace

// Null data throws, so no figure exists without it. state_ keeps a reference to *data_, which
// therefore must be set first and stay alive as long as the state.
SkeletonAnimation::SkeletonAnimation(std::shared_ptr<const SkeletonData> data)
    : data_(data ? std::move(data) : throw std::invalid_argument("SkeletonAnimation needs skeleton data")),
      state_(*data_) {
  InitPose(pose_, *data_);
}

// An unknown name leaves the current skin in place. The pose need not be rebuilt, because the skin
// only enters when the parts are walked.
bool SkeletonAnimation::SetSkin(std::string_view name) {
  const int skin = data_->FindSkin(name);
  if (skin < 0) {
    Refuse(*data_, "skin", name);
    return false;
  }
  skin_ = skin;
  return true;
}

std::string_view SkeletonAnimation::skin() const {
  return skin_ < 0 ? std::string_view{} : std::string_view{data_->skins[static_cast<std::size_t>(skin_)].name};
}

bool SkeletonAnimation::SetAnimation(int track, std::string_view name, bool loop) {
  const AnimationData* animation = data_->Animation(name);
  if (!animation) {
    Refuse(*data_, "animation", name);
    return false;
  }
  if (!state_.SetAnimation(track, *animation, loop)) {
    Log::Error(data_->source + ": no track " + std::to_string(track) + " for \"" + std::string(name) + "\"");
    return false;
  }
  // The new pose shows in this very frame: never one frame of the previous animation.
  pose_stale_ = true;
  // The pose is marked stale before the listeners run, so one that asks for a bone already gets
  // the new animation. When called from inside a listener this returns at once, and the outer
  // dispatch delivers the new notices.
  Dispatch();
  return true;
}

bool SkeletonAnimation::AddAnimation(int track, std::string_view name, bool loop, float delay) {
  const AnimationData* animation = data_->Animation(name);
  if (!animation) {
    Refuse(*data_, "animation", name);
    return false;
  }
  if (!state_.AddAnimation(track, *animation, loop, delay)) {
    Log::Error(data_->source + ": no track " + std::to_string(track) + " for \"" + std::string(name) + "\"");
    return false;
  }
  // On an empty track the animation starts right away, so the pose may have changed here as well.
  pose_stale_ = true;
  Dispatch();
  return true;
}

void SkeletonAnimation::ClearTrack(int track) {
  state_.ClearTrack(track);
  pose_stale_ = true;
  Dispatch();
}

void SkeletonAnimation::ClearTracks() {
  state_.ClearTracks();
  pose_stale_ = true;
  Dispatch();
}

std::string_view SkeletonAnimation::CurrentAnimation(int track) const {
  const TrackEntry* entry = state_.Current(track);
  return entry ? std::string_view{entry->animation->name} : std::string_view{};
}

// An unknown name gives 0 without logging, the same answer as for an animation of no length.
float SkeletonAnimation::GetDuration(std::string_view name) const {
  const AnimationData* animation = data_->Animation(name);
  return animation ? animation->duration : 0;
}

bool SkeletonAnimation::SetMix(std::string_view from, std::string_view to, float seconds) {
  const AnimationData* a = data_->Animation(from);
  const AnimationData* b = data_->Animation(to);
  if (!a || !b) {
    // When both names are unknown, only `from` is reported.
    Refuse(*data_, "animation", a ? to : from);
    return false;
  }
  state_.SetMix(*a, *b, seconds);
  return true;
}

void SkeletonAnimation::Advance(float seconds) {
  state_.Update(seconds);
  pose_stale_ = true;
  Dispatch();
}

void SkeletonAnimation::RefreshPose() {
  pose_stale_ = true;
  FreshPose();
}

// Rebuilds the pose if needed, in a fixed order: setup pose, tracks on top, then world matrices
// from the result. Starting from the setup pose each time keeps a cleared track from leaving its
// last values behind.
const SkeletonPose& SkeletonAnimation::FreshPose() const {
  if (!pose_stale_) return pose_;
  pose_stale_ = false;
  SetToSetupPose(pose_, *data_);
  state_.Apply(pose_);
  UpdateWorldTransforms(pose_, *data_);
  // Hiding comes last, so whatever attachment the tracks chose for a hidden slot is still removed.
  for (std::size_t s = 0; s < hidden_slots_.size(); ++s)
    if (hidden_slots_[s]) pose_.slotAttachment[s] = -1;
  return pose_;
}

bool SkeletonAnimation::SetSlotVisible(std::string_view slot, bool visible) {
  const int index = data_->FindSlot(slot);
  if (index < 0) {
    Refuse(*data_, "slot", slot);
    return false;
  }
  if (hidden_slots_.empty()) {
    // With no list yet, no slot is hidden and there is nothing to show. The list is made at the
    // first hide, one flag per slot.
    if (visible) return true;
    hidden_slots_.assign(data_->slots.size(), 0);
  }
  hidden_slots_[static_cast<std::size_t>(index)] = visible ? 0 : 1;
  pose_stale_ = true;
  return true;
}

void SkeletonAnimation::Dispatch() {
  state_.DispatchNotices([this](const AnimationNotice& notice) {
    const Listener* listener = nullptr;
    switch (notice.kind) {
      case AnimationNoticeKind::Start: listener = &onStart; break;
      case AnimationNoticeKind::End: listener = &onEnd; break;
      case AnimationNoticeKind::Complete: listener = &onComplete; break;
      case AnimationNoticeKind::Event: listener = &onEvent; break;
    }
    // The callback runs in place, not from a copy, so it must not replace itself while running.
    if (listener && *listener) (*listener)(notice);
  });
}

Affine2 SkeletonAnimation::FigureMatrix() const {
  Affine2 m = transform().WorldMatrix();
  // The translation is left alone, so the figure mirrors about its own origin and stays where its
  // object is.
  if (flip_x_) {
    m.a = -m.a;
    m.b = -m.b;
  }
  return m;
}

Affine2 SkeletonAnimation::BoneWorldMatrix(int bone) const {
  const SkeletonPose& pose = FreshPose();
  // An index out of range gives the figure's own matrix, so the caller can't tell it from a real
  // bone; the overload taking a name returns nullopt instead.
  if (bone < 0 || bone >= static_cast<int>(pose.world.size())) return FigureMatrix();
  return FigureMatrix() * pose.world[static_cast<std::size_t>(bone)];
}

std::optional<Affine2> SkeletonAnimation::BoneWorldMatrix(std::string_view bone) const {
  const int index = data_->FindBone(bone);
  if (index < 0) return std::nullopt;
  return BoneWorldMatrix(index);
}

// Boxes the corners of the parts in world space, or returns nullopt if there are none. Unlike
// drawing, it tests neither a part's alpha nor the figure's visibility.
std::optional<Rect> SkeletonAnimation::WorldBounds() const {
  bool any = false;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  ForEachPart(*data_, FreshPose(), skin_, FigureMatrix(), tint_, [&](const SkeletonPart& part) {
    Vec2 corners[4];
    PartCorners(part, corners);
    for (const Vec2& c : corners) {
      // The first corner seeds the box; starting from the zeros would stretch parts lying between
      // x 3 and 5 to reach from 0 to 5.
      if (!any) {
        x0 = x1 = c.x;
        y0 = y1 = c.y;
        any = true;
      }
      x0 = std::min(x0, c.x);
      x1 = std::max(x1, c.x);
      y0 = std::min(y0, c.y);
      y1 = std::max(y1, c.y);
    }
  });
  if (!any) return std::nullopt;
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

const Sprite* SkeletonAnimation::SpriteFor(const SkeletonPart& part) {
  // A new generation drops every cached pointer before any is used again. The reference into the
  // cache is taken only after this, since assign may move the storage.
  if (sprite_generation_ != SkeletonSpriteGeneration()) {
    sprite_generation_ = SkeletonSpriteGeneration();
    sprites_.assign(data_->attachments.size(), &kUnresolved);
  }
  const Sprite*& cached = sprites_[static_cast<std::size_t>(part.attachmentIndex)];
  // The marker is recognised by its address. A null answer is cached too, so a picture that can't
  // be resolved is asked for once per generation, not every frame.
  if (cached == &kUnresolved) {
    const SpriteResolver& resolve = GetSkeletonRenderHooks().resolve;
    // The resolver is told the size wanted: a 200 pixel wide attachment at picture scale 0.5 asks
    // for 100.
    const Vec2 drawn{part.attachment->width * picture_scale_, part.attachment->height * picture_scale_};
    cached = resolve ? resolve(part.attachment->image, drawn) : nullptr;
  }
  return cached;
}

void SkeletonAnimation::Draw() {
  const DrawSubmit submit = GetSkeletonRenderHooks().submit;
  if (!submit) return;
  ForEachPart(*data_, FreshPose(), skin_, FigureMatrix(), tint_, [&](const SkeletonPart& part) {
    // Tested before the sprite lookup, so a fully transparent part doesn't cause its picture to be
    // resolved.
    if (part.color.a <= 0) return;
    const Sprite* sprite = SpriteFor(part);
    if (!sprite) return;
    DrawItem item;
    item.sprite = sprite;
    item.world = SpriteMatrixForPart(part, *sprite);
    item.color = part.color;
    item.sortingLayer = sorting_layer_;
    item.sortingOrder = sorting_order_;
    submit(item);
  });
}

void SkeletonAnimation::SetPictureScale(float scale) {
  // Written as a negation so that NaN falls back to 1 along with zero and negative scales.
  if (!(scale > 0)) scale = 1;
  if (scale == picture_scale_) return;
  picture_scale_ = scale;
  // This forces a mismatch in SpriteFor, which relies on 0 not being a generation in use.
  sprite_generation_ = 0;  // resolve every picture again at the new size
}

// Time runs on while the figure is invisible, so its notices keep coming; only drawing depends on
// visible_.
void SkeletonAnimation::Update() { Advance(unscaled_time_ ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void SkeletonAnimation::LateUpdate() {
  if (visible_) Draw();
}

}  // namespace engine
