#pragma once
// A runner: the moving figure of a cat sent to the track. Pooled (BaseItemMoving); joins and
// leaves the track through GameMovingManager and the earning total through EarningManager.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/app/pools/PoolEnums.h"
#include "game/core/CatalogueEnums.h"
#include "game/content/ItemNodeData.h"
#include "game/track/IMoving.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine
class SkeletonManager;

class BasePlaneMoving : public engine::Component, public IMoving {
 public:
  // The figure of each set (I: skins 0..15, II: 16 and up), the node that keeps it upright and
  // the speed trails, all children made by the pool template.
  struct Parts {
    engine::Handle<SkeletonManager> figureI, figureII;
    engine::Handle<engine::GameObject> body;
    std::vector<engine::Handle<engine::Component>> trails;  // particle systems (see TrackEffects)
  };
  explicit BasePlaneMoving(Parts parts = {}, PoolEnums::PoolId pool = PoolEnums::PoolId::BaseItemMoving);

  void InitConfig();
  // Keeps the level record, dresses the figure in skin `id` and plays the run animation.
  void SetItemData(const ItemNodeData& data, CatsEnums::CatsId id);
  const ItemNodeData& ItemData() const { return _ItemNodeData; }
  bool IsRegistered() const { return registered_; }
  void ReturnToPools();

  // IMoving. Joining twice or leaving while off the track does nothing, so the earning total
  // never counts a runner twice nor loses another runner's share.
  void Register(int indexPoint) override;
  void Stop() override { UnRegister(); }
  void UnRegister() override;
  void EnableFx() override;
  void DisableFx() override;
  engine::Transform& GetTransform() override;

  void Awake() override { InitConfig(); }
  void LateUpdate() override;
  void OnDestroy() override;

  int InstanceId = 0;

 private:
  ItemNodeData _ItemNodeData;
  PoolEnums::PoolId _PoolId;
  Parts parts_;
  SkeletonManager* _SkeletonManager = nullptr;  // the figure in use: one of parts_
  bool configured_ = false;
  bool registered_ = false;
};
