#pragma once
// Connects the services to the game: the unlock dialog's share goes to the service manager.
// It sits on the service manager's object, installing the link when it wakes and removing it
// when it goes.
#include "engine/core/Component.h"

class ServicesWiring : public engine::Component {
 public:
  void Awake() override;
  void OnDestroy() override;
};
