#pragma once
// Opening and closing a dialog: the application's dialog slot and the board's touch, in the one
// order every dialog keeps. The board is the lowest folder that knows both.
#include "game/app/shell/IDialog.h"

namespace DialogTouch {

// Takes the slot (pushing aside the dialog open before, whose close hands touch back), then takes
// touch from the board.
void Open(IDialog& dialog);
// Hands touch back and frees the slot (ApplicationManager::UnSetDialog). Called once per close:
// a dialog pushed aside closes while it still holds the slot.
void Close(IDialog& dialog);

}  // namespace DialogTouch
