/*
 * Forwards opening and closing to the panel behind a handle, claiming the dialog slot before the
 * panel shows and giving it back after the panel hides.
 */
#include "game/app/settings/SettingManager.h"

#include "game/board/DialogTouch.h"

void SettingManager::EnableHud() {
  DialogTouch::Open(*this);
  if (UISettingManager* panel = _UiSettingManager.Get()) panel->EnableHud();
}

void SettingManager::DisableHud() {
  if (!IsOpen()) return;
  if (UISettingManager* panel = _UiSettingManager.Get()) panel->DisableHud();
  DialogTouch::Close(*this);
}

bool SettingManager::IsOpen() const {
  const UISettingManager* panel = _UiSettingManager.Get();
  return panel && panel->IsShown();
}
