#pragma once
// A developer's way to play an ad without a feature that asks for one (scripts: `key V`): V asks
// for a rewarded video through the forwarder, I for an interstitial, as a feature would, and the
// results are counted for the state dump (`ads.test_hook`); N shows or hides the banner, as
// opening and closing a dialog does.
#include "engine/core/Component.h"

class AdsTestHook : public engine::Component {
 public:
  int paid = 0;    // completions
  int failed = 0;  // failures (nothing available, closed early)

  void Update() override;

 private:
  bool banner_ = false;
};
