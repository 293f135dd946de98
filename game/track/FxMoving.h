#pragma once
// The decorative walker: paces left and right between two points of the scenery at a gently
// varying speed, facing where it goes.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class FxMoving : public engine::Component {
 public:
  static constexpr float kSpeedMin = 0.8f, kSpeedMax = 1.0f;  // world units per second

  FxMoving(engine::Vec3 start, engine::Vec3 end) : _PositionStart(start), _PositionEnd(end) {}

  void OnEnable() override;
  void Update() override;
  void LateUpdate() override;

  bool walkingToEnd() const { return _Direction; }
  float speed() const { return _Speed; }

  engine::Vec3 _PositionStart, _PositionEnd;

 private:
  void Face();
  void DrawSpeed();
  engine::Vec3 _TransformPosition;
  bool _Direction = true;
  float _Speed = kSpeedMin;
};
