#pragma once
// The track's side of the board: the board's track and earning link (bases, drops, restores,
// call-backs, taps, idle ticks), installed while this component lives, and the track's view of
// the board through the board manager's operations.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/board/BoardLinks.h"
#include "game/track/TrackBoard.h"

class BasePlaneComponent;
class GameManager;

// A board cat as the track sees it.
class BoardCat : public ITrackCat {
 public:
  BoardCat() = default;
  explicit BoardCat(BasePlaneComponent& cat);
  const ItemNodeData& TrackData() const override;
  std::string_view GetKey() const override;
  void SetEnable() override;
  void SetDisable() override;
  void SetBusy(bool busy) override;
  void SetPlaneMoving(BasePlaneMoving* runner) override;
  BasePlaneMoving* GetPlaneMoving() const override;
  void SetPosition(engine::Vec3 position) override;

 private:
  engine::Handle<BasePlaneComponent> cat_;
};

class TrackBoardLink : public engine::Component, public ITrackBoard, public IBoardTrack {
 public:
  // IBoardTrack
  void InitBaseActive() override;
  void LoadBaseMoving() override;
  bool IsSetItemForMinerGold(engine::Vec3 position) override;
  bool IsOnFullTrack(engine::Vec3 position) override;
  bool SetItemForMinerGold(NodeComponent& item, int px, int py) override;
  void CallBackRunner(BasePlaneComponent& item) override;
  void TapReward(BasePlaneComponent& item) override;
  void IdleReward(BasePlaneComponent& item) override;
  void RegisterIdle(IIdle& idle, float interval) override;
  void UnRegisterIdle(IIdle& idle) override;

  // ITrackBoard
  void ForEachCellInPlay(const std::function<void(int x, int y)>& visit) override;
  ITrackCat* GetCatInGrid(int x, int y) override;
  engine::Vec3 GetPositionWithIndex(int x, int y) override;
  void SetEnableNodeIconBack(int x, int y) override;
  void SetDisableNodeIconBack(int x, int y) override;
  void SetEnableNodeIconItem(int level, int x, int y, std::string_view key) override;
  void SetDisableNodeIconItem(int x, int y) override;
  void SetReady(bool ready) override;
  void OnSentToTrack() override;
  engine::Component& BoardNode() override { return *this; }

  void Awake() override;
  void OnDestroy() override;

 private:
  BoardCat cat_;  // the cat last asked for
};

// After the player level rose (the level-up step): new bases, the cells in play resized, the
// markers repainted, the free cells rebuilt. Runners on the track stay.
void TrackLevelUp();
