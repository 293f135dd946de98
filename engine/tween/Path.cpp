#include "engine/tween/Path.h"

#include <algorithm>

namespace engine {

namespace {

// The segment's cubic in powers of u: c0 + c1 u + c2 u^2 + c3 u^3, from the Catmull-Rom form
// 0.5 * ((-a+3b-3c+d)u^3 + (2a-5b+4c-d)u^2 + (-a+c)u + 2b). c0 is b itself, so u = 0 is exact.
struct Cubic {
  Vec3 c0, c1, c2, c3;
  Vec3 At(float u) const { return ((c3 * u + c2) * u + c1) * u + c0; }
  Vec3 Slope(float u) const { return (c3 * (3 * u) + c2 * 2) * u + c1; }
};

Cubic CubicOf(const CatmullRomPath& path, int segment) {
  const auto& p = path.points;
  const int n = static_cast<int>(p.size());
  Vec3 a, b, c, d;
  if (n == 1) {
    a = b = c = d = p[0];
  } else if (path.closed) {
    // segment is in [0, n): a single wrap suffices.
    const int ia = segment == 0 ? n - 1 : segment - 1;
    const int ic = segment + 1 >= n ? segment + 1 - n : segment + 1;
    const int id = segment + 2 >= n ? segment + 2 - n : segment + 2;
    a = p[ia], b = p[segment], c = p[ic], d = p[id];
  } else {
    b = p[segment], c = p[segment + 1];
    a = segment > 0 ? p[segment - 1] : b * 2 - c;
    d = segment + 2 < n ? p[segment + 2] : c * 2 - b;
  }
  return {b, (c - a) * 0.5f, (a * 2 - b * 5 + c * 4 - d) * 0.5f, (-a + b * 3 - c * 3 + d) * 0.5f};
}

// The place `distance` along the path, with the cubic of its segment.
struct Located {
  PathPlace place;
  Cubic cubic;
};

Located Locate(const CatmullRomPath& path, float distance, std::size_t* cursor) {
  const int segments = path.segments();
  const float total = path.length();
  if (segments == 0) return {};
  if (!(total > 0)) return {{0, 0}, CubicOf(path, 0)};
  distance = std::clamp(distance, 0.0f, total);
  const auto& L = path.lengths;
  // The sample interval holding `distance`: the last lo with L[lo] <= distance, at most the one
  // before the last sample. A steady walk finds it a step or two on from the previous one.
  std::size_t lo = 0;
  bool found = false;
  if (cursor && *cursor + 1 < L.size() && L[*cursor] <= distance) {
    lo = *cursor;
    for (int step = 0; step < 8 && lo + 2 < L.size() && L[lo + 1] <= distance; ++step) ++lo;
    found = lo + 2 >= L.size() || L[lo + 1] > distance;
  }
  if (!found) {
    const auto it = std::upper_bound(L.begin(), L.end(), distance);
    const std::size_t hi = it == L.end() ? L.size() - 1 : static_cast<std::size_t>(it - L.begin());
    lo = hi == 0 ? 0 : hi - 1;
  }
  if (cursor) *cursor = lo;
  const std::size_t hi = lo + 1;
  const float span = L[hi] - L[lo];
  const float frac = span > 0 ? std::clamp((distance - L[lo]) / span, 0.0f, 1.0f) : 0.0f;
  const float res = static_cast<float>(path.resolution);
  const int segment = std::min(static_cast<int>(lo) / path.resolution, segments - 1);
  const float u0 = static_cast<float>(static_cast<int>(lo) - segment * path.resolution) / res;
  const Cubic cubic = CubicOf(path, segment);
  float u = u0 + frac / res;
  if (frac > 0 && frac < 1) {
    // The curve's speed changes inside a sample, so interpolating u alone would surge and lag
    // between samples. One Newton step on the length from the sample start fixes most of that;
    // the chord stands in for the arc, as in the table, so both ends of the sample still match.
    const float along = Vec3::Distance(cubic.At(u), path.samples[lo]);
    const float speed = cubic.Slope(u).Length();
    if (speed > 1e-6f) u = std::clamp(u + (distance - L[lo] - along) / speed, u0, u0 + 1 / res);
  }
  return {{segment, u}, cubic};
}

}  // namespace

int CatmullRomPath::segments() const {
  const int n = static_cast<int>(points.size());
  if (n <= 1) return n;
  return closed ? n : n - 1;
}

void BuildPath(CatmullRomPath& path, std::span<const Vec3> waypoints, bool closed, int resolution) {
  path.points.assign(waypoints.begin(), waypoints.end());
  path.closed = closed;
  path.resolution = std::max(1, resolution);
  path.lengths.clear();
  path.samples.clear();
  const int segments = path.segments();
  if (segments == 0) return;
  const std::size_t count = static_cast<std::size_t>(segments * path.resolution + 1);
  path.lengths.reserve(count);
  path.samples.reserve(count);
  path.lengths.push_back(0);
  path.samples.push_back(PathPoint(path, {0, 0}));
  float total = 0;
  for (int s = 0; s < segments; ++s) {
    for (int k = 1; k <= path.resolution; ++k) {
      const Vec3 next = PathPoint(path, {s, static_cast<float>(k) / static_cast<float>(path.resolution)});
      total += Vec3::Distance(path.samples.back(), next);
      path.lengths.push_back(total);
      path.samples.push_back(next);
    }
  }
}

Vec3 PathPoint(const CatmullRomPath& path, PathPlace place) {
  if (path.points.empty()) return {};
  const int segments = path.segments();
  int s = std::clamp(place.segment, 0, std::max(0, segments - 1));
  float u = std::clamp(place.u, 0.0f, 1.0f);
  // The curve passes through its waypoints; evaluating u = 1 as the next segment's start keeps
  // that exact instead of leaving it to rounding.
  if (u >= 1) {
    if (!path.closed && s + 1 >= segments) return path.points.back();
    s = s + 1 >= segments ? 0 : s + 1;
    u = 0;
  }
  return CubicOf(path, s).At(u);
}

Vec3 PathTangent(const CatmullRomPath& path, PathPlace place) {
  if (path.points.empty()) return {};
  const int s = std::clamp(place.segment, 0, std::max(0, path.segments() - 1));
  return CubicOf(path, s).Slope(std::clamp(place.u, 0.0f, 1.0f));
}

PathPlace PathAtDistance(const CatmullRomPath& path, float distance) { return Locate(path, distance, nullptr).place; }

PathSample SamplePath(const CatmullRomPath& path, float distance, std::size_t* cursor) {
  if (path.points.empty()) return {};
  const Located at = Locate(path, distance, cursor);
  const Vec3 position = at.place.u >= 1 ? PathPoint(path, at.place) : at.cubic.At(at.place.u);
  return {position, at.cubic.Slope(at.place.u)};
}

float WaypointDistance(const CatmullRomPath& path, int index) {
  const int segments = path.segments();
  if (segments == 0) return 0;
  const int n = static_cast<int>(path.points.size());
  const int k = path.closed ? ((index % n) + n) % n : std::clamp(index, 0, segments);
  return path.lengths[static_cast<std::size_t>(k * path.resolution)];
}

}  // namespace engine
