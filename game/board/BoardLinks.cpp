/*
 * Adds experience straight to the player's save while no HUD is installed.
 */
#include "game/board/BoardLinks.h"

#include "game/core/PlayerData.h"

void NullBoardHud::SetExp(int exp) {
  PlayerData::Exp += exp;
  PlayerData::SaveExp();
}
