// Motions of pieces and the board's own effects. Each motion first finishes whatever still moves
// the same node, so that two motions never fight over it.
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasMetrics.h"
#include "game/app/pools/PoolManager.h"
#include "game/board/BoardLinks.h"
#include "game/board/GameManager.h"
#include "game/content/GameConfig.h"

using engine::GameObject;
using engine::Vec3;
using PoolId = PoolEnums::PoolId;

namespace {
constexpr float kPutScale = 1.3f;  // a piece set down (or tapped) starts this big and settles
constexpr float kMergeSpread = 1.0f;

// Jumps the node to the scale "from" and eases it to 1. OutBack runs a little past its goal before
// settling: from 1.3 the piece dips just below 1, from 0 it swells just above it.
void Pop(GameObject& node, float from, GameManager::Callback done) {
  // This comes before SetLocalScale, so that finishing an older motion cannot overwrite the
  // starting scale.
  engine::Tweens::CompleteAll(node);
  node.transform().SetLocalScale({from, from, 1});
  engine::Tween t = engine::DOScale(node.transform(), 1.0f, Durations::DurationTimeScale).SetEase(engine::Ease::OutBack);
  if (done) t.OnComplete(std::move(done));
}
}  // namespace

void GameManager::FxMoveNode(Vec3 position, GameObject& tf1, Callback OnCompleted) {
  engine::Tweens::CompleteAll(tf1);
  engine::Tween t = engine::DOMove(tf1.transform(), position, Durations::DurationMoving);
  if (OnCompleted) t.OnComplete(std::move(OnCompleted));
}

void GameManager::FxPutNode(GameObject& tf1, Callback OnCompleted) { Pop(tf1, kPutScale, std::move(OnCompleted)); }

void GameManager::FxTapNode(GameObject& tf1, Callback OnCompleted) { Pop(tf1, kPutScale, std::move(OnCompleted)); }

void GameManager::FxAppear(GameObject& tf, Callback OnCompleted) { Pop(tf, 0.0f, std::move(OnCompleted)); }

// Both pieces jump to the same point, part sideways by kMergeSpread and meet again. With
// position.x at 3, tf1 goes to 2 and back while tf2 goes to 4 and back, in 2 * d altogether.
void GameManager::FxMergeTwo(Vec3 position, GameObject& tf1, GameObject& tf2, Callback OnCompleted) {
  engine::Tweens::CompleteAll(tf1);
  engine::Tweens::CompleteAll(tf2);
  tf1.transform().SetPosition(position);
  tf2.transform().SetPosition(position);
  const float d = Durations::DurationMovingMerge;
  engine::NewSequence(&tf1)
      .Append(engine::DOMoveX(tf1.transform(), position.x - kMergeSpread, d))
      .Append(engine::DOMoveX(tf1.transform(), position.x, d));
  engine::Sequence second = engine::NewSequence(&tf2)
                                .Append(engine::DOMoveX(tf2.transform(), position.x + kMergeSpread, d))
                                .Append(engine::DOMoveX(tf2.transform(), position.x, d));
  // Both sequences last equally long, so hanging the callback on one of them runs it once, when
  // the two pieces have met.
  if (OnCompleted) second.OnComplete(std::move(OnCompleted));
}

void GameManager::FxStarsExp(Vec3 start_position, Vec3 end_position, Callback OnCompleted) {
  GameObject* star = PoolExtension::GetPool(PoolId::FxStarExp, true);
  if (!star) {
    // Without a star the callback still has to run: after a merge it is what refreshes the
    // experience counter.
    if (OnCompleted) OnCompleted();
    return;
  }
  engine::Tweens::CompleteAll(*star);
  star->transform().SetPosition(start_position);
  // The star may be gone when the flight ends, so the callback keeps a handle and not the pointer.
  // The caller's callback and the firework run either way; only the return to the pool depends on
  // the star.
  const engine::Handle<GameObject> handle(star);
  engine::DOMove(star->transform(), end_position, Durations::DurationMovingUpFx)
      .SetEase(engine::Ease::InQuad)
      .OnComplete([handle, end_position, done = std::move(OnCompleted)] {
        if (done) done();
        if (GameObject* s = handle.Get()) PoolExtension::SetPool(PoolId::FxStarExp, *s);
        BoardHudLink::Get().PlayEffect(BoardEffect::FireWork, end_position);
      });
}

void GameManager::FXSunshine(Vec3 position) {
  GameObject* sun = PoolExtension::GetPool(PoolId::FxSunshine, true);
  if (sun) sun->transform().SetPosition(position);
}

void GameManager::FxShakeScale(GameObject& fx_transform) {
  // Finishing older motions first lets the punch start from a settled scale, not from one caught
  // halfway.
  engine::Tweens::CompleteAll(fx_transform);
  engine::DOPunchScale(fx_transform.transform(), Vector::Vector3PunchScale, Durations::DurationShakeScale, 10, 1);
}

// Tries the counter's position from the HUD link, then its reference position seen through the
// stored camera or the main one. With no camera the star is sent to the zero vector.
engine::Vec3 GameManager::HubExpPosition() const {
  if (const auto at = BoardHudLink::Get().GetPositionHubExp()) return *at;
  const engine::Camera* camera = _MainCamera.Get();
  if (!camera) camera = engine::Camera::main();
  if (!camera) return Vector::Vector3Zero;
  const Vec3 w = camera->ScreenToWorld(engine::ui::CurrentMetrics().ReferenceToWindow(_ExpCounterReference));
  return {w.x, w.y, 0};
}
