/*
 * Empties the board's static hooks, so that callbacks set for one scene or test do not carry over
 * into the next.
 */
#include "game/board/BoardHooks.h"

// Assigning nullptr empties a std::function and releases whatever it had captured.
void BoardHooks::Reset() {
  InitBaseActive = nullptr;
  LoadBaseMoving = nullptr;
  IsSetItemForMinerGold = nullptr;
  SetItemForMinerGold = nullptr;
  CallBackRunner = nullptr;
  TapReward = nullptr;
  IdleReward = nullptr;
  RegisterIdle = nullptr;
  UnRegisterIdle = nullptr;
  LoadRevenueOffline = nullptr;
  GetPositionHubExp = nullptr;
  SetExp = nullptr;
  ShowExp = nullptr;
  PlayEffect = nullptr;
  UnlockItemLevel = nullptr;
  PostPositionBonusCoins = nullptr;
  PostTapAnyWhere = nullptr;
  PostCompletedTutorial = nullptr;
  ExecuteTutorial = nullptr;
}
