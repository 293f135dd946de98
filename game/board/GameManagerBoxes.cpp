// Boxes dropping onto free cells, and opening every box at once.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/app/pools/PoolManager.h"
#include "game/board/BoxBehaviour.h"
#include "game/board/BoxRewards.h"
#include "game/board/GameManager.h"
#include "game/content/ItemNodeData.h"

using PoolId = PoolEnums::PoolId;
using BoxId = BoxEnums::BoxId;

void GameManager::SetRandomTouchBoxReward() { DropBox(BoxRewards::GetRandomItemTouchBox(), BoxId::RandomBox, false); }

void GameManager::SetRandomReward() { DropBox(BoxRewards::GetRandomItemReward(), BoxId::RewardBox, false); }

void GameManager::SetBoxReward(int item_level) { DropBox(item_level, BoxId::ShopBox, true); }

// A random free cell leaves the list first, then the record is looked up, and a pooled object is
// taken only if that record exists. A failure from that point on has to hand the cell back, or it
// would stay out of play until the free list is rebuilt.
void GameManager::DropBox(int level, BoxId id, bool inactiveTile) {
  const GridIndex cell = GetFreeIndexGrid();
  if (cell.IsNone() || IsOutOfGrid(cell.x, cell.y)) return;
  const ItemNodeData* record = _ItemNodeGroupData ? _ItemNodeGroupData->GetDataItemWithLevel(level) : nullptr;
  engine::GameObject* object = record ? PoolExtension::GetPool(PoolId::BaseItemBox, true) : nullptr;
  BoxBehaviour* box = object ? object->GetComponent<BoxBehaviour>() : nullptr;
  if (!box) {
    // Nothing was dropped: the cell is still free and goes back on the list.
    if (object) PoolExtension::SetPool(PoolId::BaseItemBox, *object);
    SetFreeIndexGrid(cell.x, cell.y);
    engine::Log::Warning("GameManager: no box could be dropped (empty box pool or catalogue)");
    return;
  }
  box->SetBusy(false).SetIndex(cell.x, cell.y).SetPosition(GetPositionWithIndex(cell)).Init(record).SetEnable();
  // Init and SetUnbox must both come before SetNodeInGrid, which reads the box's id, level and
  // IsUnbox to fill the tile and save the cell. With the flag set late the tile could show the
  // level.
  box->SetUnbox(false);
  box->SetIcon(id);
  SetNodeInGrid(cell, box);
  if (inactiveTile) SetStateInGrid(cell.x, cell.y, false);
}

void GameManager::ForceUnlockAllBoxes() {
  // Boxes are told apart by pool id, so other pieces are passed over, and an empty cell yields
  // null.
  for (int x = 0; x < _Column; ++x)
    for (int y = 0; y < _Row; ++y)
      if (NodeComponent* piece = GetNodeInGrid(x, y); piece && piece->GetPoolId() == PoolId::BaseItemBox) piece->TouchBusy();
}
