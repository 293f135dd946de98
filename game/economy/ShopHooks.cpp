/*
 * Answers each request from its installed hook first, and turns to the board manager only when
 * that hook is empty.
 */
#include "game/economy/ShopHooks.h"

#include "game/board/GameManager.h"

bool ShopHooks::FreeCell() {
  if (IsFreeIndexGrid) return IsFreeIndexGrid();
  const GameManager* board = GameManager::Instance();
  return board && board->IsFreeIndexGrid();
}

void ShopHooks::DropBox(int level) {
  if (SetBoxReward) {
    SetBoxReward(level);
    return;
  }
  if (GameManager* board = GameManager::Instance()) board->SetBoxReward(level);
}
