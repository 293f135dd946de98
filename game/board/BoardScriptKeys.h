#pragma once
// Keys for scripts: B drops a timer box (when a cell is free), G a reward box, U opens every box.
#include "engine/core/Component.h"

class BoardScriptKeys : public engine::Component {
 public:
  void Update() override;
};
