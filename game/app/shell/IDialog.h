#pragma once
// A panel that covers the board. At most one is open: it takes the application manager's dialog
// slot and the board's touch when it opens and gives them back when it closes, both through
// board/DialogTouch.h.
class IDialog {
 public:
  virtual ~IDialog() = default;
  // Closes the panel; the panel gives the slot back itself (DialogTouch::Close).
  virtual void DisableHud() = 0;
  // Opens the panel.
  virtual void EnableHud() = 0;
};
