#pragma once
// The lap and coin effects of the track: the end line's shake, the coin pile's jingle, the gold
// burst, rising amount texts, and the two ways coins reach the balance with an effect. Every
// scene piece is optional: a missing one is skipped and the payment still happens.
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/core/Money.h"
#include "game/core/Singleton.h"
#include "game/core/StringFast.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine
class SpriteClip;

class TrackEffects : public Singleton<TrackEffects> {
 public:
  engine::Handle<engine::GameObject> _TransformEndLine;
  engine::Handle<SpriteClip> _AnimationEndLine;  // the end line's own animation, if it has one
  engine::Handle<SpriteClip> _AnimationCoin;
  // A particle system. Held as a component: the emitter's own `alive_` hides the one handles read.
  engine::Handle<engine::Component> _FxExploseGold;
  int burstCount = 14;  // coins in one gold burst

  // A rising text from pool FxRaiseGold; nothing when the pool is empty.
  void FxDisplayGold(engine::Vec3 position, std::string_view value);
  void ShakeCoins();
  void ShakeEndLine();
  void FxExploseGold();
  // Coins with the HUD's flight to the counter (credited on arrival) and a "+amount" text;
  // without a HUD, credited at once: added, saved, RefreshUICoins posted.
  void FxEarnCoin(Money profit, engine::Vec3 position);
  // The amount rises at `position` and is added at once (saved with the next coin save).
  void FxDisplayEarnCoin(Money profit, engine::Vec3 position);

  // World position of the end line; the origin without one.
  engine::Vec3 GetPositionEndLine() const;
  // The money text of an amount, in this manager's buffer (valid until the next call).
  std::string_view CashText(Money amount, bool plus);

 private:
  StringFast text_{32};
};

// Adds coins to the balance, saves it and posts RefreshUICoins.
void CreditCoins(Money amount);
