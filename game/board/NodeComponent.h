#pragma once
// The base of everything that stands on the board: cell tiles, cats and closed boxes. The
// configuring operations return the node so that calls chain:
//
//   node.SetIndex(x, y).SetPosition(at).SetBusy(false).Init(record).SetEnable();
//
// Every node that does not say otherwise is busy: it can be tapped, never dragged or merged.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/app/pools/PoolEnums.h"

struct ItemNodeData;

class NodeComponent : public engine::Component {
 public:
  NodeComponent();

  // Stores the level record (null for tiles) and takes the node's instance identity.
  virtual NodeComponent& Init(const ItemNodeData* item_node_data);
  // A tap while busy / while not busy.
  virtual NodeComponent& TouchBusy() { return *this; }
  virtual NodeComponent& TouchHit() { return *this; }
  virtual engine::Vec3 GetPosition() const;
  virtual NodeComponent& SetEnable() { return *this; }
  // Moves the node there at once.
  virtual NodeComponent& SetPosition(engine::Vec3 position);
  virtual NodeComponent& SetIndex(int xColumn, int yRow);
  virtual NodeComponent& SetDisable() { return *this; }
  virtual NodeComponent& SetBusy(bool /*isBusy*/) { return *this; }
  virtual NodeComponent& SetUnbox(bool isUnbox);
  virtual bool IsBusy() const { return true; }
  // The animation the node shows ("" when it has none).
  virtual std::string_view GetKey() const { return {}; }
  virtual bool IsUnbox() const { return is_unbox; }
  // Draws the node over the other pieces while a finger carries it.
  virtual void SetLifted(bool /*lifted*/) {}

  int GetIndexX() const { return _XColumn; }
  int GetIndexY() const { return _YRow; }
  // -1 without a record.
  int GetLevel() const;
  int GetExp() const;
  int GetId() const { return _IndexId; }
  PoolEnums::PoolId GetPoolId() const { return _PoolId; }
  const ItemNodeData* GetData() const { return _ItemNodeData; }

  PoolEnums::PoolId _PoolId = PoolEnums::PoolId::None;

 protected:
  const ItemNodeData* _ItemNodeData = nullptr;
  int _IndexId = -1;
  int _XColumn = -1;
  int _YRow = -1;
  bool is_unbox = false;

 private:
  int instance_id_;  // unique for the run, like an engine object's instance id
};
