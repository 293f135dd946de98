#pragma once
// The part of the screen that no notch, camera cut-out or status bar covers, in window pixels
// measured from the screen's lower-left corner (y up). Desktops have none of those, so the whole window is safe unless a phone build (or a
// test) sets the area.
#include "engine/core/Math.h"

namespace engine::SafeArea {

struct Screen {
  float height = 0;  // window pixels
  Rect safe;         // x, y: its lower-left corner, from the screen's lower-left corner
};

// The screen now: what was set, else the whole window.
Screen Current();
void Set(const Screen& screen);
void Reset();  // back to the whole window

// How far the safe area's top lies below the screen's top: |height - safe.h - safe.y|.
float TopInset(const Screen& screen);

}  // namespace engine::SafeArea
