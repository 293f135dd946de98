/*
 * Runs a cat on its board cell: its skeleton figure, the hat and glasses that follow the figure's
 * bones, its idle earning and its answers to taps. Init picks the figure and skin from the item
 * data, and SetEnable and SetDisable switch the figure, accessories, idle earning and speech
 * together. The accessory flags are shared state: they choose the set of animations, decide what
 * may be shown and tell LateUpdate what to place. Track, rewards and effects are reached through
 * the board links.
 */
#include "game/board/BasePlaneComponent.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/app/messages/BubbleTalk.h"
#include "game/app/messages/BubbleTalkManager.h"
#include "game/app/figures/SkeletonManager.h"
#include "game/app/sound/SoundManagerExtension.h"
#include "game/board/BoardArt.h"
#include "game/board/BoardLinks.h"
#include "game/board/BoardSorting.h"
#include "game/board/GameManager.h"
#include "game/content/ItemNodeData.h"
#include "game/core/ActionManagerExtension.h"
#include "game/core/PlayerData.h"

using engine::Affine2;
using engine::SpriteRenderer;
using Sound = AudioEnums::SoundId;

namespace {
constexpr float kTalkChance = 0.25f;  // a tap that changes the pose and makes the cat talk

// Puts `local` (parent space) into a transform as position, rotation and scale. A figure may
// squash an axis to nothing for an instant (a turn); the picture then squashes with it.
void ApplyLocal(engine::Transform& t, const Affine2& m) {
  // The x axis (a, b) gives the angle and the x scale, and the determinant gives a signed y scale,
  // so a mirrored figure survives. With a = -2, d = 3 and b = c = 0: sx is 2, the angle 180 and sy
  // -6 / 2 = -3.
  const float sx = std::hypot(m.a, m.b);
  float sy = 0, degrees = 0;
  if (sx > 1e-6f) {
    degrees = std::atan2(m.b, m.a) * engine::kRadToDeg;
    sy = m.Determinant() / sx;
  } else {
    // With the x axis squashed to nothing the angle comes from the y axis, which also avoids
    // dividing by sx. If both are gone the angle is 0.
    sy = std::hypot(m.c, m.d);
    degrees = sy > 1e-6f ? std::atan2(-m.c, m.d) * engine::kRadToDeg : 0;
  }
  t.SetLocalPosition({m.tx, m.ty, 0});
  t.SetLocalRotation(degrees);
  t.SetLocalScale({sx, sy, 1});
}

void ShowAll(const std::vector<engine::Handle<SpriteRenderer>>& renderers, bool shown) {
  // SetActive is called only on a real change, so repeated refreshes cost nothing more.
  for (const auto& h : renderers)
    if (SpriteRenderer* r = h.Get(); r && r->gameObject().activeSelf() != shown) r->gameObject().SetActive(shown);
}
}  // namespace

engine::SkeletonAnimation* BasePlaneComponent::Figure() const {
  const SkeletonManager* m = skeleton_manager_cat.Get();
  return m ? m->figure() : nullptr;
}

// Chooses between the two skeletons by skin and starts the chosen one. Null data counts as level
// 1, and a missing image table falls back to the first cat.
BasePlaneComponent& BasePlaneComponent::Init(const ItemNodeData* data) {
  NodeComponent::Init(data);
  item_node_data = data;
  // The old figure is switched off before the handle moves on; afterwards nothing here would hide
  // it, and two cats could show on one cell.
  if (SkeletonManager* current = skeleton_manager_cat.Get()) current->Disable();
  const int level = data ? data->Level : 1;
  const CatsEnums::CatsId skin = _ItemNodeImage ? _ItemNodeImage->GetId(level) : CatsEnums::Cat(1);
  skeleton_manager_cat = CatsEnums::IsSkeletonCatsII(skin) ? skeleton_manager_II : skeleton_manager_I;
  if (SkeletonManager* figure = skeleton_manager_cat.Get()) {
    figure->Init();
    figure->SetSkinAnimation(CatsEnums::GetKey(skin));
    RefreshAnimation();
    figure->Enable();
  }
  return *this;
}

// Picks a new random pose and facing. A cat wearing something draws from its own set of
// animations.
void BasePlaneComponent::RefreshAnimation() {
  SkeletonManager* figure = skeleton_manager_cat.Get();
  const std::string_view key = is_enable_head || is_enable_glass ? CatsEnums::GetRandomAnimationItem() : CatsEnums::GetRandomAnimationKey();
  animation_key.assign(key);
  facing_left_ = engine::LookRandom::Range(2) == 1;
  // The key and facing are already stored by now, even when there is no figure to play them.
  if (!figure) return;
  figure->SetAnimation(animation_key, true, 0);
  if (engine::SkeletonAnimation* f = figure->figure()) f->SetFlipX(facing_left_);
}

BasePlaneComponent& BasePlaneComponent::TouchBusy() {
  // The runner is called back before the moving handle is cleared, so the handle is still set
  // during the call.
  BoardTrackLink::Get().CallBackRunner(*this);
  _BasePlaneMoving.Reset();
  return *this;
}

// Answers a tap on a resting cat: the reward, effects, sound and mission event come every time, a
// new pose with its talk sound on about a quarter of taps.
BasePlaneComponent& BasePlaneComponent::TouchHit() {
  BoardTrackLink::Get().TapReward(*this);
  if (GameManager* board = GameManager::Instance()) board->FxTapNode(gameObject(), nullptr);
  BoardHudLink::Get().PlayEffect(BoardEffect::TapCoins, GetPosition());
  SoundManagerExtension::PlayAudioSound(this, Sound::TapOnItem);
  MissionManagerExtension::PostMissionEvent(this, MissionEnums::MissionId::TapOnItem);
  if (engine::LookRandom::Value() < kTalkChance) {
    RefreshAnimation();
    SoundManagerExtension::PlayAudioSound(this, Sound::ItemTouchTalk);
  }
  // A bubble is asked for only while the manager is not already enabled, so a tap does not cut
  // into a line being shown.
  if (BubbleTalkManager* talk = BubbleTalkManager::InstanceAwake(); talk && !talk->IsEnabled)
    if (BubbleTalk* bubble = bubble_talk.Get()) talk->PingTalk(bubble);
  return *this;
}

BasePlaneComponent& BasePlaneComponent::SetEnable() {
  if (SkeletonManager* figure = skeleton_manager_cat.Get()) figure->Enable();
  // Passing the flag itself brings back what SetDisable hid, as hiding leaves the flags and ids
  // alone.
  RefreshHeadWearing(is_enable_head);
  RefreshGlassWearing(is_enable_glass);
  IdleRegister();
  if (BubbleTalk* bubble = bubble_talk.Get()) bubble->Register();
  return *this;
}

BasePlaneComponent& BasePlaneComponent::SetDisable() {
  if (SkeletonManager* figure = skeleton_manager_cat.Get()) figure->Disable();
  // The accessories hide with the figure: a cat out on the track leaves nothing on its cell.
  RefreshHeadWearing(false);
  RefreshGlassWearing(false);
  IdleUnRegister();
  if (BubbleTalk* bubble = bubble_talk.Get()) {
    bubble->UnRegister();
    // A line it was saying goes with it.
    if (BubbleTalkManager* talk = BubbleTalkManager::Instance()) talk->DisableTalk(bubble);
  }
  return *this;
}

// The accessory ids are saved under the new column and row, so they follow the cat to its new
// cell; the base class then takes the index.
BasePlaneComponent& BasePlaneComponent::SetIndex(int xColumn, int yRow) {
  PlayerData::SaveItemGlass(id_glass, xColumn, yRow);
  PlayerData::SaveItemHead(id_head, xColumn, yRow);
  NodeComponent::SetIndex(xColumn, yRow);
  return *this;
}

// Only records the state in IsMinerGold; the figure and idle earning are switched by SetEnable and
// SetDisable.
BasePlaneComponent& BasePlaneComponent::SetBusy(bool isBusy) {
  IsMinerGold = isBusy;
  return *this;
}

void BasePlaneComponent::IdleRegister() {
  // The flag keeps registration to one at a time, so calling SetEnable twice does not register the
  // cat twice.
  if (IsIdleGold) return;
  IsIdleGold = true;
  // The interval is half of PerCircleTime: 3 gives 1.5, and a cat without data gets 0.5.
  BoardTrackLink::Get().RegisterIdle(*this, (item_node_data ? item_node_data->PerCircleTime : 1.0f) * 0.5f);
}

void BasePlaneComponent::IdleUnRegister() {
  if (!IsIdleGold) return;
  IsIdleGold = false;
  BoardTrackLink::Get().UnRegisterIdle(*this);
}

// The idle counterpart of TouchHit: a reward and the tap effect, without sound, mission event or
// talk.
void BasePlaneComponent::EarnCoins() {
  BoardTrackLink::Get().IdleReward(*this);
  if (GameManager* board = GameManager::Instance()) board->FxTapNode(gameObject(), nullptr);
}

// Puts on the hat with this id, or takes it off for a negative id. An id without a picture counts
// as no hat and is kept as -1, which is also what SetIndex then saves.
void BasePlaneComponent::SetHeadItem(int id) {
  const engine::Sprite* picture = id >= 0 && _Pictures ? _Pictures->Hat(id) : nullptr;
  is_enable_head = picture != nullptr;
  id_head = is_enable_head ? id : -1;
  // With no hat the sprites are set to null as well, so an old picture cannot reappear.
  for (const auto& h : HeadRenderer)
    if (SpriteRenderer* r = h.Get()) r->sprite = picture;
  RefreshHeadWearing(is_enable_head);
}

void BasePlaneComponent::SetGlassItem(int id) {
  const engine::Sprite* picture = id >= 0 && _Pictures ? _Pictures->Glasses(id) : nullptr;
  is_enable_glass = picture != nullptr;
  id_glass = is_enable_glass ? id : -1;
  for (const auto& h : GlassRenderer)
    if (SpriteRenderer* r = h.Get()) r->sprite = picture;
  RefreshGlassWearing(is_enable_glass);
}

// Being shown needs both the request and a worn item, so passing true to a bare cat shows nothing.
void BasePlaneComponent::RefreshHeadWearing(bool shown) { ShowAll(HeadRenderer, shown && is_enable_head); }
void BasePlaneComponent::RefreshGlassWearing(bool shown) { ShowAll(GlassRenderer, shown && is_enable_glass); }

void BasePlaneComponent::SetLifted(bool lifted) { SetSorting(lifted ? BoardSorting::LiftedPieces : BoardSorting::Pieces); }

void BasePlaneComponent::SetSorting(int layer) {
  // Both skeletons get the layer, not just the current one, so a later Init that changes skeleton
  // keeps the right sorting.
  for (const auto* m : {skeleton_manager_I.Get(), skeleton_manager_II.Get()})
    if (m && m->figure()) m->figure()->SetSorting(layer, BoardSorting::FigureOrder);
  for (const auto& h : HeadRenderer)
    if (SpriteRenderer* r = h.Get()) r->sortingLayer = layer;
  for (const auto& h : GlassRenderer)
    if (SpriteRenderer* r = h.Get()) r->sortingLayer = layer;
}

void BasePlaneComponent::PlaceAccessories(const std::vector<engine::Handle<SpriteRenderer>>& renderers, std::string_view bone) const {
  const engine::SkeletonAnimation* figure = Figure();
  if (!figure) return;
  const int index = figure->FindBone(bone);
  // A figure without this bone leaves the pictures where they were.
  if (index < 0) return;
  // The picture sits on its bone at its own size in figure units: figure units are reference
  // pixels, a sprite's natural size is in world units.
  const float ppu = engine::RenderContext::kPixelsPerUnit;
  // The scale turns world units into figure units before the bone's matrix applies: at 100 pixels
  // to a unit, a sprite 0.5 units wide covers 50 figure units.
  const Affine2 onBone = figure->BoneWorldMatrix(index) * Affine2::TRS({0, 0}, 0, {ppu, ppu});
  // Undoing this object's world matrix turns the bone's world placement into a local one, so the
  // renderers must be direct children of this object.
  const Affine2 parentInverse = transform().WorldMatrix().Inverse();
  for (const auto& h : renderers)
    if (SpriteRenderer* r = h.Get(); r && r->gameObject().activeSelf()) ApplyLocal(r->transform(), parentInverse * onBone);
}

void BasePlaneComponent::LateUpdate() {
  // A driven run (the simulator) draws nothing: the worn pictures need not follow the bones, and
  // the figure is not posed for them.
  if (engine::Engine::Instance().driven()) return;
  // Uses the worn flags, while PlaceAccessories skips renderers that are switched off, so a cat
  // out on the track has nothing placed.
  if (is_enable_glass) PlaceAccessories(GlassRenderer, "glasses");
  if (is_enable_head) PlaceAccessories(HeadRenderer, "hat");
}
