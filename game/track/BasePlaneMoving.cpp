/*
 * Dresses a pooled runner in a cat's figure, joins it to and removes it from the track, and keeps
 * it drawn in the right order and upright. SetItemData must come before Register, because the kept
 * level record is what Register hands to the movement and earning managers. registered_ pairs each
 * joining with one leaving, including the leaving done on destruction.
 */
#include "game/track/BasePlaneMoving.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/app/figures/CatFigures.h"
#include "game/app/pools/PoolManager.h"
#include "game/app/figures/SkeletonManager.h"
#include "game/track/EarningManager.h"
#include "game/track/GameMovingManager.h"
#include "game/track/TrackHud.h"

namespace {
// Counts from 1, so an InstanceId of 0 marks a runner not configured yet.
int NextInstanceId() {
  static int next = 0;
  return ++next;
}
}  // namespace

BasePlaneMoving::BasePlaneMoving(Parts parts, PoolEnums::PoolId pool) : _PoolId(pool), parts_(std::move(parts)) {}

void BasePlaneMoving::InitConfig() {
  // Reached from Awake or from SetItemData, whichever comes first; the flag keeps the same id when
  // the pool reuses the runner.
  if (configured_) return;
  configured_ = true;
  InstanceId = NextInstanceId();
  if (SkeletonManager* m = parts_.figureI.Get()) m->Init();
  if (SkeletonManager* m = parts_.figureII.Get()) m->Init();
}

engine::Transform& BasePlaneMoving::GetTransform() { return transform(); }

void BasePlaneMoving::SetItemData(const ItemNodeData& data, CatsEnums::CatsId id) {
  InitConfig();
  // Change the record only while off the track: UnRegister gives this same record to
  // EarningManager, which must match the one registered.
  _ItemNodeData = data;
  SkeletonManager* inUse = CatsEnums::IsSkeletonCatsII(id) ? parts_.figureII.Get() : parts_.figureI.Get();
  SkeletonManager* other = inUse == parts_.figureI.Get() ? parts_.figureII.Get() : parts_.figureI.Get();
  if (other) other->Disable();
  _SkeletonManager = inUse;
  // Without a figure for the set the runner still works; LateUpdate then skips the sorting.
  if (!inUse) return;
  inUse->Enable();
  inUse->SetSkinAnimation(CatsEnums::GetKey(id));
  inUse->SetAnimation(CatsEnums::GetKey(CatsEnums::AnimationRunId::Run), true, 0);
}

void BasePlaneMoving::Register(int indexPoint) {
  if (registered_) return;
  GameMovingManager* moving = GameMovingManager::InstanceAwake();
  // With no movement manager the runner stays unregistered, so a later call can try again.
  if (!moving) return;
  registered_ = true;
  moving->RegisterMoving(*this, _ItemNodeData, indexPoint, _ItemNodeData.PerCircleTime);
  if (EarningManager* earning = EarningManager::InstanceAwake()) earning->RegisterData(_ItemNodeData);
  TrackHudLink::Get().UpdateTextProfitPerSec();
}

void BasePlaneMoving::UnRegister() {
  if (!registered_) return;
  // Cleared first, so a nested or repeated call takes nothing off twice. Either manager may
  // already be gone while a scene is torn down, hence the null tests below.
  registered_ = false;
  if (GameMovingManager* moving = GameMovingManager::Instance()) moving->UnRegisterMoving(*this);
  if (EarningManager* earning = EarningManager::Instance()) earning->UnRegisterData(_ItemNodeData);
  TrackHudLink::Get().UpdateTextProfitPerSec();
}

void BasePlaneMoving::EnableFx() {
  // The cast to ParticleSystem is unchecked: only particle systems may be put in trails.
  for (const auto& t : parts_.trails)
    if (engine::Component* c = t.Get()) static_cast<engine::ParticleSystem*>(c)->Play();
}

void BasePlaneMoving::DisableFx() {
  for (const auto& t : parts_.trails)
    if (engine::Component* c = t.Get()) static_cast<engine::ParticleSystem*>(c)->Stop();
}

void BasePlaneMoving::ReturnToPools() { PoolExtension::SetPool(_PoolId, gameObject()); }

void BasePlaneMoving::LateUpdate() {
  // Runners nearer the bottom of the screen draw over those behind them, each over its trail.
  const int order = -static_cast<int>(transform().position().y * 100.0f);
  // Height counts in hundredths: y = 1.25 gives order -125 and y = -2 gives 200, with the trail
  // one below at 199.
  if (_SkeletonManager)
    if (engine::SkeletonAnimation* f = _SkeletonManager->figure()) f->SetSorting(f->sortingLayer(), order);
  for (const auto& t : parts_.trails)
    if (engine::Component* c = t.Get()) static_cast<engine::ParticleSystem*>(c)->settings.sortingOrder = order - 1;

  // The path turns the runner to face its way; heading left that would stand the cat on its
  // head, so the body is mirrored back upright.
  engine::GameObject* body = parts_.body.Get();
  if (!body) return;
  float a = transform().localRotation();
  // Brings the angle into 0..360. The cast cuts toward zero, so 540 becomes 180, while -200 stays
  // and the next line makes it 160.
  a -= 360.0f * static_cast<float>(static_cast<int>(a / 360.0f));
  if (a < 0) a += 360.0f;
  // Exactly 90 and 270, straight up and down, count as not mirrored.
  const float flip = (a > 90.0f && a < 270.0f) ? -1.0f : 1.0f;
  engine::Vec3 s = body->transform().localScale();
  // Acts only when the sign is wrong, so the body's size is kept and the scale does not flip back
  // on the next frame.
  if (s.y * flip < 0) {
    s.y = -s.y;
    body->transform().SetLocalScale(s);
  }
}

void BasePlaneMoving::OnDestroy() {
  // The track manager keeps a plain reference: it must never outlive the runner.
  UnRegister();
}
