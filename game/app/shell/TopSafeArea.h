#pragma once
// Keeps a strip of the interface (the top bar) out from under a notch or status bar: when
// enabled, moves `_TransformArea` down by the top inset of the screen's safe area.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/GameObject.h"

class TopSafeArea : public engine::Component {
 public:
  engine::Handle<engine::GameObject> _TransformArea;  // this object when not set
  void OnEnable() override;
};
