#pragma once
// A panel that covers the board. At most one is open: it registers itself in the application
// manager's dialog slot when it opens (ApplicationManager::SetDialog) and leaves it when it closes.
class IDialog {
 public:
  virtual ~IDialog() = default;
  // Closes the panel; the panel calls ApplicationManager::UnSetDialog itself.
  virtual void DisableHud() = 0;
  // Opens the panel.
  virtual void EnableHud() = 0;
};
