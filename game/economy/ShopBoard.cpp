/*
 * Forwards the shop's two board requests to the live board manager, looked up afresh on each call.
 */
#include "game/economy/ShopBoard.h"

#include "game/board/GameManager.h"

bool ShopBoardThroughSlot::IsFreeIndexGrid() {
  const GameManager* board = GameManager::Instance();
  return board && board->IsFreeIndexGrid();
}

void ShopBoardThroughSlot::SetBoxReward(int level) {
  if (GameManager* board = GameManager::Instance()) board->SetBoxReward(level);
}
