/*
 * Vectors, colors, rectangles and 2D transforms as plain values whose operations return new ones.
 * Affine2 treats points as columns: in a product the right-hand transform acts first, so a child's
 * matrix goes to the right of its parent's.
 */
#pragma once
// Small value types shared by the whole engine.
#include <cmath>

namespace engine {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  // Compares exactly, without tolerance, so results of different float calculations may differ
  // where they look equal.
  constexpr bool operator==(const Vec2&) const = default;
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr bool operator==(const Vec3&) const = default;
  constexpr Vec2 xy() const { return {x, y}; }
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  // 0xRRGGBB or 0xRRGGBBAA style construction from bytes.
  static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
    // Nothing is clamped: 255 maps to 1 and larger values go beyond it.
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;  // x/y = lower-left corner
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // All four edges count as inside, so two touching rectangles both contain a point on their
  // common edge.
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  constexpr bool operator==(const Rect&) const = default;
};

// 2D affine transform: [a c tx; b d ty].
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  // Scales first, then rotates counter-clockwise with y up, then moves. With t (10, 0), 90 degrees
  // and s (2, 1), the point (1, 0) becomes (2, 0), then (0, 2), then (10, 2).
  static Affine2 TRS(Vec2 t, float rotDeg, Vec2 s) {
    float r = rotDeg * 3.14159265358979f / 180.0f;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
  }
  Affine2 operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // For directions and distances: the translation is left out.
  Vec2 ApplyVector(Vec2 p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }
  float Determinant() const { return a * d - b * c; }
  Affine2 Inverse() const {
    float det = Determinant();
    // A zero scale cannot be undone; the all-zero result sends every point to the origin instead
    // of dividing by zero.
    if (det == 0) return {0, 0, 0, 0, 0, 0};
    float id = 1.0f / det;
    Affine2 r{d * id, -b * id, -c * id, a * id, 0, 0};
    // The translation is undone in the inverted axes: scale 2 with tx 10 inverts to scale 0.5 with
    // tx -5, so 14 goes back to 2.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
  }
};

// t is not clamped: Lerp(0, 10, 1.5) gives 15.
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vec2 Lerp(Vec2 a, Vec2 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)}; }
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)}; }
inline Color Lerp(Color a, Color b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

}  // namespace engine
