#pragma once
// What the idle rhythm needs of a resting cat.
#include "engine/core/Math.h"

class IIdle {
 public:
  virtual void IdleRegister() = 0;
  virtual void IdleUnRegister() = 0;
  virtual void EarnCoins() = 0;
  virtual void RefreshAnimation() = 0;
  virtual engine::Vec3 GetPosition() = 0;
  virtual bool IsStop() = 0;

 protected:
  ~IIdle() = default;
};
