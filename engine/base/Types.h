/*
 * Holds the geometry, colour and blend values the engine passes around, as small structs that own
 * nothing and copy freely. A Rect pairs a Vec2 origin with a Size, and an Affine maps points
 * directly and rectangles through their four corners. Equality is member by member and exact, so
 * floats that differ by rounding compare unequal. Default values are usable as they stand: zero
 * geometry, opaque white, ordinary alpha blending, all channels writable and the identity
 * transform.
 */
#pragma once
// Plain value types of the engine: points, sizes, rectangles, colours, blend functions, 2D transforms.

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace qv {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  Vec2& operator+=(Vec2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Vec2& operator-=(Vec2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  constexpr bool operator==(const Vec2&) const = default;
  float length() const { return std::sqrt(x * x + y * y); }
  float distance(Vec2 o) const { return (*this - o).length(); }
};
using Point = Vec2;

struct Size {
  float width = 0, height = 0;
  constexpr Size() = default;
  constexpr Size(float w, float h) : width(w), height(h) {}
  constexpr bool operator==(const Size&) const = default;
};

struct Rect {
  Vec2 origin;
  Size size;
  constexpr Rect() = default;
  constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
  float minX() const { return origin.x; }
  float maxX() const { return origin.x + size.width; }
  float minY() const { return origin.y; }
  float maxY() const { return origin.y + size.height; }
  float midX() const { return origin.x + size.width / 2; }
  float midY() const { return origin.y + size.height / 2; }
  // An empty rectangle (a node scaled to zero) contains nothing.
  bool containsPoint(Vec2 p) const {
    // All four edges count as inside, so (10, 5) lies in both Rect(0, 0, 10, 10) and its neighbour
    // Rect(10, 0, 10, 10).
    return !isEmpty() && p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
  }
  bool intersectsRect(const Rect& r) const {
    // Strict comparisons make rectangles that merely touch intersect. Emptiness is not tested
    // here, unlike in containsPoint.
    return !(maxX() < r.minX() || r.maxX() < minX() || maxY() < r.minY() || r.maxY() < minY());
  }
  // A negative width or height counts as empty too.
  bool isEmpty() const { return size.width <= 0 || size.height <= 0; }
  constexpr bool operator==(const Rect&) const = default;
};

struct Color3B {
  uint8_t r = 255, g = 255, b = 255;
  constexpr bool operator==(const Color3B&) const = default;
  static constexpr Color3B white() { return {255, 255, 255}; }
  static constexpr Color3B black() { return {0, 0, 0}; }
};

struct Color4B {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr bool operator==(const Color4B&) const = default;
};

struct Color4F {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color4F&) const = default;
};

// Blend factors named as the GL constants they stand for.
enum class BlendFactor : uint8_t {
  Zero,
  One,
  SrcColor,
  OneMinusSrcColor,
  SrcAlpha,
  OneMinusSrcAlpha,
  DstAlpha,
  OneMinusDstAlpha,
  DstColor,
  OneMinusDstColor
};

struct BlendFunc {
  BlendFactor src = BlendFactor::SrcAlpha;
  BlendFactor dst = BlendFactor::OneMinusSrcAlpha;
  constexpr bool operator==(const BlendFunc&) const = default;
  static constexpr BlendFunc alphaBlend() { return {BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha}; }
  // The source colour already carries its alpha, so a factor of One avoids applying it twice.
  static constexpr BlendFunc premultiplied() { return {BlendFactor::One, BlendFactor::OneMinusSrcAlpha}; }
  static constexpr BlendFunc additive() { return {BlendFactor::SrcAlpha, BlendFactor::One}; }
  // Source colour adds nothing; a source alpha of 0.25 leaves 75% of what was there.
  static constexpr BlendFunc eraser() { return {BlendFactor::Zero, BlendFactor::OneMinusSrcAlpha}; }
  static constexpr BlendFunc disabled() { return {BlendFactor::One, BlendFactor::Zero}; }
};

// Which channels a draw may write.
struct ColorMask {
  bool r = true, g = true, b = true, a = true;
  constexpr bool operator==(const ColorMask&) const = default;
  static constexpr ColorMask all() { return {}; }
  static constexpr ColorMask alphaOnly() { return {false, false, false, true}; }
};

// Affine map p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  static constexpr Affine identity() { return {}; }
  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // (*this) after o: first o, then this.
  Affine operator*(const Affine& o) const {
    // The translation of o passes through this map's linear part before tx and ty are added, so
    // order matters: a shift by 10 times a scale by 2 takes x = 3 to 16, the reverse to 26.
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Affine inverse() const {
    float det = a * d - b * c;
    // A map that flattens the plane has no inverse; the all-zero result sends every point to the
    // origin and avoids dividing by zero.
    if (det == 0) return {0, 0, 0, 0, 0, 0};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The shift is undone in inverse-scaled units: for scale 2 and tx 10, ia is 0.5 and the new tx
    // is -5, taking 16 back to 3.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  // Axis-aligned box of a transformed rectangle; mirrored maps still give a proper box.
  Rect applyToRect(const Rect& r) const {
    // Under rotation or skew any corner may become an extreme, so all four are mapped.
    Vec2 p[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}), apply({r.minX(), r.maxY()}),
                 apply({r.maxX(), r.maxY()})};
    // Starting from a real corner rather than zero keeps the origin from being drawn into the box.
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
      x0 = std::min(x0, q.x);
      x1 = std::max(x1, q.x);
      y0 = std::min(y0, q.y);
      y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
  }
};

}  // namespace qv
