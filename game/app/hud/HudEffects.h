#pragma once
// The HUD's effect pieces. They live on the effects canvas above the interface, so that a burst at
// a counter or coins flying to it are never hidden by the bars; each sits at a canvas-space
// point (its Transform's local position) and none takes the pointer.
//
// - FxPop: a one-shot pop (picture growing, turning and fading, small sparkles flying out); it
//   returns to its pool when done.
// - FxLoop: an ambient effect that plays until stopped (a slow turn and a pulse).
// - FXCoin: the floating amount text; it rises one world unit and returns to its pool.
// - FxLevelUp: the floating level-up label; it rises one world unit and returns to its pool.
// - FlyingIcon: a coin or diamond on its way to the counter, with the share it shows there.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/app/pools/PoolEnums.h"
#include "game/core/Money.h"

namespace engine {
class GameObject;
namespace ui {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

class FxPop : public engine::Component {
 public:
  struct Look {
    float duration = 0.5f;
    float startScale = 0.3f, endScale = 1.1f;
    float spin = 0;             // degrees over the whole pop
    float sparkleDistance = 0;  // reference pixels
  };
  FxPop(PoolEnums::PoolId pool, Look look, engine::ui::RectTransform& picture,
        std::vector<engine::Handle<engine::ui::RectTransform>> sparkles, engine::ui::CanvasGroup& group);

  void OnEnable() override;
  void Update() override;
  float elapsed() const { return elapsed_; }

 private:
  void Apply();
  PoolEnums::PoolId pool_;
  Look look_;
  engine::Handle<engine::ui::RectTransform> picture_;
  std::vector<engine::Handle<engine::ui::RectTransform>> sparkles_;
  engine::Handle<engine::ui::CanvasGroup> group_;
  float elapsed_ = 0;
  int plays_ = 0;  // turns the sparkle pattern a little each time
};

class FxLoop : public engine::Component {
 public:
  FxLoop(float secondsPerTurn, float pulseScale, float pulseSeconds)
      : seconds_per_turn_(secondsPerTurn), pulse_scale_(pulseScale), pulse_seconds_(pulseSeconds) {}
  void Play();
  void Stop();
  bool isPlaying() const;
  void Update() override;

 private:
  float seconds_per_turn_, pulse_scale_, pulse_seconds_;
  float time_ = 0;
};

class FXCoin : public engine::Component {
 public:
  FXCoin(engine::ui::Text& text, PoolEnums::PoolId pool);
  // Shows `value` at a world position and lets it rise 1.0 world unit over 0.5 s, then goes back
  // to its pool.
  void Enable(engine::Vec3 position, std::string_view value);

  engine::Handle<engine::ui::Text> _TextCoins;
  PoolEnums::PoolId _PoolId;
};

class FxLevelUp : public engine::Component {
 public:
  FxLevelUp(engine::GameObject& label, engine::ui::Text& text, PoolEnums::PoolId pool);
  // The localised level-up label at a world position, rising to 1.0 world unit over 0.35 s.
  void Init(engine::Vec3 position);

 private:
  engine::Handle<engine::GameObject> label_;
  engine::Handle<engine::ui::Text> text_level_up;
  PoolEnums::PoolId pool_;
};

// Which currency an icon brings.
enum class FlyingKind : std::uint8_t { Coins, Diamonds };

class FlyingIcon : public engine::Component {
 public:
  explicit FlyingIcon(FlyingKind kind) : kind_(kind) {}

  // The share of a credited reward it brings to the counter; nothing for the fly-only flights.
  void Carry(Money coins, int diamonds, int flight);
  // Part of a flight that credits nothing.
  void FlyOnly(int flight) {
    carrying_ = false;
    flight_ = flight;
  }
  bool carrying() const { return carrying_; }
  FlyingKind kind() const { return kind_; }
  int flight() const { return flight_; }
  Money coins() const { return coins_; }
  int diamonds() const { return diamonds_; }
  // The share has shown (landed, or the icon was taken away).
  void Drop() { carrying_ = false; }

  // An icon taken away before it lands (the scene closing) lets its share show at once; the
  // reward itself was credited and saved when the flight began.
  void OnDisable() override;

 private:
  FlyingKind kind_;
  bool carrying_ = false;
  Money coins_;
  int diamonds_ = 0;
  int flight_ = -1;
};
