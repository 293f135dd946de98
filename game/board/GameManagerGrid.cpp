// The grid: start-up, cells in play, positions and indices, cell occupants and their saves, the
// free-cell list, restoring saved cats and the scans the tutorial points with.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/app/shell/ApplicationManager.h"
#include "game/app/pools/PoolManager.h"
#include "game/app/sound/SoundManagerExtension.h"
#include "game/board/BasePlaneComponent.h"
#include "game/board/BoardLinks.h"
#include "game/board/BoardTesting.h"
#include "game/board/GameManager.h"
#include "game/board/NodeGridComponent.h"
#include "game/content/GameConfig.h"
#include "game/content/ItemNodeData.h"
#include "game/content/LevelData.h"
#include "game/core/ActionManagerExtension.h"
#include "game/core/PlayerData.h"

using engine::GameObject;
using engine::Vec3;
using PoolId = PoolEnums::PoolId;

// The order matters. InitNodes sizes the arrays that InitGrids fills, InstanceBase settles _Column
// and _Row, and InitFreeList lists the cells in play, from which LoadBase then strikes the ones it
// restores. A duplicate manager leaves at once and sets nothing up.
void GameManager::Start() {
  if (isDuplicate()) return;
  InitConfig();
  InitNodes();
  InitGrids();
  InitParameters();
  InstanceBase();
  InitFreeList();
  BoardTrackLink::Get().InitBaseActive();
  LoadBase();
  BoardTrackLink::Get().LoadBaseMoving();
  BoardRewardsLink::Get().LoadRevenueOffline();
  SoundManagerExtension::PlayAudioMusic(this, AudioEnums::MusicId::Background, true, true);
  RegisterAction();
  if (!PlayerData::IsTutorialCompleted(TutorialEnums::TutorialId::HowToPlayGame))
    BoardTutorialLink::Get().ExecuteTutorial(TutorialEnums::TutorialId::HowToPlayGame);
  ApplicationManager::IsGameReady = true;
  testing_filler_ = BoardTesting::Publish();
}

void GameManager::OnDestroy() {
  // A duplicate skipped all of Start, so it has no event or filler of its own to withdraw; only
  // SingletonDestroy runs for it.
  if (!isDuplicate()) {
    UnRegisterAction();
    PlayerData::SaveTotalTimeMultiRewardCoins();
    BoardTesting::Unpublish(testing_filler_);
    testing_filler_ = -1;
  }
  SingletonDestroy();
}

void GameManager::InitConfig() {
  if (const GameObject* start = _TransformStartPosition.Get()) _DefaultPosition = start->transform().position();
  _MainCamera = engine::Camera::main();
  // Update needs both _IsTouchReady and _IsReady. The first is switched by EnableTouch and
  // DisableTouch, the second goes false while a merge, swap or return is moving. _IsInteractGame
  // follows an event and gates only merging, swapping and the track, so moving and deleting still
  // work without it.
  _IsTouchReady = true;
  _IsReady = true;
  _IsInteractGame = true;
}

// The arrays are indexed [x][y] and sized for the largest board, not the one in play, so a growing
// board needs no resizing. Negative limits count as zero.
void GameManager::InitNodes() {
  const auto columns = static_cast<std::size_t>(std::max(_MaxColumn, 0));
  const auto rows = static_cast<std::size_t>(std::max(_MaxRow, 0));
  _ItemNode.assign(columns, std::vector<engine::Handle<NodeComponent>>(rows));
  _GridNode.assign(columns, std::vector<engine::Handle<NodeComponent>>(rows));
  _INodeGrids.assign(columns, std::vector<engine::Handle<NodeGridComponent>>(rows));
  // The free list never holds more than every cell: reserving now keeps play free of allocation.
  _FreeIndexXColumn.reserve(columns * rows);
  _FreeIndexYColumn.reserve(columns * rows);
}

// Builds a tile for each cell of the largest board and leaves it disabled; InstanceBase later
// enables those in play.
void GameManager::InitGrids() {
  if (!_TransformNode) {
    engine::Log::Error("GameManager: no cell template; the board has no cells");
    return;
  }
  engine::Transform& parent = _TransformStartPosition ? _TransformStartPosition->transform() : transform();
  for (int x = 0; x < _MaxColumn; ++x)
    for (int y = 0; y < _MaxRow; ++y) {
      GameObject& tile = _TransformNode(parent);
      NodeGridComponent* node = tile.GetComponent<NodeGridComponent>();
      if (!node) {
        engine::Log::Error("GameManager: the cell template carries no NodeGridComponent");
        return;
      }
      // This position is provisional: GetPositionWithIndex depends on _Column, _Row and
      // _MaxNodeActive, which InstanceBase has yet to settle. It places the tiles in play again.
      node->Init(nullptr).SetIndex(x, y).SetPosition(GetPositionWithIndex(x, y)).SetEnable();
      _GridNode[x][y] = node;
      _INodeGrids[x][y] = node;
      node->DisableLevel();
      node->DisableIconBack();
      node->Disable();
    }
}

// Measures the delete house once, for the test in IsDeleteItems. A sprite 2 units wide at scale
// 0.5 gives a width of 1. Without a house or sprite the fields keep their earlier values.
void GameManager::InitParameters() {
  const engine::SpriteRenderer* house = transform_delete_house.Get();
  if (!house || !house->sprite) return;
  const engine::Transform& t = house->transform();
  height_delete_house = house->sprite->size.y * t.localScale().y;
  width_delete_house = house->sprite->size.x * t.localScale().x;
  position_delete_house = t.position();
}

// Turns the number of cells the player's level allows into columns and rows, then enables the
// tiles in play and moves tiles and pieces to their places, since a new row or column shifts the
// centring. Without level data the count is 4.
void GameManager::InstanceBase() {
  const int m = _LevelData ? _LevelData->GetMaxItemWithLevel(PlayerData::Level) : 4;
  _MaxNodeActive = m;
  if (m <= 4) {
    // For up to 4 cells the rows copy the columns, so 2 columns make a 2 by 2 board. The active
    // count is then set to 4 even if the table gave less.
    _Column = std::clamp(_Column, 2, std::max(2, _MaxColumn));
    _Row = std::clamp(_Column, 2, std::max(2, _MaxRow));
    _MaxNodeActive = 4;
  } else {
    _Column = _MaxColumn;
    // Whole rows come first, then one more for the remainder. With 4 columns and m = 10, 10 / 4
    // gives 2 rows, 2 cells are left over and _Row becomes 3, if _MaxRow allows it.
    _Row = std::clamp(_Column > 0 ? m / _Column : 0, 2, std::max(2, _MaxRow));
    if (m - _Column * _Row >= 1) _Row = std::clamp(_Row + 1, 0, _MaxRow);
  }
  // Never past the tiles that exist, whatever the level table says.
  _Column = std::min(_Column, _MaxColumn);
  _Row = std::min(_Row, _MaxRow);
  for (int x = 0; x < _Column; ++x)
    for (int y = 0; y < _Row; ++y) {
      // Leaving the column is enough: the cell number _Column * y + x grows with y, so once one
      // cell is past the limit, those further down the column are too.
      if (IsOutOfMaxBase(x, y)) break;
      NodeGridComponent* tile = _INodeGrids[x][y].Get();
      if (!tile) continue;
      tile->Enable();
      const Vec3 at = GetPositionWithIndex(x, y);
      if (NodeComponent* piece = _ItemNode[x][y].Get()) piece->SetPosition(at);
      tile->SetPosition(at);
    }
}

void GameManager::InitFreeList() { UpdateFreeList(); }

// Rebuilds the list from the occupants. The two vectors are parallel: entry i of both together
// names one cell, so a change to one must be made to the other at the same place.
void GameManager::UpdateFreeList() {
  _FreeIndexXColumn.clear();
  _FreeIndexYColumn.clear();
  for (int x = 0; x < _Column; ++x)
    for (int y = 0; y < _Row; ++y) {
      if (IsOutOfMaxBase(x, y)) break;
      if (!_ItemNode[x][y]) {
        _FreeIndexXColumn.push_back(x);
        _FreeIndexYColumn.push_back(y);
      }
    }
}

// Draws a random free cell and removes it, so the caller owns it and must give it back through
// SetFreeIndexGrid if nothing is placed there. An empty list yields a default GridIndex.
GridIndex GameManager::GetFreeIndexGrid() {
  _FreeIndex = {};
  if (!_FreeIndexXColumn.empty()) {
    const int i = engine::Random::Range(static_cast<int>(_FreeIndexXColumn.size()));
    _FreeIndex = {_FreeIndexXColumn[static_cast<std::size_t>(i)], _FreeIndexYColumn[static_cast<std::size_t>(i)]};
    _FreeIndexXColumn.erase(_FreeIndexXColumn.begin() + i);
    _FreeIndexYColumn.erase(_FreeIndexYColumn.begin() + i);
  }
  return _FreeIndex;
}

void GameManager::SetFreeIndexGrid(int xColumn, int yRow) {
  // A cell listed twice would be handed out twice, and the second box would bury the first.
  for (std::size_t i = 0; i < _FreeIndexXColumn.size(); ++i)
    if (_FreeIndexXColumn[i] == xColumn && _FreeIndexYColumn[i] == yRow) return;
  _FreeIndexXColumn.push_back(xColumn);
  _FreeIndexYColumn.push_back(yRow);
}

// Does nothing when the cell is not listed, so callers may use it on cells that were already
// taken, as a swap does. One match is enough because SetFreeIndexGrid refuses duplicates.
void GameManager::SetUnFreeIndexGrid(int xColumn, int yRow) {
  for (std::size_t i = 0; i < _FreeIndexXColumn.size(); ++i)
    if (_FreeIndexXColumn[i] == xColumn && _FreeIndexYColumn[i] == yRow) {
      _FreeIndexXColumn.erase(_FreeIndexXColumn.begin() + static_cast<std::ptrdiff_t>(i));
      _FreeIndexYColumn.erase(_FreeIndexYColumn.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
}

// Only the last row can be short. With 4 columns and 10 active cells, row 2 has 10 - 8 = 2 left
// and returns 2; row 0 has 10 left and returns 4. A row past the end also counts as full width.
int GameManager::CellsInRow(int yRow) const {
  const int left = _MaxNodeActive - _Column * yRow;
  return left > 0 && left < _Column ? left : _Column;
}

// Each row is centred on its own cells, so a short last row sits in the middle under the others.
bool GameManager::HasRoomForBubble(const NodeComponent& speaker, engine::Vec2 lo, engine::Vec2 hi) const {
  const float pitch = _WidthOffset + _DistanceOffset;
  // Half the width of a full row plus a small margin: 4 columns at a pitch of 1.5 give 3.1 to
  // either side of the centre. Only the sides are limited here, not top or bottom.
  const float half_board = 0.5f * static_cast<float>(_Column) * pitch + 0.1f;
  if (lo.x < _DefaultPosition.x - half_board || hi.x > _DefaultPosition.x + half_board) return false;
  const float reach = 0.55f * _WidthOffset;  // the tile and its badge, which pokes out at a corner
  for (int x = 0; x < _Column; ++x)
    for (int y = 0; y < _Row; ++y) {
      const NodeComponent* piece = IsInPlay(x, y) ? GetNodeInGrid(x, y) : nullptr;
      if (!piece || piece == &speaker) continue;
      const Vec3 c = GetPositionWithIndex(x, y);
      // Two rectangles overlap only if they do so on both axes. The comparisons are strict, so a
      // bubble that just touches a piece's square still fits.
      if (lo.x < c.x + reach && hi.x > c.x - reach && lo.y < c.y + reach && hi.y > c.y - reach) return false;
    }
  return true;
}

// Counts cells from the middle of the row: 4 cells lie at -1.5, -0.5, 0.5 and 1.5 pitches, a short
// row of 2 at -0.5 and 0.5. Row 0 is at the top, as y falls when yRow grows.
Vec3 GameManager::GetPositionWithIndex(int xColumn, int yRow) const {
  return {_DefaultPosition.x + (_WidthOffset + _DistanceOffset) * (static_cast<float>(xColumn) - static_cast<float>(CellsInRow(yRow) - 1) * 0.5f),
          _DefaultPosition.y - (_HeightOffset + _DistanceOffset) * (static_cast<float>(yRow) - static_cast<float>(_Row - 1) * 0.5f),
          0};
}

int GameManager::GetIndexXWithPositionX(float xPosition, int yRow) const {
  const float v = ((xPosition + _WidthOffset * 0.5f) - _DefaultPosition.x) / (_WidthOffset + _DistanceOffset) +
                  static_cast<float>(CellsInRow(yRow) - 1) * 0.5f;
  // The cast rounds toward zero, so without this test -0.4 would become column 0. The upper end is
  // not limited here; GetNodeInGrid turns a column that is too large into null.
  return v < 0 ? -1 : static_cast<int>(v);
}

int GameManager::GetIndexYWithPositionY(float yPosition) const {
  // Half a cell height, as for x: each row then spans its own cell (and the gap below it). A whole
  // cell height would give the lower half of every cell to the row beneath.
  const float v = ((_DefaultPosition.y - yPosition) + _HeightOffset * 0.5f) / (_HeightOffset + _DistanceOffset) +
                  static_cast<float>(_Row - 1) * 0.5f;
  return v < 0 ? -1 : static_cast<int>(v);
}

// Gives the pointer's place on the board plane, with z dropped to 0. When there is no camera at
// all it returns Vector3Null.
Vec3 GameManager::ConvertScreenTouchToPosition() const {
  const engine::Camera* camera = _MainCamera.Get();
  if (!camera) camera = engine::Camera::main();
  if (!camera) return Vector::Vector3Null;
  const Vec3 world = camera->ScreenToWorld(engine::Input::pointerPosition());
  return {world.x, world.y, 0};
}

bool GameManager::IsOutOfGrid(int xColumn, int yRow) const { return xColumn < 0 || yRow < 0 || xColumn >= _Column || yRow >= _Row; }

// Cells are numbered row by row. With 4 columns and 10 active cells, (1, 2) is number 9 and in
// play, while (2, 2) is number 10 and out, though IsOutOfGrid accepts both.
bool GameManager::IsOutOfMaxBase(int xColumn, int yRow) const { return _Column * yRow + xColumn > _MaxNodeActive - 1; }

bool GameManager::IsExistsNodeInGrid(int xColumn, int yRow) const { return GetNodeInGrid(xColumn, yRow) != nullptr; }

// Null covers a cell outside the board, an empty cell and a handle that no longer resolves, so
// callers need a single check.
NodeComponent* GameManager::GetNodeInGrid(int xColumn, int yRow) const {
  if (IsOutOfGrid(xColumn, yRow)) return nullptr;
  return _ItemNode[static_cast<std::size_t>(xColumn)][static_cast<std::size_t>(yRow)].Get();
}

// Checks against the tiles that were allocated, not _Column and _Row, so it also reaches tiles
// that are not in play yet. Callers that want the current board test IsOutOfGrid first.
NodeGridComponent* GameManager::GetGridTile(int xColumn, int yRow) const {
  if (xColumn < 0 || yRow < 0 || xColumn >= static_cast<int>(_INodeGrids.size())) return nullptr;
  const auto& column = _INodeGrids[static_cast<std::size_t>(xColumn)];
  return yRow < static_cast<int>(column.size()) ? column[static_cast<std::size_t>(yRow)].Get() : nullptr;
}

INodeGrid* GameManager::GetINodeGrid(int xColumn, int yRow) const { return GetGridTile(xColumn, yRow); }

// Keeps the occupant, the tile's display and the saved level in step; a null node clears all
// three. It changes neither the piece's own index nor the free list, so the caller must update
// those.
void GameManager::SetNodeInGrid(int xColumn, int yRow, NodeComponent* node) {
  if (xColumn < 0 || yRow < 0 || xColumn >= static_cast<int>(_ItemNode.size()) ||
      yRow >= static_cast<int>(_ItemNode[static_cast<std::size_t>(xColumn)].size()))
    return;
  _ItemNode[static_cast<std::size_t>(xColumn)][static_cast<std::size_t>(yRow)] = node;
  INodeGrid* tile = GetINodeGrid(xColumn, yRow);
  // Stays -1 for an empty cell and is saved that way; LoadBase skips cells that hold this value.
  int level = -1;
  if (node) {
    level = node->GetLevel();
    if (tile) {
      tile->SetInfo(node->GetId(), level);
      // A piece that is still boxed must not give its level away on the tile.
      if (node->IsUnbox())
        tile->EnableLevel(level);
      else
        tile->DisableLevel();
    }
  } else if (tile) {
    tile->SetInfo(-1, -1);
    tile->DisableLevel();
  }
  PlayerData::SaveItemStatic(level, xColumn, yRow);
}

void GameManager::SetStateInGrid(int xColumn, int yRow, bool isActive) {
  if (IsOutOfGrid(xColumn, yRow)) return;
  if (INodeGrid* tile = GetINodeGrid(xColumn, yRow)) tile->SetState(isActive);
}

void GameManager::SetEnableNodeIconItem(int level, int xColumn, int yRow, std::string_view key) {
  if (IsOutOfGrid(xColumn, yRow)) return;
  if (INodeGrid* tile = GetINodeGrid(xColumn, yRow)) tile->EnableIconItem(level, key);
}

void GameManager::SetDisableNodeIconItem(int xColumn, int yRow) {
  if (IsOutOfGrid(xColumn, yRow)) return;
  if (INodeGrid* tile = GetINodeGrid(xColumn, yRow)) tile->DisableIconItem();
}

void GameManager::SetEnableNodeIconBack(int xColumn, int yRow) {
  if (IsOutOfGrid(xColumn, yRow)) return;
  if (INodeGrid* tile = GetINodeGrid(xColumn, yRow)) tile->EnableIconBack();
}

void GameManager::SetDisableNodeIconBack(int xColumn, int yRow) {
  if (IsOutOfGrid(xColumn, yRow)) return;
  if (INodeGrid* tile = GetINodeGrid(xColumn, yRow)) tile->DisableIconBack();
}

// Runs after InitFreeList, since it strikes restored cells from that list. Otherwise a box could
// be dropped on top of a restored cat.
void GameManager::LoadBase() {
  if (!_ItemNodeGroupData) return;
  for (int x = 0; x < _Column; ++x)
    for (int y = 0; y < _Row; ++y) {
      if (IsOutOfMaxBase(x, y)) break;
      const int level = PlayerData::LoadLevelItemStatic(x, y);
      if (level == -1) continue;
      const ItemNodeData* record = _ItemNodeGroupData->GetDataItemWithLevel(level);
      SetBaseItemGrid(record, x, y, PlayerData::LoadLevelItemHead(x, y), PlayerData::LoadLevelItemGlass(x, y));
      SetUnFreeIndexGrid(x, y);
    }
}

void GameManager::SetBaseItemGrid(const ItemNodeData* itemNodeData, int xColumn, int yRow, int id_head, int id_glass) {
  if (!itemNodeData) return;
  GameObject* object = PoolExtension::GetPool(PoolId::BaseItemGrid, true);
  // Leaving before SetNodeInGrid keeps the saved level untouched, so the cat can still be restored
  // at a later start.
  if (!object) {
    engine::Log::Warning("GameManager: no cat left in the pool; the cell stays as it was");
    return;
  }
  auto* cat = object->GetComponent<BasePlaneComponent>();
  if (!cat) {
    engine::Log::Error("GameManager: the cat pool holds an object without a BasePlaneComponent");
    PoolExtension::SetPool(PoolId::BaseItemGrid, *object);
    return;
  }
  cat->SetHeadItem(id_head);
  cat->SetGlassItem(id_glass);
  // Index, record and the unbox flag are set before SetNodeInGrid, which reads the id, level and
  // flag from the cat.
  cat->SetIndex(xColumn, yRow).SetPosition(GetPositionWithIndex(xColumn, yRow)).SetBusy(false).Init(itemNodeData).SetEnable();
  cat->SetUnbox(true);
  cat->SetLifted(false);
  SetNodeInGrid(xColumn, yRow, cat);
  SetStateInGrid(xColumn, yRow, true);
  FxAppear(*object, nullptr);
}

Vec3 GameManager::GetPositionBusyItemNode() const {
  for (int x = 0; x < _Column; ++x)
    for (int y = 0; y < _Row; ++y) {
      const NodeComponent* piece = GetNodeInGrid(x, y);
      if (piece && piece->IsBusy()) {
        const NodeComponent* tile = _GridNode[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)].Get();
        // The tile's place is used because a busy cat may be away from its cell, out on the track.
        return tile ? tile->GetPosition() : GetPositionWithIndex(x, y);
      }
    }
  return Vector::Vector3Null;
}

Vec3 GameManager::GetPositionFreeItemNode() const {
  for (int x = 0; x < _Column; ++x)
    for (int y = 0; y < _Row; ++y) {
      const NodeComponent* piece = GetNodeInGrid(x, y);
      if (piece && !piece->IsBusy()) return piece->GetPosition();
    }
  return Vector::Vector3Null;
}

// Returns the positions of two pieces that could merge: same level, different ids, neither busy.
// The result holds either two entries or none. It is the first pair in scan order, so an unchanged
// board gives the same answer again.
std::vector<Vec3> GameManager::GetRandomFreeToUseItemNode() const {
  for (int ax = 0; ax < _Column; ++ax)
    for (int ay = 0; ay < _Row; ++ay) {
      const NodeComponent* a = GetNodeInGrid(ax, ay);
      if (!a || a->IsBusy()) continue;
      for (int bx = 0; bx < _Column; ++bx)
        for (int by = 0; by < _Row; ++by) {
          const NodeComponent* b = GetNodeInGrid(bx, by);
          if (b && !b->IsBusy() && b->GetId() != a->GetId() && b->GetLevel() == a->GetLevel())
            return {a->GetPosition(), b->GetPosition()};
        }
    }
  return {};
}

void GameManager::RegisterAction() {
  const engine::Handle<GameManager> self(this);
  // The callback is made once and kept, so that UnRegisterAction can pass the same object back. It
  // holds a handle to the board, so an event arriving after the board is gone does nothing.
  if (!HandleStateInteractGame)
    HandleStateInteractGame = MakeEventCallback([self](const EventPayload& p) {
      if (GameManager* board = self.Get()) board->_IsInteractGame = PayloadBool(p);
    });
  ActionManagerExtension::RegisterActionEvent(this, ActionEnums::ActionID::SetStateInteractGame, HandleStateInteractGame);
}

void GameManager::UnRegisterAction() {
  if (HandleStateInteractGame)
    ActionManagerExtension::RemoveActionEvent(this, ActionEnums::ActionID::SetStateInteractGame, HandleStateInteractGame);
}
