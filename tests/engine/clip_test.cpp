// Cutting triangles to a box: what remains is the triangle's part inside the
// box, and every attribute at a kept point is what the whole triangle had there.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/clip.h"

namespace {

using eng::Box;
using eng::Vertex;

double polygonArea(const std::vector<Vertex>& p) {
  double a = 0;
  for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) a += double(p[j].x) * p[i].y - double(p[i].x) * p[j].y;
  return std::fabs(a) / 2;
}

// Barycentric interpolation of u, v and red inside the original triangle.
struct Field {
  Vertex t[3];
  void at(double x, double y, double& u, double& v, double& r) const {
    const double d = (t[1].y - t[2].y) * (t[0].x - t[2].x) + (t[2].x - t[1].x) * (t[0].y - t[2].y);
    const double l0 = ((t[1].y - t[2].y) * (x - t[2].x) + (t[2].x - t[1].x) * (y - t[2].y)) / d;
    const double l1 = ((t[2].y - t[0].y) * (x - t[2].x) + (t[0].x - t[2].x) * (y - t[2].y)) / d;
    const double l2 = 1 - l0 - l1;
    u = l0 * t[0].u + l1 * t[1].u + l2 * t[2].u;
    v = l0 * t[0].v + l1 * t[1].v + l2 * t[2].v;
    r = l0 * t[0].color.r + l1 * t[1].color.r + l2 * t[2].color.r;
  }
};

Vertex vx(float x, float y, float u, float v, float red) { return {x, y, {red, 1, 1, 1}, u, v}; }

}  // namespace

TEST(Clip, KeepsThePartInsideWithItsTextureAndColour) {
  const Box box{0, 0, 100, 50, false};
  struct Case {
    const char* what;
    Vertex tri[3];
    double area;  // of the part inside, worked out by hand
    size_t corners;
  };
  const Case cases[] = {
      {"inside: unchanged", {vx(10, 10, 0, 0, 0), vx(60, 10, 1, 0, 1), vx(10, 40, 0, 1, 0.5f)}, 750, 3},
      {"over the right edge", {vx(50, 0, 0, 0, 0), vx(150, 0, 1, 0, 1), vx(50, 50, 0, 1, 0)}, 1875, 4},
      {"over every edge", {vx(-100, -100, 0, 0, 0), vx(300, -100, 1, 0, 1), vx(-100, 300, 0, 1, 0.25f)}, 5000, 4},
      {"a corner poking in", {vx(-50, 25, 0, 0, 0), vx(25, 25, 1, 0, 1), vx(-50, 100, 0, 1, 0)}, 25.0 * 25 / 2, 3},
      {"wholly outside", {vx(-50, -50, 0, 0, 0), vx(-10, -50, 1, 0, 1), vx(-50, -10, 0, 1, 0)}, 0, 0},
      {"turned, reaching out on three sides",
       {vx(50, -40, 0, 0, 1), vx(140, 45, 1, 0, 0), vx(-30, 70, 0.5f, 1, 0)}, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Vertex> out;
    eng::clipTriangle(c.tri, box, out);
    if (c.corners) {
      EXPECT_EQ(out.size(), c.corners);
    }
    if (c.area == 0) {
      EXPECT_TRUE(out.empty());
      continue;
    }
    ASSERT_GE(out.size(), 3u);
    if (c.area > 0) {
      EXPECT_NEAR(polygonArea(out), c.area, 1e-3);
    }
    const Field f{{c.tri[0], c.tri[1], c.tri[2]}};
    for (const Vertex& p : out) {
      EXPECT_GE(p.x, box.x1);
      EXPECT_LE(p.x, box.x2);
      EXPECT_GE(p.y, box.y1);
      EXPECT_LE(p.y, box.y2);
      double u, v, r;
      f.at(p.x, p.y, u, v, r);
      EXPECT_NEAR(p.u, u, 1e-4) << p.x << "," << p.y;
      EXPECT_NEAR(p.v, v, 1e-4) << p.x << "," << p.y;
      EXPECT_NEAR(p.color.r, r, 1e-4) << p.x << "," << p.y;
    }
  }
}

// The area kept is the triangle's area inside the box, whichever way it lies:
// compared with counting a fine grid of points in both.
TEST(Clip, AreaMatchesTheTriangleInsideTheBox) {
  const Box box{0, 0, 40, 30, false};
  const Vertex tris[][3] = {
      {vx(-20, 5, 0, 0, 0), vx(70, -10, 1, 0, 0), vx(10, 60, 0, 1, 0)},
      {vx(35, 25, 0, 0, 0), vx(90, 80, 1, 0, 0), vx(-60, 45, 0, 1, 0)},
      {vx(20, -50, 0, 0, 0), vx(45, 15, 1, 0, 0), vx(-5, 15, 0, 1, 0)},
  };
  for (const auto& t : tris) {
    std::vector<Vertex> out;
    eng::clipTriangle(t, box, out);
    auto inTri = [&](double x, double y) {
      auto s = [&](const Vertex& a, const Vertex& b) { return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x); };
      const double d0 = s(t[0], t[1]), d1 = s(t[1], t[2]), d2 = s(t[2], t[0]);
      return (d0 >= 0 && d1 >= 0 && d2 >= 0) || (d0 <= 0 && d1 <= 0 && d2 <= 0);
    };
    int hits = 0;
    const double step = 0.1;
    for (double y = step / 2; y < 30; y += step)
      for (double x = step / 2; x < 40; x += step) hits += inTri(x, y);
    EXPECT_NEAR(polygonArea(out), hits * step * step, 2.0);
  }
}
