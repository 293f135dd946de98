#pragma once
// A pooled amount text that rises from where coins were earned and returns itself to its pool.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/app/pools/PoolEnums.h"

class FxRaiseGold : public engine::Component {
 public:
  static constexpr float kRise = 1.0f;      // world units
  static constexpr float kSeconds = 0.5f;

  explicit FxRaiseGold(PoolEnums::PoolId pool = PoolEnums::PoolId::FxRaiseGold) : _PoolId(pool) {}
  // Shows `text` at `position` (world) and starts the rise.
  void Enable(engine::Vec3 position, std::string_view text);

  PoolEnums::PoolId _PoolId;
};
