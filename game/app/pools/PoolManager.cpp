/*
 * Lends out idle objects from one list per pool and takes them back for reuse. A PoolRegister
 * fills its pools on Awake and then registers itself, so that GetPools can turn to it once a list
 * runs dry. A PoolComponent counts down while its object is shown and then hands it back through
 * SetPools.
 */
#include "game/app/pools/PoolManager.h"

#include <algorithm>

#include "engine/core/Time.h"

using engine::GameObject;
using engine::Handle;

std::vector<Handle<GameObject>>* PoolManager::List(PoolId id) {
  const int i = static_cast<int>(id);
  return i >= 0 && i < PoolEnums::kCount ? &poolSaver[static_cast<std::size_t>(i)] : nullptr;
}

GameObject* PoolManager::GetPools(PoolId poolID, bool IsEnable) {
  GameObject* object = nullptr;
  if (auto* list = List(poolID)) {
    // Entries whose object was destroyed elsewhere are dropped as they are reached.
    while (!list->empty() && !object) {
      object = list->front().Get();
      // Erased whether or not the handle still resolves, so every pass shortens the list and the
      // loop ends.
      list->erase(list->begin());
      if (object && object->destroyPending()) object = nullptr;
    }
  }
  if (!object) object = InstancePool(poolID);
  if (object && object->activeSelf() != IsEnable) object->SetActive(IsEnable);
  return object;
}

PoolManager& PoolManager::SetPools(PoolId poolID, GameObject& object) {
  if (auto* list = List(poolID)) {
    // A second entry for the same object would let two callers hold it at once.
    const bool listed = std::any_of(list->begin(), list->end(), [&](const Handle<GameObject>& h) { return h.Get() == &object; });
    if (!listed) list->emplace_back(&object);
  }
  if (object.activeSelf()) object.SetActive(false);
  return *this;
}

GameObject* PoolManager::InstancePool(PoolId poolID) {
  // The first register that makes an object wins, in order of registration.
  for (std::size_t i = 0; i < poolRegister.size(); ++i)
    if (PoolRegister* r = poolRegister[i].Get())
      if (GameObject* made = r->InstancePool(poolID)) return made;
  return nullptr;
}

PoolManager& PoolManager::RegisterPoolExtension(PoolRegister& reg) {
  const bool listed = std::any_of(poolRegister.begin(), poolRegister.end(), [&](const auto& h) { return h.Get() == &reg; });
  if (!listed) poolRegister.emplace_back(&reg);
  return *this;
}

PoolManager& PoolManager::RemovePoolExtension(PoolRegister& reg) {
  auto it = std::find_if(poolRegister.begin(), poolRegister.end(), [&](const auto& h) { return h.Get() == &reg; });
  if (it != poolRegister.end()) poolRegister.erase(it);
  return *this;
}

PoolManager& PoolManager::RemovePoolKeys(PoolId poolID, bool IsDestroy) {
  if (auto* list = List(poolID)) {
    // Objects in use are not in the list, so they survive this.
    if (IsDestroy)
      for (auto& h : *list)
        if (GameObject* o = h.Get()) o->Destroy();
    list->clear();
  }
  return *this;
}

std::size_t PoolManager::IdleCount(PoolId poolID) const {
  const int i = static_cast<int>(poolID);
  if (i < 0 || i >= PoolEnums::kCount) return 0;
  const auto& list = poolSaver[static_cast<std::size_t>(i)];
  return static_cast<std::size_t>(std::count_if(list.begin(), list.end(), [](const auto& h) { return static_cast<bool>(h); }));
}

GameObject* PoolRegister::InstancePool(PoolEnums::PoolId poolID) {
  for (const PoolData& d : poolData) {
    if (d.poolID != poolID) continue;
    // The first entry with this id decides; a later one for the same pool is not tried.
    if (!d.IsExpand || !d.poolTemplate) return nullptr;
    return &d.poolTemplate(transform());
  }
  return nullptr;
}

void PoolRegister::InstancePool() {
  for (const PoolData& d : poolData) {
    if (!d.poolTemplate) continue;
    for (int i = 0; i < d.quantity; ++i) PoolExtension::SetPool(d.poolID, d.poolTemplate(transform()));
  }
}

void PoolRegister::RemovePoolKey() {
  for (const PoolData& d : poolData) PoolExtension::RemovePoolKeyExtension(d.poolID);
}

void PoolRegister::Awake() {
  InstancePool();
  PoolExtension::RegisterPoolExtension(*this);
}

void PoolRegister::OnDestroy() {
  // Withdrawn first, so GetPools can't ask this register for copies while its pools are emptied.
  PoolExtension::RemoverPoolExtension(*this);
  RemovePoolKey();
}

void PoolComponent::ReturnPools() {
  remaining_ = -1;
  PoolExtension::SetPool(poolID, gameObject());
}

void PoolComponent::OnEnable() { remaining_ = duration >= 0.01f ? duration : -1; }

void PoolComponent::Update() {
  if (remaining_ < 0) return;
  // With 0.5 s and frames of 0.2 s this leaves 0.3, 0.1, then -0.1, so the third frame returns the
  // object.
  remaining_ -= engine::Time::deltaTime();
  if (remaining_ <= 0) ReturnPools();
}
