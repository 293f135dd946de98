#pragma once
// The named buttons of the live scenes, for scripts (`tap button:NAME`) and the state dump.
// Found by looking through the active and the persistent scene, inactive objects included, so a
// hidden button is reported as such instead of as unknown.
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine::ui {

class Button;

struct ButtonTarget {
  bool found = false;
  Button* button = nullptr;
  Vec2 center;                // reference pixels (y down)
  bool visible = false;       // active, enabled, on an enabled canvas, not faded out, on screen
  bool interactable = false;  // would click (itself and its groups)
  bool reachable = false;     // the topmost target at its centre belongs to it: a tap there hits it
};

// The button published under `name`: of several with one name, the first that is visible and
// interactable, else the first visible, else the first. `testReach` false leaves `reachable`
// false without its ray cast, for callers that never read it.
ButtonTarget FindButton(std::string_view name, bool testReach = true);
// Every named button, in scene order.
void ListButtons(std::vector<ButtonTarget>& out, bool testReach = true);
// What FindButton reports for one button.
ButtonTarget Describe(Button& button, bool testReach = true);

}  // namespace engine::ui
