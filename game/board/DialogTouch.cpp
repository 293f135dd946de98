/*
 * Pairs the application's dialog slot with the board's touch: opening takes the slot first and
 * touch second, closing undoes them in reverse. A manager that is not awake is skipped.
 */
#include "game/board/DialogTouch.h"

#include "game/app/shell/ApplicationManager.h"
#include "game/board/GameManager.h"

namespace DialogTouch {

void Open(IDialog& dialog) {
  if (ApplicationManager* app = ApplicationManager::InstanceAwake()) app->SetDialog(&dialog);
  if (GameManager* board = GameManager::InstanceAwake()) board->DisableTouch();
}

void Close(IDialog& dialog) {
  if (GameManager* board = GameManager::InstanceAwake()) board->EnableTouch();
  if (ApplicationManager* app = ApplicationManager::InstanceAwake()) app->UnSetDialog(&dialog);
}

}  // namespace DialogTouch
