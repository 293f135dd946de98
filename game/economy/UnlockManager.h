#pragma once
// Presents a newly reached cat level (the board calls UnlockItemLevel when the highest cat level
// made rises) and holds the announcement's place in the open-dialog slot. Sharing goes through
// the social share link (services/SocialShare.h); until a social service is installed a share
// never completes and pays nothing.
#include <functional>

#include "engine/core/Handle.h"
#include "game/app/shell/IDialog.h"
#include "game/core/Singleton.h"

class UIUnlockManager;

class UnlockManager : public Singleton<UnlockManager>, public IDialog {
 public:
  engine::Handle<UIUnlockManager> _UiUnlockManager;
  int _Level = 0;

  void UnlockItemLevel(int item_level);
  void EnableHud() override;
  // Does nothing while the announcement is closed.
  void DisableHud() override;
  bool IsOpen() const;
  void Share();
  // The share asked for last completed: close, pay that level's share reward, record it. A
  // second completion of the same share pays nothing.
  void OnShared();
  bool sharePending() const { return pending_share_level_ > 0; }

 private:
  int pending_share_level_ = 0;
};
