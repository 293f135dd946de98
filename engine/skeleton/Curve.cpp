#include "engine/skeleton/Curve.h"

#include <cmath>

namespace engine {
namespace {

// One coordinate of the cubic with end points 0 and 1 and control values p1, p2.
double Cubic(double p1, double p2, double s) {
  const double u = 1 - s;
  return 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s;
}

double CubicSlope(double p1, double p2, double s) {
  const double u = 1 - s;
  return 3 * u * u * p1 + 6 * u * s * (p2 - p1) + 3 * s * s * (1 - p2);
}

// The parameter s with x(s) = x. With x1, x2 in [0, 1] x(s) never decreases, so the root is
// unique: Newton converges in a few steps from s = x; bisection takes over where the slope
// vanishes (flat ends of strong eases).
double SolveParameter(double x1, double x2, double x) {
  double s = x;
  for (int i = 0; i < 8; ++i) {
    const double error = Cubic(x1, x2, s) - x;
    if (std::fabs(error) < 1e-7) return s;
    const double slope = CubicSlope(x1, x2, s);
    if (std::fabs(slope) < 1e-6) break;
    s -= error / slope;
    if (s < 0 || s > 1) break;
  }
  double lo = 0, hi = 1;
  s = x;
  for (int i = 0; i < 40; ++i) {
    const double value = Cubic(x1, x2, s);
    if (std::fabs(value - x) < 1e-7) break;
    (value < x ? lo : hi) = s;
    s = (lo + hi) / 2;
  }
  return s;
}

}  // namespace

float CurveProgress(const Curve& curve, float t) {
  switch (curve.type) {
    case CurveType::Linear: return t;
    case CurveType::Stepped: return 0;
    case CurveType::Bezier: {
      if (t <= 0) return 0;
      if (t >= 1) return 1;
      const double s = SolveParameter(curve.x1, curve.x2, t);
      return static_cast<float>(Cubic(curve.y1, curve.y2, s));
    }
  }
  return t;
}

}  // namespace engine
