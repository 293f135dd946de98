#pragma once
// What the shell's panels ask of analytics: one "touch_button" event with a fixed label. The
// analytics manager implements it and is found in the loaded scenes; without one nothing is
// recorded.
#include <string_view>

#include "game/app/shell/ServiceSlot.h"

class IButtonAnalytics {
 public:
  virtual ~IButtonAnalytics() = default;
  virtual void RecordTouchButton(std::string_view label) = 0;

  static void Record(std::string_view label) {
    if (IButtonAnalytics* a = ServiceSlot<IButtonAnalytics>::Find()) a->RecordTouchButton(label);
  }
};
