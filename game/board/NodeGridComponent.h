#pragma once
// One cell tile of the board. Besides the tile picture it carries the level badge of its cat,
// the merge highlight, the away marker (its cat is out running) and a faded picture of its cat
// (while the cat is dragged from here or runs on the track), drawn by one of two figures: the
// first figure set serves skins Cat-1..Cat-16, the second Cat-17..Cat-32.
#include <memory>
#include <string_view>

#include "engine/core/Handle.h"
#include "game/board/INodeGrid.h"
#include "game/board/NodeComponent.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine
class SkeletonManager;
struct BoardPictures;
struct ItemNodeImage;

class NodeGridComponent : public NodeComponent, public INodeGrid {
 public:
  // INodeGrid
  void EnableIconItem(int level, std::string_view key) override;
  void DisableIconItem() override;
  void EnableIconBack() override;
  void DisableIconBack() override;
  void EnableOutline(int instanceId, int level) override;
  void DisableOutline() override;
  void SetInfo(int instanceId, int level) override;
  void SetState(bool isActive) override;
  void EnableLevel(int level) override;
  void DisableLevel() override;
  void Enable() override;
  void Disable() override;

  bool IsIconItemShown() const;
  bool IsIconBackShown() const;
  bool IsOutlineShown() const;
  bool IsLevelShown() const;
  bool IsActive() const { return _IsActive; }
  bool IsBusyTile() const { return _IsBusy; }
  int InfoId() const { return _InstanceId; }
  int InfoLevel() const { return _Level; }

  // Set when the tile is built.
  const ItemNodeImage* _ItemNodeImage = nullptr;
  std::shared_ptr<const BoardPictures> _Pictures;
  engine::Handle<SkeletonManager> skeleton_manager_I, skeleton_manager_II;
  engine::Handle<SkeletonManager> skeleton_manager_cat;  // the one showing the faded picture
  engine::Handle<engine::GameObject> _TransformIconBack, _TransformOutlineSelect;
  engine::Handle<engine::SpriteRenderer> transform_level_group;

 private:
  int _InstanceId = 0;
  int _Level = 0;
  bool _IsBusy = false;
  bool _IsActive = false;
};
