#include "engine/tween/Path.h"

#include <algorithm>

namespace engine {

namespace {

struct Controls {
  Vec3 a, b, c, d;
};

int Wrap(int i, int n) { return ((i % n) + n) % n; }

Controls ControlsOf(const CatmullRomPath& path, int segment) {
  const auto& p = path.points;
  const int n = static_cast<int>(p.size());
  if (n == 1) return {p[0], p[0], p[0], p[0]};
  if (path.closed) return {p[Wrap(segment - 1, n)], p[Wrap(segment, n)], p[Wrap(segment + 1, n)], p[Wrap(segment + 2, n)]};
  const Vec3 b = p[segment], c = p[segment + 1];
  const Vec3 a = segment > 0 ? p[segment - 1] : b * 2 - c;
  const Vec3 d = segment + 2 < n ? p[segment + 2] : c * 2 - b;
  return {a, b, c, d};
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
  const int segments = path.segments();
  if (segments == 0) return;
  path.lengths.reserve(static_cast<std::size_t>(segments * path.resolution + 1));
  path.lengths.push_back(0);
  float total = 0;
  for (int s = 0; s < segments; ++s) {
    Vec3 previous = PathPoint(path, {s, 0});
    for (int k = 1; k <= path.resolution; ++k) {
      const Vec3 next = PathPoint(path, {s, static_cast<float>(k) / static_cast<float>(path.resolution)});
      total += Vec3::Distance(previous, next);
      path.lengths.push_back(total);
      previous = next;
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
    if (path.closed || s + 1 < segments) {
      s = s + 1;
      u = 0;
    } else {
      return path.points.back();
    }
  }
  const Controls k = ControlsOf(path, s % std::max(1, segments));
  if (u == 0) return k.b;
  const float u2 = u * u, u3 = u2 * u;
  return ((-k.a + k.b * 3 - k.c * 3 + k.d) * u3 + (k.a * 2 - k.b * 5 + k.c * 4 - k.d) * u2 + (-k.a + k.c) * u + k.b * 2) * 0.5f;
}

Vec3 PathTangent(const CatmullRomPath& path, PathPlace place) {
  if (path.points.empty()) return {};
  const int segments = path.segments();
  const int s = std::clamp(place.segment, 0, std::max(0, segments - 1));
  const float u = std::clamp(place.u, 0.0f, 1.0f);
  const Controls k = ControlsOf(path, s);
  return ((-k.a + k.b * 3 - k.c * 3 + k.d) * (3 * u * u) + (k.a * 2 - k.b * 5 + k.c * 4 - k.d) * (2 * u) + (-k.a + k.c)) * 0.5f;
}

PathPlace PathAtDistance(const CatmullRomPath& path, float distance) {
  const int segments = path.segments();
  const float total = path.length();
  if (segments == 0 || !(total > 0)) return {};
  distance = std::clamp(distance, 0.0f, total);
  const auto& L = path.lengths;
  // First sample beyond `distance`; the place lies between it and the sample before.
  auto it = std::upper_bound(L.begin(), L.end(), distance);
  std::size_t hi = it == L.end() ? L.size() - 1 : static_cast<std::size_t>(it - L.begin());
  if (hi == 0) hi = 1;
  const std::size_t lo = hi - 1;
  const float span = L[hi] - L[lo];
  const float frac = span > 0 ? std::clamp((distance - L[lo]) / span, 0.0f, 1.0f) : 0.0f;
  const float res = static_cast<float>(path.resolution);
  const int segment = std::min(static_cast<int>(lo) / path.resolution, segments - 1);
  const float u0 = static_cast<float>(static_cast<int>(lo) - segment * path.resolution) / res;
  const float u1 = u0 + 1 / res;
  float u = u0 + frac / res;
  if (frac > 0 && frac < 1) {
    // The curve's speed changes inside a sample, so interpolating u alone would surge and lag
    // between samples. One Newton step on the length from the sample start fixes most of that;
    // the chord stands in for the arc, as in the table, so both ends of the sample still match.
    const Vec3 start = PathPoint(path, {segment, u0});
    const float along = Vec3::Distance(PathPoint(path, {segment, u}), start);
    const float speed = PathTangent(path, {segment, u}).Length();
    if (speed > 1e-6f) u = std::clamp(u + (distance - L[lo] - along) / speed, u0, u1);
  }
  return {segment, std::clamp(u, 0.0f, 1.0f)};
}

float WaypointDistance(const CatmullRomPath& path, int index) {
  const int segments = path.segments();
  if (segments == 0) return 0;
  const int n = static_cast<int>(path.points.size());
  const int k = path.closed ? Wrap(index, n) : std::clamp(index, 0, segments);
  return path.lengths[static_cast<std::size_t>(k * path.resolution)];
}

}  // namespace engine
