// Small value types: points, rectangles, colours and 2D affine transforms.
#pragma once
#include <cmath>

namespace eng {

struct Vec2 {
  double x = 0, y = 0;
};

/// Axis-aligned box, x1 <= x2 and y1 <= y2 when not empty.
struct Box {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool empty = true;
  void add(Vec2 p) {
    if (empty) { x1 = x2 = p.x; y1 = y2 = p.y; empty = false; return; }
    x1 = std::fmin(x1, p.x); y1 = std::fmin(y1, p.y);
    x2 = std::fmax(x2, p.x); y2 = std::fmax(y2, p.y);
  }
  void add(const Box& b) {
    if (b.empty) return;
    add(Vec2{b.x1, b.y1});
    add(Vec2{b.x2, b.y2});
  }
  bool contains(Vec2 p) const { return !empty && p.x >= x1 && p.x <= x2 && p.y >= y1 && p.y <= y2; }
};

/// RGBA colour, components 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  /// From 0..255 components.
  static constexpr Color rgb255(int r, int g, int b, int a = 255) {
    return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
  }
};

/// x' = a x + c y + tx ; y' = b x + d y + ty
struct Affine {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  /// this * o : apply o first, then this.
  Affine operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  bool isIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }
  Affine inverse() const {
    const double det = a * d - b * c;
    if (std::fabs(det) < 1e-12) return {0, 0, 0, 0, 0, 0};
    const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  /// Translate * rotate (degrees, clockwise on screen) * scale.
  static Affine make(double x, double y, double rotationDeg, double sx, double sy) {
    const double r = rotationDeg * M_PI / 180.0;
    const double cs = std::cos(r), sn = std::sin(r);
    return {cs * sx, sn * sx, -sn * sy, cs * sy, x, y};
  }
};

}  // namespace eng
