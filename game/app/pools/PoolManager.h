#pragma once
// Reusable objects by pool: idle objects wait hidden in a list per pool; registers create them
// ahead of time and, where allowed, on demand.
#include <array>
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/app/pools/PoolEnums.h"
#include "game/core/Singleton.h"

class PoolRegister;

class PoolManager : public Singleton<PoolManager> {
 public:
  using PoolId = PoolEnums::PoolId;

  // The oldest idle object of the pool, else a new one from the registers, else null.
  engine::GameObject* GetPools(PoolId poolID, bool IsEnable);
  // Returns an object to its pool (once) and hides it.
  PoolManager& SetPools(PoolId poolID, engine::GameObject& object);
  engine::GameObject* InstancePool(PoolId poolID);
  PoolManager& RegisterPoolExtension(PoolRegister& reg);
  PoolManager& RemovePoolExtension(PoolRegister& reg);
  // Drops the pool's list, destroying its idle objects when asked.
  PoolManager& RemovePoolKeys(PoolId poolID, bool IsDestroy);

  std::size_t IdleCount(PoolId poolID) const;
  int m_Length() const { return static_cast<int>(poolRegister.size()); }

 private:
  std::vector<engine::Handle<engine::GameObject>>* List(PoolId id);
  std::array<std::vector<engine::Handle<engine::GameObject>>, PoolEnums::kCount> poolSaver;
  std::vector<engine::Handle<PoolRegister>> poolRegister;
};

// One pool's content: how to make an object, how many to make up front, whether to make more.
struct PoolData {
  PoolEnums::PoolId poolID = PoolEnums::PoolId::None;
  std::function<engine::GameObject&(engine::Transform& parent)> poolTemplate;
  int quantity = 0;
  bool IsExpand = false;
};

class PoolRegister : public engine::Component {
 public:
  explicit PoolRegister(std::vector<PoolData> data) : poolData(std::move(data)) {}
  // A new copy for that pool when the pool may expand; null otherwise.
  engine::GameObject* InstancePool(PoolEnums::PoolId poolID);
  // Makes the up-front copies and returns them to their pools.
  void InstancePool();
  void RemovePoolKey();

  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<PoolData> poolData;
};

// Sends its object back to its pool `duration` seconds (game time) after it is shown; hiding it
// first cancels that. A duration below 0.01 never returns it.
class PoolComponent : public engine::Component {
 public:
  PoolComponent(PoolEnums::PoolId id, float seconds) : poolID(id), duration(seconds) {}
  void ReturnPools();

  void OnEnable() override;
  void OnDisable() override { remaining_ = -1; }
  void Update() override;

  PoolEnums::PoolId poolID;
  float duration;

 private:
  float remaining_ = -1;
};

// The usual way to reach the pools; does nothing without a pool manager.
struct PoolExtension {
  using PoolId = PoolEnums::PoolId;
  static void SetPool(PoolId id, engine::GameObject& holder) {
    if (PoolManager* m = PoolManager::InstanceAwake()) m->SetPools(id, holder);
  }
  // The pool manager must exist whenever an object is requested; without one there is nothing.
  static engine::GameObject* GetPool(PoolId id, bool IsEnable) {
    PoolManager* m = PoolManager::InstanceAwake();
    return m ? m->GetPools(id, IsEnable) : nullptr;
  }
  static void RegisterPoolExtension(PoolRegister& r) {
    if (PoolManager* m = PoolManager::InstanceAwake()) m->RegisterPoolExtension(r);
  }
  static void RemoverPoolExtension(PoolRegister& r) {
    if (PoolManager* m = PoolManager::InstanceAwake()) m->RemovePoolExtension(r);
  }
  static void RemovePoolKeyExtension(PoolId id) {
    if (PoolManager* m = PoolManager::InstanceAwake()) m->RemovePoolKeys(id, true);
  }
};
