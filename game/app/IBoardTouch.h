#pragma once
// What a dialog asks of the board: take no touches while the dialog covers it. The board manager
// implements it (its DisableTouch / EnableTouch) and is found in the loaded scenes; without one
// nothing happens.
#include "game/app/ServiceSlot.h"

class IBoardTouch {
 public:
  virtual ~IBoardTouch() = default;
  virtual void DisableTouch() = 0;
  virtual void EnableTouch() = 0;

  static void Disable() {
    if (IBoardTouch* board = ServiceSlot<IBoardTouch>::Find()) board->DisableTouch();
  }
  static void Enable() {
    if (IBoardTouch* board = ServiceSlot<IBoardTouch>::Find()) board->EnableTouch();
  }
};
