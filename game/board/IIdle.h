#pragma once
// What the idle-earning rhythm needs of a cat resting on the board (the cat implements it; the
// earning side runs one routine per registered cat).
#include "engine/core/Math.h"

class IIdle {
 public:
  virtual ~IIdle() = default;
  virtual void IdleRegister() = 0;
  virtual void IdleUnRegister() = 0;
  virtual void EarnCoins() = 0;
  virtual void RefreshAnimation() = 0;
  virtual engine::Vec3 GetPosition() const = 0;
  // True while the cat is not earning (its rhythm should end).
  virtual bool IsStop() const = 0;
};
