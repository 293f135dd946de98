#include "game/app/SettingManager.h"

#include "game/app/AppShell.h"

void SettingManager::EnableHud() {
  AppShell::SetDialog(*this);
  if (UISettingManager* panel = _UiSettingManager.Get()) panel->EnableHud();
  AppShell::DisableTouch();
}

void SettingManager::DisableHud() {
  if (!IsOpen()) return;
  if (UISettingManager* panel = _UiSettingManager.Get()) panel->DisableHud();
  AppShell::EnableTouch();
  AppShell::UnSetDialog(*this);
}

bool SettingManager::IsOpen() const {
  const UISettingManager* panel = _UiSettingManager.Get();
  return panel && panel->IsShown();
}
