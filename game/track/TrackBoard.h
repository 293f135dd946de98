#pragma once
// What the track needs of the board and of a cat standing on a cell, so that sending a cat to
// the track, restoring runners and calling them back can be written (and tested) on the track's
// side. The board manager and its cat component answer these.
#include <functional>
#include <string_view>

#include "engine/core/Math.h"
#include "game/content/ItemNodeData.h"

namespace engine {
class Component;
}
class BasePlaneMoving;

class ITrackCat {
 public:
  virtual const ItemNodeData& TrackData() const = 0;  // its level record
  virtual std::string_view GetKey() const = 0;         // its animation key (for the cell's icon)
  virtual void SetEnable() = 0;   // shown, animated, idle earning on
  virtual void SetDisable() = 0;  // hidden, idle earning off
  virtual void SetBusy(bool busy) = 0;
  virtual void SetPlaneMoving(BasePlaneMoving* runner) = 0;
  virtual BasePlaneMoving* GetPlaneMoving() const = 0;
  virtual void SetPosition(engine::Vec3 position) = 0;  // world

 protected:
  ~ITrackCat() = default;
};

class ITrackBoard {
 public:
  // Every cell in play, column by column (rows inner), as the board loads them.
  virtual void ForEachCellInPlay(const std::function<void(int x, int y)>& visit) = 0;
  // The cat standing on the cell; null for an empty cell, a box, or a cell out of play. Valid
  // until the board changes.
  virtual ITrackCat* GetCatInGrid(int x, int y) = 0;
  virtual engine::Vec3 GetPositionWithIndex(int x, int y) = 0;
  virtual void SetEnableNodeIconBack(int x, int y) = 0;
  virtual void SetDisableNodeIconBack(int x, int y) = 0;
  virtual void SetEnableNodeIconItem(int level, int x, int y, std::string_view key) = 0;
  virtual void SetDisableNodeIconItem(int x, int y) = 0;
  // Board input on or off while a runner walks back to its cell (_IsReady).
  virtual void SetReady(bool ready) = 0;
  // After a cat went to the track: the tutorial's step and the delete area.
  virtual void OnSentToTrack() = 0;
  // The component implementing this interface (for its liveness).
  virtual engine::Component& BoardNode() = 0;

 protected:
  ~ITrackBoard() = default;
};
