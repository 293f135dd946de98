/*
 * Provides the arithmetic for positions, colours, rectangles and 2D transforms as plain values
 * that are copied freely and hold no shared state. Angles enter in degrees and are turned into
 * radians only where the sine and cosine are taken. Transforms combine by multiplication, with the
 * right-hand one applied first, and Inverse undoes the result.
 */
#pragma once
// Small value types shared by every engine layer: vectors, colours, rectangles, a 2D affine matrix.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  // Compares the floats exactly, so two results that differ only by rounding are unequal.
  constexpr bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
  static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: a 2D point is a 3D point on z = 0
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr bool operator==(const Vec3&) const = default;
  constexpr Vec2 xy() const { return {x, y}; }
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
  // t is not clamped: 0 gives a, 1 gives b, and values outside that range run past the ends.
  static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
  static constexpr Vec3 One() { return {1, 1, 1}; }
  static constexpr Vec3 Zero() { return {0, 0, 0}; }
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  // 0xRRGGBB or 0xRRGGBBAA written as in a style sheet.
  static constexpr Color Hex(uint32_t rgb, float alpha = 1) {
    // For example, 0xFF8000 gives r = 1, g = 128 / 255 (about 0.502) and b = 0, with alpha taken
    // from the second argument.
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
  }
  static constexpr Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
  }
  // Tints channel by channel, alpha included: White leaves a colour unchanged and Clear turns it
  // into Clear.
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;  // x, y: the lower-left corner in its own space
  // All four edges count as inside, so a point on the border between two touching rectangles is in
  // both. A negative width or height contains nothing.
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  constexpr Vec2 Center() const { return {x + w / 2, y + h / 2}; }
  constexpr bool operator==(const Rect&) const = default;
};

// Column-major 2D affine transform: [a c tx; b d ty; 0 0 1].
struct Affine2 {
  // The defaults form the identity, which leaves points where they are.
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  // Scales first, then rotates counter-clockwise (with y up), then translates. With t = (5, 0), 90
  // degrees and s = (2, 1), the point (1, 0) becomes (2, 0), then (0, 2), then (5, 2).
  static Affine2 TRS(Vec2 t, float rotationDeg, Vec2 s) {
    const float r = rotationDeg * kDegToRad, cs = std::cos(r), sn = std::sin(r);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
  }
  // The product applies o first and this one second, so a parent's matrix belongs on the left of
  // its child's.
  constexpr Affine2 operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // Leaves out the translation, as suits directions and sizes; Apply is for points.
  constexpr Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  // The factor by which areas grow: zero when an axis is flattened, negative when the transform
  // mirrors.
  constexpr float Determinant() const { return a * d - b * c; }
  Affine2 Inverse() const {
    const float det = Determinant();
    // A flattened transform cannot be undone, so the identity is returned instead of dividing by
    // zero.
    if (det == 0) return {};
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The new translation is the old one sent through the inverted 2x2 part and negated. Scale 2
    // with tx = 6 inverts to scale 0.5 with tx = -3, which takes 6 back to 0.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
};

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace engine
