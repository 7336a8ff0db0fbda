#include "engine/physics/trace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/core/rng.h"

namespace {

using eng::Outline;
using eng::Vec2;

eng::AlphaGrid gridOf(int w, int h, const std::function<bool(int, int)>& solid) {
  eng::AlphaGrid g{w, h, std::vector<uint8_t>(size_t(w) * h, 0)};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) g.alpha[size_t(y) * w + x] = solid(x, y) ? 255 : 0;
  return g;
}

eng::AlphaGrid gridFromRows(const std::vector<std::string>& rows) {
  return gridOf(int(rows[0].size()), int(rows.size()), [&](int x, int y) { return rows[y][x] == '#'; });
}

int opaqueCount(const eng::AlphaGrid& g) {
  int n = 0;
  for (uint8_t a : g.alpha) n += a > 127;
  return n;
}

bool insideConvex(const Outline& part, Vec2 p) {
  // Parts run counter-clockwise in x-right, y-up terms: p is inside when it
  // lies on the left of (or on) every edge.
  for (size_t i = 0; i < part.size(); ++i) {
    const Vec2 a = part[i], b = part[(i + 1) % part.size()];
    if ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) < -1e-9) return false;
  }
  return true;
}

double areaOf(const std::vector<Outline>& parts) {
  double a = 0;
  for (const auto& p : parts) a += eng::signedArea(p);
  return a;
}

// Every part convex, counter-clockwise, within the corner limit.
void expectGoodParts(const std::vector<Outline>& parts, int maxVertices, const std::string& what) {
  ASSERT_FALSE(parts.empty()) << what;
  for (const auto& p : parts) {
    EXPECT_TRUE(eng::isConvex(p)) << what;
    EXPECT_GT(eng::signedArea(p), 0) << what;
    EXPECT_GE(p.size(), 3u) << what;
    EXPECT_LE(int(p.size()), maxVertices) << what;
  }
}

// Fraction of opaque pixel centres inside some part, and of transparent ones
// outside all parts.
std::pair<double, double> coverage(const eng::AlphaGrid& g, const std::vector<Outline>& parts) {
  int in = 0, solid = 0, out = 0, clear = 0;
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < g.width; ++x) {
      const Vec2 c{x + 0.5, y + 0.5};
      bool covered = false;
      for (const auto& p : parts) covered = covered || insideConvex(p, c);
      if (g.at(x, y) > 127) { ++solid; in += covered; }
      else { ++clear; out += !covered; }
    }
  return {solid ? double(in) / solid : 1.0, clear ? double(out) / clear : 1.0};
}

}  // namespace

TEST(Trace, RectangleTracesToItsFourCorners) {
  const auto g = gridOf(10, 6, [](int x, int y) { return x >= 2 && x < 7 && y >= 1 && y < 5; });
  const auto outlines = eng::traceOutlines(g);
  ASSERT_EQ(outlines.size(), 1u);
  const Outline expected{{2, 1}, {7, 1}, {7, 5}, {2, 5}};
  ASSERT_EQ(outlines[0].size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(outlines[0][i].x, expected[i].x) << "corner " << i;
    EXPECT_EQ(outlines[0][i].y, expected[i].y) << "corner " << i;
  }
  EXPECT_DOUBLE_EQ(eng::signedArea(outlines[0]), 20);
}

TEST(Trace, OutlineAreaEqualsPixelCountAndHolesAreFilled) {
  struct Case { const char* name; std::vector<std::string> rows; double area; size_t islands; };
  const std::vector<Case> cases = {
      {"L", {"#...", "#...", "#...", "####"}, 7, 1},
      {"ring (hole filled)", {"#####", "#...#", "#...#", "#####"}, 20, 1},
      {"two islands", {"##..#", "##..#", ".....", "..###"}, 9, 3},
      {"comb", {"#.#.#", "#.#.#", "#####"}, 11, 1},
  };
  for (const auto& c : cases) {
    const auto outlines = eng::traceOutlines(gridFromRows(c.rows));
    EXPECT_EQ(outlines.size(), c.islands) << c.name;
    double area = 0;
    for (const auto& o : outlines) {
      EXPECT_TRUE(eng::isSimple(o)) << c.name;
      area += eng::signedArea(o);
    }
    EXPECT_DOUBLE_EQ(area, c.area) << c.name;
  }
}

TEST(Trace, DiagonalContactsAreBridgedIntoOneSimpleOutline) {
  const auto g = gridFromRows({"#...", ".#..", "..#.", "...#"});
  const auto outlines = eng::traceOutlines(g);
  ASSERT_EQ(outlines.size(), 1u);
  EXPECT_TRUE(eng::isSimple(outlines[0]));
  EXPECT_GT(eng::signedArea(outlines[0]), 4);  // bridging pixels were added
  EXPECT_LE(eng::signedArea(outlines[0]), 7);
}

TEST(Trace, SimplifyKeepsEveryOriginalPointWithinTolerance) {
  const auto g = gridOf(120, 120, [](int x, int y) { return std::hypot(x + 0.5 - 60, y + 0.5 - 60) < 50; });
  const Outline raw = eng::traceOutlines(g).at(0);
  for (double tol : {0.5, 1.0, 2.0, 4.0}) {
    const Outline s = eng::simplifyOutline(raw, tol);
    EXPECT_LT(s.size(), raw.size()) << "tolerance " << tol;
    EXPECT_TRUE(eng::isSimple(s)) << "tolerance " << tol;
    for (Vec2 p : raw) {
      double best = 1e9;
      for (size_t i = 0; i < s.size(); ++i) {
        const Vec2 a = s[i], b = s[(i + 1) % s.size()];
        const double l2 = (b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y);
        const double t = std::clamp(((p.x - a.x) * (b.x - a.x) + (p.y - a.y) * (b.y - a.y)) / l2, 0.0, 1.0);
        best = std::min(best, std::hypot(p.x - a.x - t * (b.x - a.x), p.y - a.y - t * (b.y - a.y)));
      }
      EXPECT_LE(best, tol + 1e-9) << "tolerance " << tol << " point " << p.x << "," << p.y;
    }
  }
}

TEST(Trace, FilledShapesCutIntoConvexPartsCoveringThem) {
  struct Case { const char* name; int w, h; std::function<bool(int, int)> solid; };
  const std::vector<Case> cases = {
      {"disc", 100, 100, [](int x, int y) { return std::hypot(x + 0.5 - 50, y + 0.5 - 50) < 40; }},
      {"L", 80, 80, [](int x, int y) { return (x >= 10 && x < 30 && y >= 5 && y < 75) || (y >= 55 && y < 75 && x >= 10 && x < 70); }},
      {"ring segment", 120, 120,
       [](int x, int y) {
         const double r = std::hypot(x - 60.0, y - 60.0);
         return r > 30 && r < 55 && y < 80;
       }},
      {"wavy terrain", 300, 80, [](int x, int y) { return y > 40 + 20 * std::sin(x / 25.0) + 8 * std::sin(x / 7.0); }},
  };
  for (const auto& c : cases) {
    const auto g = gridOf(c.w, c.h, c.solid);
    const auto parts = eng::traceConvexParts(g, {.tolerancePx = 1.5});
    expectGoodParts(parts, 8, c.name);
    const double pixels = opaqueCount(g);
    EXPECT_NEAR(areaOf(parts), pixels, pixels * 0.03) << c.name;
    const auto [solidCovered, clearFree] = coverage(g, parts);
    EXPECT_GT(solidCovered, 0.97) << c.name;
    EXPECT_GT(clearFree, 0.97) << c.name;
  }
}

TEST(Trace, ConcavePolygonsCutIntoPartsOfTheSameArea) {
  struct Case { const char* name; Outline poly; int maxVertices; size_t atMostParts; };
  Outline star, comb;
  for (int i = 0; i < 10; ++i) {
    const double a = i * M_PI / 5, r = i % 2 ? 40 : 100;
    star.push_back({r * std::cos(a), r * std::sin(a)});
  }
  for (int i = 0; i < 6; ++i) {  // teeth up from a base, clockwise on screen
    comb.push_back({i * 20.0, 0});
    comb.push_back({i * 20.0 + 10, 0});
    comb.push_back({i * 20.0 + 10, 50});
    comb.push_back({i * 20.0 + 20, 50});
  }
  comb.push_back({120, 70});
  comb.push_back({0, 70});
  const std::vector<Case> cases = {
      {"square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 8, 1},
      {"L reversed winding", {{0, 0}, {0, 30}, {30, 30}, {30, 20}, {10, 20}, {10, 0}}, 8, 2},
      {"star", star, 8, 5},
      {"star in triangles", star, 3, 8},
      {"comb", comb, 8, 7},
      {"octagon-plus", {{0, 0}, {5, -3}, {10, -4}, {15, -3}, {20, 0}, {22, 5}, {20, 10}, {10, 12}, {0, 10}, {-2, 5}}, 8, 2},
  };
  for (const auto& c : cases) {
    const auto parts = eng::convexParts(c.poly, c.maxVertices);
    expectGoodParts(parts, c.maxVertices, c.name);
    EXPECT_NEAR(areaOf(parts), std::fabs(eng::signedArea(c.poly)), 1e-6) << c.name;
    EXPECT_LE(parts.size(), c.atMostParts) << c.name;
  }
}

TEST(Trace, RandomBlobsAlwaysGiveValidParts) {
  eng::Rng rng(7);
  for (int round = 0; round < 20; ++round) {
    struct Disc { double x, y, r; };
    std::vector<Disc> discs;
    for (int i = 0; i < 6; ++i)
      discs.push_back({10 + rng.unit() * 140, 10 + rng.unit() * 80, 4 + rng.unit() * 22});
    const auto g = gridOf(160, 100, [&](int x, int y) {
      for (const auto& d : discs)
        if (std::hypot(x + 0.5 - d.x, y + 0.5 - d.y) < d.r) return true;
      return false;
    });
    const std::string name = "round " + std::to_string(round);
    for (const auto& outline : eng::traceSimplified(g, {.tolerancePx = 2}))
      EXPECT_TRUE(eng::isSimple(outline)) << name;
    const auto parts = eng::traceConvexParts(g, {.tolerancePx = 2});
    expectGoodParts(parts, 8, name);
    const double pixels = opaqueCount(g);
    EXPECT_NEAR(areaOf(parts), pixels, pixels * 0.05) << name;
  }
}

TEST(Trace, TinyIslandsAndEmptyGridsGiveNothing) {
  const auto specks = gridFromRows({"#.....", "......", "...#..", "......"});
  EXPECT_EQ(eng::traceOutlines(specks).size(), 2u);
  EXPECT_TRUE(eng::traceConvexParts(specks, {.minAreaPx = 2}).empty());
  EXPECT_TRUE(eng::traceConvexParts(eng::AlphaGrid{}).empty());
  EXPECT_TRUE(eng::traceConvexParts(gridOf(5, 5, [](int, int) { return false; })).empty());
}

TEST(Trace, AlphaThresholdDecidesWhatIsOpaque) {
  eng::AlphaGrid g{4, 1, {0, 100, 200, 255}};
  const auto faint = eng::traceOutlines(g, 50);
  const auto strong = eng::traceOutlines(g, 150);
  ASSERT_EQ(faint.size(), 1u);
  ASSERT_EQ(strong.size(), 1u);
  EXPECT_DOUBLE_EQ(eng::signedArea(faint[0]), 3);
  EXPECT_DOUBLE_EQ(eng::signedArea(strong[0]), 2);
}
