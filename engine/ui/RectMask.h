#pragma once
// Clips everything below its object to the object's rectangle, when drawn and when hit: a point
// outside the rectangle never reaches the hidden children. Meant for unrotated rectangles; a
// ScrollList clips its viewport the same way without one.
#include "engine/core/Component.h"

namespace engine::ui {

class RectMask : public Component {};

}  // namespace engine::ui
