#pragma once
// What the track asks of the HUD and its effects manager. The HUD fills these in when it starts
// and clears them when it is destroyed; an empty hook means there is no HUD, and the track then
// does the plain thing (credits coins at once, shows no flight).
#include <functional>
#include <string_view>

#include "engine/core/Math.h"

struct TrackHud {
  // Refresh the earning-per-second line (a runner joined or left, the bonus changed).
  static inline std::function<void()> UpdateTextProfitPerSec;
  // Fly coins from a world point to the coin counter, crediting (value, unit) on arrival.
  static inline std::function<void(engine::Vec3 from, double value, int unit)> InstanceFxCoins;
  // A floating interface amount text at a world point.
  static inline std::function<void(engine::Vec3 at, std::string_view text)> FxDisplayGold;
  // One-shot effects at a world point.
  static inline std::function<void(engine::Vec3 at)> InstanceFxFireWork;
  static inline std::function<void(engine::Vec3 at)> InstanceFxTapFlower;
  static inline std::function<void(engine::Vec3 at)> InstanceFxTapCoins;

  static void Clear() {
    UpdateTextProfitPerSec = nullptr;
    InstanceFxCoins = nullptr;
    FxDisplayGold = nullptr;
    InstanceFxFireWork = nullptr;
    InstanceFxTapFlower = nullptr;
    InstanceFxTapCoins = nullptr;
  }
  static void RefreshProfitText() {
    if (UpdateTextProfitPerSec) UpdateTextProfitPerSec();
  }
};
