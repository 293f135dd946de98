/*
 * Opens and closes the settings panel, keeping the application's current dialog and the board's
 * touches in step with it.
 */
#include "game/app/SettingManager.h"

#include "game/app/ApplicationManager.h"
#include "game/app/IBoardTouch.h"

void SettingManager::EnableHud() {
  if (ApplicationManager* app = ApplicationManager::InstanceAwake()) app->SetDialog(this);
  if (UISettingManager* panel = _UiSettingManager.Get()) panel->EnableHud();
  IBoardTouch::Disable();
}

void SettingManager::DisableHud() {
  // Without this test, closing a panel that is not shown would give the board its touches back.
  if (!IsOpen()) return;
  if (UISettingManager* panel = _UiSettingManager.Get()) panel->DisableHud();
  IBoardTouch::Enable();
  if (ApplicationManager* app = ApplicationManager::InstanceAwake()) app->UnSetDialog(this);
}

bool SettingManager::IsOpen() const {
  const UISettingManager* panel = _UiSettingManager.Get();
  return panel && panel->IsShown();
}
