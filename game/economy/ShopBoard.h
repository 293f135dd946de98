#pragma once
// What the shop asks of the board: a free cell, and a gift box holding a cat of a level on one.
// The board stands below the shop, so the plain answer goes to the board manager through its slot
// (no board: no free cell, no box); tests install a stand-in board (core/Link.h).
#include "game/core/Link.h"

class IShopBoard {
 public:
  virtual ~IShopBoard() = default;
  virtual bool IsFreeIndexGrid() = 0;
  virtual void SetBoxReward(int level) = 0;
};

class ShopBoardThroughSlot : public IShopBoard {
 public:
  bool IsFreeIndexGrid() override;
  void SetBoxReward(int level) override;
};
using ShopBoardLink = Link<IShopBoard, ShopBoardThroughSlot>;
