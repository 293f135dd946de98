#pragma once
// Opens and closes the settings panel and holds its place in the open-dialog slot: opening it
// closes any other dialog and stops board touches; closing it gives them back.
#include "engine/core/Handle.h"
#include "game/app/shell/IDialog.h"
#include "game/app/settings/UISettingManager.h"
#include "game/core/Singleton.h"

class SettingManager : public Singleton<SettingManager>, public IDialog {
 public:
  engine::Handle<UISettingManager> _UiSettingManager;

  void EnableHud() override;
  // Does nothing while the panel is closed, so a stray close cannot empty another dialog's slot.
  void DisableHud() override;
  bool IsOpen() const;
};
