#include "game/app/settings/SettingManager.h"

#include "game/app/shell/ApplicationManager.h"
#include "game/board/GameManager.h"

void SettingManager::EnableHud() {
  if (ApplicationManager* app = ApplicationManager::InstanceAwake()) app->SetDialog(this);
  if (UISettingManager* panel = _UiSettingManager.Get()) panel->EnableHud();
  if (GameManager* board = GameManager::InstanceAwake()) board->DisableTouch();
}

void SettingManager::DisableHud() {
  if (!IsOpen()) return;
  if (UISettingManager* panel = _UiSettingManager.Get()) panel->DisableHud();
  if (GameManager* board = GameManager::InstanceAwake()) board->EnableTouch();
  if (ApplicationManager* app = ApplicationManager::InstanceAwake()) app->UnSetDialog(this);
}

bool SettingManager::IsOpen() const {
  const UISettingManager* panel = _UiSettingManager.Get();
  return panel && panel->IsShown();
}
