#pragma once
// The running band as drawn: a stadium (two half circles joined by straights) of a given width
// around its centreline. A cat dropped anywhere on it was aimed at the track.
#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

struct TrackBand {
  engine::Vec2 centre;
  float halfWidth = 0;  // centre to the far point of a bend, on the centreline
  float radius = 0;     // the bends' centreline radius
  float width = 0;      // across the band; 0: no band

  // On the band, its borders included.
  bool Contains(engine::Vec3 p) const {
    if (!(width > 0)) return false;
    const float straight = std::max(halfWidth - radius, 0.0f);
    const float dx = std::max(std::abs(p.x - centre.x) - straight, 0.0f);
    return std::abs(std::hypot(dx, p.y - centre.y) - radius) <= width / 2;
  }
};
