/*
 * Keeps the state that board pieces share, namely the level record, cell indices and identity,
 * behind setters that return the node for chaining.
 */
#include "game/board/NodeComponent.h"

#include "engine/core/GameObject.h"
#include "game/content/ItemNodeData.h"

namespace {
// Counts up from 1, which keeps ids apart from the -1 a node reports before Init.
int NextInstanceId() {
  static int next = 0;
  return ++next;
}
}  // namespace

NodeComponent::NodeComponent() : instance_id_(NextInstanceId()) {}

// Until this runs GetId() gives -1; running it again swaps the record but keeps the same id.
NodeComponent& NodeComponent::Init(const ItemNodeData* item_node_data) {
  _ItemNodeData = item_node_data;
  _IndexId = instance_id_;
  return *this;
}

engine::Vec3 NodeComponent::GetPosition() const { return transform().position(); }

NodeComponent& NodeComponent::SetPosition(engine::Vec3 position) {
  transform().SetPosition(position);
  return *this;
}

NodeComponent& NodeComponent::SetIndex(int xColumn, int yRow) {
  _XColumn = xColumn;
  _YRow = yRow;
  return *this;
}

NodeComponent& NodeComponent::SetUnbox(bool isUnbox) {
  is_unbox = isUnbox;
  return *this;
}

int NodeComponent::GetLevel() const { return _ItemNodeData ? _ItemNodeData->Level : -1; }
int NodeComponent::GetExp() const { return _ItemNodeData ? _ItemNodeData->Exp : 0; }
