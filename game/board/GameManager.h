#pragma once
// The board manager: the grid of cells and the cells in play for the player's level, the pieces
// standing on them (saved cell by cell the moment they change), the free-cell list, the frame
// step that turns the pointer into taps, drags, merges, swaps, moves and deletions, the motions
// of pieces, and the boxes that drop onto free cells.
//
// The scene builder sets the authored fields before the object's first frame; Start builds the
// board. Everything other areas need is public and named as they call it. What the board needs
// of other areas goes through the links of BoardLinks.h.
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/board/GridIndex.h"
#include "game/board/INodeGrid.h"
#include "game/core/CatalogueEnums.h"
#include "game/core/EventPayload.h"
#include "game/core/Singleton.h"

namespace engine {
class Camera;
class GameObject;
class SpriteRenderer;
class Transform;
}  // namespace engine
class DeleteHouse;
class NodeComponent;
class NodeGridComponent;
struct ItemNodeData;
struct ItemNodeGroupData;
struct ItemNodeImage;
struct LevelData;

class GameManager : public Singleton<GameManager> {
 public:
  using Callback = std::function<void()>;
  using CellTemplate = std::function<engine::GameObject&(engine::Transform& parent)>;

  // ---- authored (set by the scene builder from the content) ----
  CellTemplate _TransformNode;                           // makes one cell tile
  engine::Handle<engine::GameObject> _TransformStartPosition;  // parent of the tiles; the grid's centre
  int _MaxRow = 0, _MaxColumn = 0;
  float _DistanceOffset = 0, _WidthOffset = 0, _HeightOffset = 0;
  const ItemNodeGroupData* _ItemNodeGroupData = nullptr;
  const ItemNodeImage* _BaseMovingItemImage = nullptr;
  const LevelData* _LevelData = nullptr;
  engine::Handle<engine::SpriteRenderer> transform_delete_house;
  engine::Vec2 _ExpCounterReference{};  // reference pixels: where stars fly while no HUD says

  // ---- grid state ----
  engine::Vec3 _DefaultPosition{};
  engine::Vec3 _SetPosition{};
  engine::Handle<engine::Camera> _MainCamera;
  int _Row = 0, _Column = 0;
  int _MaxNodeActive = 0;
  std::vector<std::vector<engine::Handle<NodeComponent>>> _ItemNode;      // [x][y]
  std::vector<std::vector<engine::Handle<NodeComponent>>> _GridNode;      // [x][y]
  std::vector<std::vector<engine::Handle<NodeGridComponent>>> _INodeGrids;  // [x][y]
  std::vector<int> _FreeIndexXColumn, _FreeIndexYColumn;
  GridIndex _FreeIndex;
  float height_delete_house = 0, width_delete_house = 0;
  engine::Vec3 position_delete_house{};
  bool _IsReady = false, _IsTouchReady = false, _IsInteractGame = false;

  // ---- input state ----
  bool _IsDrag = false, _IsBeginDrag = false, _IsRenderDrag = false, _IsNodeInBusy = false;
  bool _IsEnableOutline = false;
  bool is_enable_delete_house = false;
  GridIndex _PreviousIndex, _LastIndex;
  engine::Vec3 _DragPosition{}, _OffsetPosition{};
  engine::Handle<NodeComponent> _NodeComponentInDrag, _NodeComponentMerge;
  engine::Handle<engine::GameObject> _TransformInDrag;
  EventCallback HandleStateInteractGame;

  // ---- start-up steps (Start runs them in this order) ----
  void InitConfig();
  void InitNodes();
  void InitGrids();
  void InitParameters();
  void InstanceBase();  // also after every level-up, followed by UpdateFreeList
  void InitFreeList();
  void LoadBase();
  void RegisterAction();
  void UnRegisterAction();

  // ---- grid ----
  engine::Vec3 GetPositionWithIndex(int xColumn, int yRow) const;
  engine::Vec3 GetPositionWithIndex(GridIndex i) const { return GetPositionWithIndex(i.x, i.y); }
  // Cells in play in that row (a row past them counts as full).
  int CellsInRow(int yRow) const;
  // A talk bubble of `speaker` over the world rectangle (lo, hi) covers no other piece in play
  // (cat, box or a runner's faded cat, with its level badge) and stays over the board, clear of
  // the HUD's buttons beside it.
  bool HasRoomForBubble(const NodeComponent& speaker, engine::Vec2 lo, engine::Vec2 hi) const;
  // The column under x in that row (rows are centred on their own cells); -1 left of them.
  int GetIndexXWithPositionX(float xPosition, int yRow = 0) const;
  int GetIndexYWithPositionY(float yPosition) const;
  GridIndex GetIndexWithPosition(engine::Vec3 p) const {
    const int y = GetIndexYWithPositionY(p.y);
    return {GetIndexXWithPositionX(p.x, y), y};
  }
  engine::Vec3 ConvertScreenTouchToPosition() const;
  bool IsOutOfGrid(int xColumn, int yRow) const;
  bool IsOutOfMaxBase(int xColumn, int yRow) const;
  bool IsInPlay(int xColumn, int yRow) const { return !IsOutOfGrid(xColumn, yRow) && !IsOutOfMaxBase(xColumn, yRow); }
  bool IsExistsNodeInGrid(int xColumn, int yRow) const;
  NodeComponent* GetNodeInGrid(int xColumn, int yRow) const;
  NodeComponent* GetNodeInGrid(GridIndex i) const { return GetNodeInGrid(i.x, i.y); }
  void SetNodeInGrid(int xColumn, int yRow, NodeComponent* node);
  void SetNodeInGrid(GridIndex i, NodeComponent* node) { SetNodeInGrid(i.x, i.y, node); }
  void SetStateInGrid(int xColumn, int yRow, bool isActive);
  void SetEnableNodeIconItem(int level, int xColumn, int yRow, std::string_view key);
  void SetDisableNodeIconItem(int xColumn, int yRow);
  void SetEnableNodeIconBack(int xColumn, int yRow);
  void SetDisableNodeIconBack(int xColumn, int yRow);
  // The tile of a cell (in the physical grid), or null.
  NodeGridComponent* GetGridTile(int xColumn, int yRow) const;
  INodeGrid* GetINodeGrid(int xColumn, int yRow) const;

  // ---- free cells ----
  void UpdateFreeList();
  GridIndex GetFreeIndexGrid();
  void SetFreeIndexGrid(int xColumn, int yRow);
  void SetUnFreeIndexGrid(int xColumn, int yRow);
  bool IsFreeIndexGrid() const { return !_FreeIndexXColumn.empty(); }

  // ---- pieces ----
  engine::Vec3 GetPositionBusyItemNode() const;
  engine::Vec3 GetPositionFreeItemNode() const;
  std::vector<engine::Vec3> GetRandomFreeToUseItemNode() const;
  void SetBaseItemGrid(const ItemNodeData* itemNodeData, int xColumn, int yRow, int id_head, int id_glass);

  // ---- input ----
  void EnableTouch();
  // Also cancels a press or drag in progress: its release would never be seen.
  void DisableTouch();
  void EnableOutlineSelected(int instanceId, int level);
  void DisableOutlineSelected();
  void EnableDeleteHouse();
  void DisableDeleteHouse();
  bool IsDeleteItems(engine::Vec3 position) const;
  void SetUnlockHighItem(int level);

  // ---- motions ----
  void FxMoveNode(engine::Vec3 position, engine::GameObject& tf1, Callback OnCompleted);
  void FxPutNode(engine::GameObject& tf1, Callback OnCompleted);
  void FxTapNode(engine::GameObject& tf1, Callback OnCompleted);
  void FxAppear(engine::GameObject& tf, Callback OnCompleted);
  void FxMergeTwo(engine::Vec3 position, engine::GameObject& tf1, engine::GameObject& tf2, Callback OnCompleted);
  void FxStarsExp(engine::Vec3 start_position, engine::Vec3 end_position, Callback OnCompleted);
  void FXSunshine(engine::Vec3 position);
  void FxShakeScale(engine::GameObject& fx_transform);

  // ---- boxes ----
  void SetRandomTouchBoxReward();
  void SetRandomReward();
  void SetBoxReward(int item_level);
  void ForceUnlockAllBoxes();

  // ---- engine ----
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void Press();
  void Hold();
  void Release();
  void Drop();
  void ReturnToCell(NodeComponent& piece);
  void OnMergeCompleted(engine::Handle<NodeComponent> target, engine::Handle<NodeComponent> dragged, int oldLevel);
  void DropBox(int level, BoxEnums::BoxId id, bool inactiveTile);
  engine::Vec3 HubExpPosition() const;
  void CancelDrag();
  DeleteHouse* House() const;

  int testing_filler_ = -1;
};
