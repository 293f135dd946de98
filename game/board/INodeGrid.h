#pragma once
// What the board manager asks of a cell tile: the faded picture of its cat, the away marker, the
// merge highlight, the level badge and the tile itself.
#include <string_view>

class INodeGrid {
 public:
  virtual ~INodeGrid() = default;
  // The faded picture of the cat of `level` playing `key` (dragged from here, or out running).
  virtual void EnableIconItem(int level, std::string_view key) = 0;
  virtual void DisableIconItem() = 0;
  // The away marker; the tile is busy while it shows.
  virtual void EnableIconBack() = 0;
  virtual void DisableIconBack() = 0;
  // Shows the highlight when this tile's piece has `level` and is not `instanceId`.
  virtual void EnableOutline(int instanceId, int level) = 0;
  virtual void DisableOutline() = 0;
  // Identity and level of the piece standing here; (-1, -1) for none.
  virtual void SetInfo(int instanceId, int level) = 0;
  // Whether the tile's piece takes part in highlighting.
  virtual void SetState(bool isActive) = 0;
  virtual void EnableLevel(int level) = 0;
  virtual void DisableLevel() = 0;
  virtual void Enable() = 0;
  virtual void Disable() = 0;
};
