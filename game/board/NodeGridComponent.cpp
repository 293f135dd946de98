/*
 * Switches the visual parts of one cell tile on and off through handles, skipping a part whose
 * handle yields nothing. SetInfo, SetState and the away-marker calls store the facts that
 * EnableOutline tests, so they have to be current before highlighting starts. Two figures can draw
 * the faded cat, and skeleton_manager_cat remembers the chosen one so that it can be hidden again.
 */
#include "game/board/NodeGridComponent.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/app/figures/SkeletonManager.h"
#include "game/board/BoardArt.h"
#include "game/content/ItemNodeData.h"

namespace {
constexpr engine::Color kFaded{1, 1, 1, 0.4f};

void Show(const engine::Handle<engine::GameObject>& node, bool shown) {
  if (engine::GameObject* o = node.Get(); o && o->activeSelf() != shown) o->SetActive(shown);
}
bool Shown(const engine::Handle<engine::GameObject>& node) {
  const engine::GameObject* o = node.Get();
  return o && o->activeSelf();
}
}  // namespace

void NodeGridComponent::EnableIconItem(int level, std::string_view key) {
  // The old figure is hidden before the choice below, because a change from Cat-16 to Cat-17 moves
  // to the other figure and would otherwise leave both drawn in the cell.
  if (SkeletonManager* current = skeleton_manager_cat.Get()) current->Disable();
  const CatsEnums::CatsId skin = _ItemNodeImage ? _ItemNodeImage->GetId(level) : CatsEnums::Cat(1);
  skeleton_manager_cat = CatsEnums::IsSkeletonCatsII(skin) ? skeleton_manager_II : skeleton_manager_I;
  SkeletonManager* figure = skeleton_manager_cat.Get();
  if (!figure) return;
  figure->Init();
  figure->SetSkinAnimation(CatsEnums::GetKey(skin));
  if (!key.empty()) figure->SetAnimation(key, false, 0);
  figure->Enable();
  figure->SetColor(kFaded);
}

void NodeGridComponent::DisableIconItem() {
  if (SkeletonManager* current = skeleton_manager_cat.Get()) current->Disable();
}

// The busy flag is set even if the marker object is gone. It is separate from IsBusy(), which this
// class does not override and which stays true.
void NodeGridComponent::EnableIconBack() {
  Show(_TransformIconBack, true);
  _IsBusy = true;
}

void NodeGridComponent::DisableIconBack() {
  Show(_TransformIconBack, false);
  _IsBusy = false;
}

// The id test keeps the piece being matched from lighting its own tile: for (7, 3), a tile holding
// id 9 at level 3 lights up, while the one holding id 7 does not.
void NodeGridComponent::EnableOutline(int instanceId, int level) {
  if (_Level == level && _InstanceId != instanceId && !_IsBusy && _IsActive && !Shown(_TransformOutlineSelect))
    Show(_TransformOutlineSelect, true);
}

void NodeGridComponent::DisableOutline() { Show(_TransformOutlineSelect, false); }

// Only stores the pair; an outline already showing stays until DisableOutline.
void NodeGridComponent::SetInfo(int instanceId, int level) {
  _InstanceId = instanceId;
  _Level = level;
}

void NodeGridComponent::SetState(bool isActive) { _IsActive = isActive; }

void NodeGridComponent::EnableLevel(int level) {
  engine::SpriteRenderer* badge = transform_level_group.Get();
  if (!badge) return;
  const engine::Sprite* picture = _Pictures ? _Pictures->Badge(level) : nullptr;
  badge->sprite = picture;
  // A level without a badge picture shows no badge rather than a blank one.
  if (badge->gameObject().activeSelf() != (picture != nullptr)) badge->gameObject().SetActive(picture != nullptr);
}

void NodeGridComponent::DisableLevel() {
  if (engine::SpriteRenderer* badge = transform_level_group.Get(); badge && badge->gameObject().activeSelf())
    badge->gameObject().SetActive(false);
}

void NodeGridComponent::Enable() {
  if (!gameObject().activeSelf()) gameObject().SetActive(true);
}

void NodeGridComponent::Disable() {
  if (gameObject().activeSelf()) gameObject().SetActive(false);
}

bool NodeGridComponent::IsIconItemShown() const {
  const SkeletonManager* m = skeleton_manager_cat.Get();
  return m && m->IsEnable() && m->figure() && m->figure()->gameObject().activeSelf();
}
bool NodeGridComponent::IsIconBackShown() const { return Shown(_TransformIconBack); }
bool NodeGridComponent::IsOutlineShown() const { return Shown(_TransformOutlineSelect); }
bool NodeGridComponent::IsLevelShown() const {
  const engine::SpriteRenderer* badge = transform_level_group.Get();
  return badge && badge->gameObject().activeSelf();
}
