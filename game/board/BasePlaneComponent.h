#pragma once
// A cat standing on a board cell: its figure (one of two figure sets, by skin), idle animation
// and facing, hat and glasses, the tap reaction, and its link to its runner while it is out on
// the track.
//
// The track side fills in what happens on the track: it sets `_BasePlaneMoving` through
// SetPlaneMoving when the cat is handed to a runner (with SetBusy(true)), and answers
// the board track link's CallBackRunner when the busy cat is tapped, and its TapReward,
// IdleReward and the idle rhythm (RegisterIdle / UnRegisterIdle) (BoardLinks.h).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "game/board/IIdle.h"
#include "game/board/NodeComponent.h"

namespace engine {
class GameObject;
class SkeletonAnimation;
class SpriteRenderer;
}  // namespace engine
class BasePlaneMoving;  // the runner (track side); a Component
class BubbleTalk;
class SkeletonManager;
struct BoardPictures;
struct ItemNodeImage;

class BasePlaneComponent : public NodeComponent, public IIdle {
 public:
  // NodeComponent
  BasePlaneComponent& Init(const ItemNodeData* data) override;
  // A tap while its runner is out: the runner is called back; the cat forgets it in every case.
  BasePlaneComponent& TouchBusy() override;
  // A tap while resting: tap reward, pop, coin effect, sound, mission count, maybe a new pose.
  BasePlaneComponent& TouchHit() override;
  // Figure on, idle earning and talk bubble registered / all three off.
  BasePlaneComponent& SetEnable() override;
  BasePlaneComponent& SetDisable() override;
  // Also saves the cat's accessories under this cell ("ItemGlass-x-y", "ItemHead-x-y").
  BasePlaneComponent& SetIndex(int xColumn, int yRow) override;
  BasePlaneComponent& SetBusy(bool isBusy) override;
  bool IsBusy() const override { return IsMinerGold; }
  std::string_view GetKey() const override { return animation_key; }
  engine::Vec3 GetPosition() const override { return NodeComponent::GetPosition(); }
  void SetLifted(bool lifted) override;

  // IIdle
  void IdleRegister() override;
  void IdleUnRegister() override;
  void EarnCoins() override;
  // A random idle (one that suits accessories when any is worn), looping, facing a random way.
  void RefreshAnimation() override;
  bool IsStop() const override { return !IsIdleGold; }

  void SetPlaneMoving(engine::Handle<BasePlaneMoving> runner) { _BasePlaneMoving = runner; }
  const engine::Handle<BasePlaneMoving>& GetPlaneMoving() const { return _BasePlaneMoving; }
  // An accessory id; negative (or an id without a picture) wears none.
  void SetHeadItem(int id);
  void SetGlassItem(int id);
  void RefreshHeadWearing(bool shown);
  void RefreshGlassWearing(bool shown);
  int GetHeadItem() const { return id_head; }
  int GetGlassItem() const { return id_glass; }
  bool IsFacingLeft() const { return facing_left_; }
  // The figure in use, or null.
  engine::SkeletonAnimation* Figure() const;

  void LateUpdate() override;

  // Set when the cat is built.
  const ItemNodeImage* _ItemNodeImage = nullptr;
  std::shared_ptr<const BoardPictures> _Pictures;
  engine::Handle<SkeletonManager> skeleton_manager_I, skeleton_manager_II;
  engine::Handle<SkeletonManager> skeleton_manager_cat;
  std::vector<engine::Handle<engine::SpriteRenderer>> HeadRenderer, GlassRenderer;
  engine::Handle<engine::GameObject> transform_cat_Renderer;
  engine::Handle<BubbleTalk> bubble_talk;  // none: this cat does not talk

  bool IsMinerGold = false;  // busy: its runner is on the track
  bool IsIdleGold = false;   // its idle earning is registered

 private:
  void PlaceAccessories(const std::vector<engine::Handle<engine::SpriteRenderer>>& renderers, std::string_view bone) const;
  void SetSorting(int layer);

  engine::Handle<BasePlaneMoving> _BasePlaneMoving;
  std::string animation_key;
  const ItemNodeData* item_node_data = nullptr;
  bool is_enable_head = false, is_enable_glass = false;
  int id_head = -1, id_glass = -1;
  bool facing_left_ = false;
};
