/*
 * Puts one set of controls over a skeleton figure and forwards its playback notices to callbacks
 * the game registers. Init must succeed first: it picks the figure, clears its tracks and hooks
 * its four listeners, and until then skin, animation and colour calls return without effect. After
 * that SetAnimation records the requested name and starts it, and OnPlayback compares a scene
 * figure's notices with that name. OnDestroy unhooks the figure, which may live on.
 */
#include "game/app/figures/SkeletonManager.h"

#include "engine/core/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"

using engine::AnimationNotice;
using engine::SkeletonAnimation;

namespace {

// The first figure on `node` or below it, depth first, other than `skip`.
SkeletonAnimation* FindFigure(const engine::GameObject& node, const SkeletonAnimation* skip) {
  for (const auto& c : node.components())
    if (auto* s = dynamic_cast<SkeletonAnimation*>(c.get()); s && s != skip) return s;
  for (const auto& child : node.children())
    if (SkeletonAnimation* s = FindFigure(*child, skip)) return s;
  return nullptr;
}

void SetObjectActive(const engine::Handle<SkeletonAnimation>& figure, bool active) {
  if (SkeletonAnimation* f = figure.Get()) f->gameObject().SetActive(active);
}

}  // namespace

SkeletonAnimation* SkeletonManager::figure() const {
  if (SkeletonAnimation* scene = skeletonAnimation.Get()) return scene;
  return skeletonGraphics.Get();
}

// Skips the interface figure, which may sit under this object too and would otherwise be taken for
// the scene figure and put under the name test in OnPlayback.
SkeletonAnimation* SkeletonManager::FindSceneFigure() const { return FindFigure(gameObject(), skeletonGraphics.Get()); }

SkeletonManager& SkeletonManager::Init() {
  if (is_init_delegate_) return *this;
  if (!skeletonAnimation) skeletonAnimation = FindSceneFigure();
  SkeletonAnimation* f = figure();
  // No flag is set yet, so a later Init tries again once a figure exists.
  if (!f) return *this;
  f->ClearTracks();  // before hooking: what it played before is nobody's business here
  Hook(*f);
  is_enable_ = true;
  is_init_delegate_ = true;
  return *this;
}

void SkeletonManager::Hook(SkeletonAnimation& f) {
  // The figure may outlive this wrapper (or this wrapper may never be awoken, so never see
  // OnDestroy): the listeners check that it still exists.
  const engine::Handle<SkeletonManager> self(this);
  f.onStart = [self](const AnimationNotice& n) {
    if (const SkeletonManager* m = self.Get()) m->OnPlayback(n, m->onStartAnimation);
  };
  f.onEnd = [self](const AnimationNotice& n) {
    if (const SkeletonManager* m = self.Get()) m->OnPlayback(n, m->onEndAnimation);
  };
  f.onComplete = [self](const AnimationNotice& n) {
    if (const SkeletonManager* m = self.Get()) m->OnPlayback(n, m->onCompletedAnimation);
  };
  f.onEvent = [self](const AnimationNotice& n) {
    if (const SkeletonManager* m = self.Get()) m->OnEvent(n);
  };
  // Kept apart from figure(), whose answer changes when a public handle is reassigned; OnDestroy
  // must clear the listeners of the figure hooked here.
  hooked_ = &f;
}

// An interface figure used alone skips the name test, so its callbacks run for whatever animation
// it reports.
void SkeletonManager::OnPlayback(const AnimationNotice& notice, const Callback& callback) const {
  if (!skeletonAnimation && !skeletonGraphics) return;
  // A scene figure reports only on the animation last asked for: the end of the one it
  // replaced, or a notice of an animation set past this wrapper, is not the caller's.
  if (skeletonAnimation && (!notice.animation || notice.animation->name != animation_name_)) return;
  if (!callback) return;
  const Callback run = callback;  // the callback may replace or remove itself
  run();
}

void SkeletonManager::OnEvent(const AnimationNotice& notice) const {
  if (!notice.event || notice.event->name != eventName || !onEventAnimation) return;
  // Copied as in OnPlayback: RemoveTheEvent called inside the callback would otherwise destroy the
  // function while it runs.
  const Callback run = onEventAnimation;
  run();
}

void SkeletonManager::SetSkinAnimation(std::string_view skinName) {
  if (!is_init_delegate_) return;
  if (SkeletonAnimation* f = figure()) f->SetSkin(skinName);
}

void SkeletonManager::SetAnimation(std::string_view animationName, bool isLoop, int /*TrackEntry*/) {
  if (!is_init_delegate_) return;
  is_loop_ = isLoop;
  // The name is stored before the figure is told, so notices raised during the call are judged by
  // the new name: going from idle-4 to run, an end notice for idle-4 is dropped and a start notice
  // for run passes.
  animation_name_.assign(animationName);
  if (SkeletonAnimation* f = figure()) f->SetAnimation(0, animationName, isLoop);
}

void SkeletonManager::SetColor(engine::Color color) {
  if (!is_init_delegate_) return;
  if (SkeletonAnimation* f = figure()) f->SetColor(color);
}

void SkeletonManager::Enable() {
  // Init is the first to raise either flag, so this does nothing until it has succeeded.
  if (!is_init_delegate_ && !is_enable_) return;
  if (SkeletonAnimation* f = figure()) f->gameObject().SetActive(true);
  is_enable_ = true;
}

void SkeletonManager::Disable() {
  if (!is_init_delegate_ && is_enable_) return;
  if (SkeletonAnimation* f = figure()) f->gameObject().SetActive(false);
  is_enable_ = false;
}

float SkeletonManager::GetDurationAnimation(std::string_view animationName) const {
  if (!is_init_delegate_) return 0;
  const SkeletonAnimation* f = figure();
  return f ? f->GetDuration(animationName) : 0;
}

engine::Transform& SkeletonManager::GetTransformRenderer() const {
  if (SkeletonAnimation* f = figure()) return f->transform();
  return transform();
}

// Acts on both handles without touching is_enable_, so IsEnable keeps its last answer.
void SkeletonManager::EnableSkeletonAnimation() {
  SetObjectActive(skeletonAnimation, true);
  SetObjectActive(skeletonGraphics, true);
}

void SkeletonManager::DisableSkeletonAnimation() {
  SetObjectActive(skeletonAnimation, false);
  SetObjectActive(skeletonGraphics, false);
}

void SkeletonManager::RemoveSkeletonAnimation() {
  if (SkeletonAnimation* f = skeletonAnimation.Get()) f->gameObject().Destroy();
  if (SkeletonAnimation* f = skeletonGraphics.Get()) f->gameObject().Destroy();
  Destroy();
}

void SkeletonManager::OnDestroy() {
  if (!is_init_delegate_) return;
  // The handle gives null if the figure went first; then there is nothing to unhook.
  if (SkeletonAnimation* f = hooked_.Get()) {
    f->onStart = nullptr;
    f->onEnd = nullptr;
    f->onComplete = nullptr;
    f->onEvent = nullptr;
  }
  hooked_.Reset();
  is_init_delegate_ = false;
}
