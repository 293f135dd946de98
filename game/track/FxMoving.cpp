/*
 * Paces a picture along x between two ends: Update moves a private copy of the position, and
 * LateUpdate writes that copy to the transform. OnEnable picks an end at random, and each turn
 * draws a new speed and mirrors the picture.
 */
#include "game/track/FxMoving.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

void FxMoving::DrawSpeed() { _Speed = kSpeedMin + static_cast<float>(engine::LookRandom::Unit()) * (kSpeedMax - kSpeedMin); }

// The picture faces +x; walking back it is mirrored (a half turn about the vertical axis).
void FxMoving::Face() {
  if (auto* r = gameObject().GetComponent<engine::SpriteRenderer>()) r->flipX = !_Direction;
}

void FxMoving::OnEnable() {
  // Only x is taken from the two end points; y stays as the transform has it on enabling.
  _TransformPosition = transform().localPosition();
  _Direction = engine::LookRandom::Range(2) == 0;
  _TransformPosition.x = _Direction ? _PositionStart.x : _PositionEnd.x;
  _TransformPosition.z = 0;
  DrawSpeed();
  Face();
}

void FxMoving::Update() {
  const float step = engine::Time::deltaTime() * _Speed;
  if (_Direction) {
    _TransformPosition.x += step;
    if (_TransformPosition.x >= _PositionEnd.x) {
      _Direction = false;
      DrawSpeed();
      Face();
    }
  } else {
    _TransformPosition.x -= step;
    if (_TransformPosition.x <= _PositionStart.x) {
      _Direction = true;
      DrawSpeed();
      Face();
    }
  }
}

void FxMoving::LateUpdate() { transform().SetLocalPosition(_TransformPosition); }
