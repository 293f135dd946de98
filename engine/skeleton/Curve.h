#pragma once
// How a timeline moves from one key to the next: straight, held until the next key, or along a
// cubic Bezier from (0, 0) to (1, 1) with two control points, as CSS's cubic-bezier().
#include <cstdint>

namespace engine {

enum class CurveType : std::uint8_t { Linear, Stepped, Bezier };

struct Curve {
  CurveType type = CurveType::Linear;
  float x1 = 0, y1 = 0, x2 = 1, y2 = 1;  // control points; x1 and x2 within [0, 1]

  static Curve Linear() { return {}; }
  static Curve Stepped() { return {CurveType::Stepped}; }
  static Curve Bezier(float x1, float y1, float x2, float y2) { return {CurveType::Bezier, x1, y1, x2, y2}; }
};

// Shaped progress for a linear progress t in [0, 1] between two keys: t for Linear, 0 for
// Stepped, and for Bezier the curve's y at the point whose x is t (x(s) is solved for s, so the
// curve runs at the authored pace, not at the pace of its parameter).
float CurveProgress(const Curve& curve, float t);

}  // namespace engine
