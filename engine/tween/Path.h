#pragma once
// Catmull-Rom curves through waypoints, with a table of arc lengths so that a tween can move
// along them at constant speed. A closed path wraps its control points around: the last
// waypoint joins the first.
#include <cstddef>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct CatmullRomPath {
  std::vector<Vec3> points;    // the waypoints, in path order
  std::vector<float> lengths;  // running length at each sample: segments() * resolution + 1 entries
  std::vector<Vec3> samples;   // the curve at each sample
  int resolution = 20;         // samples per segment
  bool closed = true;

  int segments() const;
  float length() const { return lengths.empty() ? 0.0f : lengths.back(); }
};

// A place on the path: segment index and the curve parameter u in [0, 1] inside it.
struct PathPlace {
  int segment = 0;
  float u = 0;
};

// Fills `path` (reusing its buffers). An open path extends its ends by reflection; one waypoint
// makes a path of length zero. `resolution` below 1 counts as 1.
void BuildPath(CatmullRomPath& path, std::span<const Vec3> waypoints, bool closed, int resolution = 20);

Vec3 PathPoint(const CatmullRomPath& path, PathPlace place);
// Derivative of the curve at `place` (direction of travel; zero where the curve stops).
Vec3 PathTangent(const CatmullRomPath& path, PathPlace place);
// The place `distance` along the path, measured on the length table; clamped to [0, length()].
PathPlace PathAtDistance(const CatmullRomPath& path, float distance);
// Where the path is `distance` along it, and which way it heads there: what a path tween needs
// every frame, in one pass.
struct PathSample {
  Vec3 position;
  Vec3 tangent;
};
// `cursor` (optional) remembers the sample found last, so that a tween moving steadily along
// the path skips the search.
PathSample SamplePath(const CatmullRomPath& path, float distance, std::size_t* cursor = nullptr);
// How far along the path waypoint `index` lies (indices wrap on a closed path, clamp on an open one).
float WaypointDistance(const CatmullRomPath& path, int index);

}  // namespace engine
