/*
 * Turns three key presses into box calls on the current board, checked once per frame; without a
 * board the keys do nothing.
 */
#include "game/board/BoardScriptKeys.h"

#include "engine/input/Input.h"
#include "game/board/GameManager.h"

void BoardScriptKeys::Update() {
  GameManager* board = GameManager::Instance();
  if (!board) return;
  if (engine::Input::GetKeyDown("B") && board->IsFreeIndexGrid()) board->SetRandomTouchBoxReward();
  if (engine::Input::GetKeyDown("G")) board->SetRandomReward();
  if (engine::Input::GetKeyDown("U")) board->ForceUnlockAllBoxes();
}
