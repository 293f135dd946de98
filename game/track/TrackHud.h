#pragma once
// What the track asks of the HUD and its effects manager: an interface the HUD side implements
// and app/startup installs (core/Link.h). Without a HUD the track does the plain thing: coins are
// credited at once, no flight, no interface text, no effects.
#include <string_view>

#include "engine/core/Math.h"
#include "game/core/Link.h"
#include "game/core/Money.h"

class ITrackHud {
 public:
  virtual ~ITrackHud() = default;
  // Refresh the earning-per-second line (a runner joined or left, the bonus changed).
  virtual void UpdateTextProfitPerSec() = 0;
  // Fly coins from a world point to the coin counter, crediting them on arrival. False when
  // nothing flies; the caller then credits them itself.
  virtual bool InstanceFxCoins(engine::Vec3 from, Money coins) = 0;
  // A floating interface amount text at a world point.
  virtual void FxDisplayGold(engine::Vec3 at, std::string_view text) = 0;
  // One-shot effects at a world point.
  virtual void InstanceFxFireWork(engine::Vec3 at) = 0;
  virtual void InstanceFxTapFlower(engine::Vec3 at) = 0;
  virtual void InstanceFxTapCoins(engine::Vec3 at) = 0;
};

// No HUD: nothing to refresh, no flight (the coins are credited at once), no text, no effects.
class NullTrackHud : public ITrackHud {
 public:
  void UpdateTextProfitPerSec() override {}
  bool InstanceFxCoins(engine::Vec3, Money) override { return false; }
  void FxDisplayGold(engine::Vec3, std::string_view) override {}
  void InstanceFxFireWork(engine::Vec3) override {}
  void InstanceFxTapFlower(engine::Vec3) override {}
  void InstanceFxTapCoins(engine::Vec3) override {}
};
using TrackHudLink = Link<ITrackHud, NullTrackHud>;
