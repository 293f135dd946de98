#pragma once
// What the settings and language dialogs ask of the rest of the game: the open-dialog slot, the
// store page, the button analytics and the board's touch switch. Stand-in until the application
// manager (ApplicationManager::SetDialog / UnSetDialog / OpenUrlStore), the analytics and the
// board manager are in the build; these calls then forward there and the local slot goes.
//
// SetDialog(d): a different dialog that is open closes first (it leaves the slot itself), then d
// is the open one. UnSetDialog(d): empties the slot when it holds d; afterwards no dialog counts
// as open.
#include <string_view>

#include "game/app/IDialog.h"

namespace AppShell {

void SetDialog(IDialog& dialog);
void UnSetDialog(IDialog& dialog);
// The open dialog, or null (also once the component behind it has been destroyed).
IDialog* CurrentDialog();
bool IsDialogEnable();

void OpenUrlStore();
void RecordTouchButton(std::string_view label);
void DisableTouch();
void EnableTouch();

}  // namespace AppShell
