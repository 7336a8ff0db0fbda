// The shipped figure table, read through the real loader and checked as
// geometry: every piece inside the content area, pieces overlapping by at most
// a rounding sliver, each figure one connected silhouette, and no two figures
// alike. Also the loader's refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "games/tangram/round_data.h"

namespace {

using namespace games::tangram;
using Poly = std::vector<Vec>;

// Shoelace sum, signed by the direction of the outline: (0,0), (1,0), (1,1), (0,1) gives +1, and
// the reverse order gives -1. overlap relies on the sign.
double area(const Poly& p) {
  double a = 0;
  for (size_t i = 0; i < p.size(); ++i) a += p[i].x * p[(i + 1) % p.size()].y - p[(i + 1) % p.size()].x * p[i].y;
  return a / 2;
}

// Area shared by two convex polygons.
double overlap(Poly a, Poly b) {
  // Both outlines are turned to positive area, so that the inner side of each edge of b is where
  // side() is zero or more. With mixed directions the clipping would keep the wrong half.
  if (area(a) < 0) std::reverse(a.begin(), a.end());
  if (area(b) < 0) std::reverse(b.begin(), b.end());
  Poly out = a;
  // Cuts a down by one edge of b at a time; what survives all edges is the shared region. This
  // holds only for a convex b.
  for (size_t i = 0; i < b.size() && !out.empty(); ++i) {
    const Vec e0 = b[i], e1 = b[(i + 1) % b.size()];
    auto side = [&](Vec p) { return (e1.x - e0.x) * (p.y - e0.y) - (e1.y - e0.y) * (p.x - e0.x); };
    Poly in = out;
    out.clear();
    for (size_t j = 0; j < in.size(); ++j) {
      const Vec p = in[j], q = in[(j + 1) % in.size()];
      const double sp = side(p), sq = side(q);
      // Each step looks at the edge from p to q and emits q if it is inside, preceded by the
      // crossing point if p was outside. The divisor cannot be zero, because sp and sq lie on
      // different sides: sp = -1 and sq = 3 put the crossing at -1 / -4, a quarter of the way.
      if (sq >= 0) {
        if (sp < 0) out.push_back({p.x + (q.x - p.x) * sp / (sp - sq), p.y + (q.y - p.y) * sp / (sp - sq)});
        out.push_back(q);
      } else if (sp >= 0) {
        out.push_back({p.x + (q.x - p.x) * sp / (sp - sq), p.y + (q.y - p.y) * sp / (sp - sq)});
      }
    }
  }
  // Fewer than three points enclose nothing; pieces that share only an edge may leave a flat
  // outline with an area near 0.
  return out.size() >= 3 ? std::abs(area(out)) : 0;
}

double segDist(Vec p, Vec a, Vec b) {
  const double dx = b.x - a.x, dy = b.y - a.y, l = dx * dx + dy * dy;
  // The foot of the perpendicular is clamped to the segment, so beyond an end the distance is to
  // that end. From (13, 4) to the segment (0, 0)-(10, 0), t is cut from 1.3 to 1 and the distance
  // is 5. A segment of no length is treated as a point.
  const double t = l == 0 ? 0 : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / l, 0.0, 1.0);
  return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// Least distance between two outlines (0 when they overlap).
double gap(const Poly& a, const Poly& b) {
  // The small tolerance lets pieces that merely touch go on to the distance measurement instead of
  // counting rounding noise as overlap.
  if (overlap(a, b) > 1e-6) return 0;
  double best = 1e18;
  // For outlines that do not cross, the least distance is reached at a corner of one of them, so
  // corners are measured against edges in both directions.
  for (const Poly* p : {&a, &b}) {
    const Poly& q = p == &a ? b : a;
    for (const Vec& v : *p)
      for (size_t i = 0; i < q.size(); ++i) best = std::min(best, segDist(v, q[i], q[(i + 1) % q.size()]));
  }
  return best;
}

// Even-odd rule: counts the edges crossed by a ray going right from p. Comparing with > at both
// ends counts a corner at the ray's height once, and skips level edges, which would divide by
// zero.
bool inside(const Poly& poly, Vec p) {
  bool in = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
    if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
        p.x < poly[i].x + (p.y - poly[i].y) * (poly[j].x - poly[i].x) / (poly[j].y - poly[i].y))
      in = !in;
  return in;
}

std::vector<Poly> piecesOf(const FigureRecord& f) {
  std::vector<Poly> out;
  // Pieces are numbered from 1 and the arrays from 0. Stored angles may lie outside a full turn,
  // hence normAngle before the outline is built.
  for (int p = 1; p <= kPieceCount; ++p)
    out.push_back(polygon(p, f.piezasx[size_t(p - 1)], f.piezasy[size_t(p - 1)], normAngle(f.rotate[size_t(p - 1)])));
  return out;
}

// The silhouette on a grid of 6-unit cells, placed by its own top-left corner.
std::set<std::pair<int, int>> silhouette(const FigureRecord& f) {
  // Measuring from the figure's own corner removes its position, so a shifted copy gives the same
  // set. A turned or mirrored copy does not.
  const auto ps = piecesOf(f);
  double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
  for (const Poly& p : ps)
    for (const Vec& v : p) x0 = std::min(x0, v.x), y0 = std::min(y0, v.y), x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
  std::set<std::pair<int, int>> cells;
  // Samples are taken at cell centres, 3 units in. The index (x - x0) / 6 is then k + 0.5, well
  // clear of a whole number, so truncation gives k despite rounding.
  for (double y = y0 + 3; y < y1; y += 6)
    for (double x = x0 + 3; x < x1; x += 6)
      for (const Poly& p : ps)
        if (inside(p, {x, y})) {
          cells.insert({int((x - x0) / 6), int((y - y0) / 6)});
          break;
        }
  return cells;
}

class ShippedFigures : public ::testing::Test {
protected:
  // Runs once before the first test of the suite, so the table is read a single time. It has no
  // object to work on, which is why the figures are static; the tests share them and must leave
  // them unchanged.
  static void SetUpTestSuite() {
    std::string why;
    auto figs = loadFigures(LUMENO_SOURCE_DIR "/games/tangram/data/figures.json", &why);
    ASSERT_TRUE(figs.has_value()) << why;
    s_figs = std::move(*figs);
  }
  static std::vector<FigureRecord> s_figs;
};
std::vector<FigureRecord> ShippedFigures::s_figs;

TEST_F(ShippedFigures, TheThreeGivenFiguresStandAsGiven) {
  // Fatal, because entry 35 is read below.
  ASSERT_EQ(s_figs.size(), 36u);
  const FigureRecord& f1 = s_figs[0];
  EXPECT_EQ(f1.piezasx, (std::array<int, 7>{568, 661, 568, 475, 428, 429, 615}));
  EXPECT_EQ(f1.piezasy, (std::array<int, 7>{225, 318, 365, 318, 225, 458, 458}));
  EXPECT_EQ(f1.rotate, (std::array<int, 7>{0, 90, 0, 0, 90, -135, 0}));
  const FigureRecord& f2 = s_figs[1];
  EXPECT_EQ(f2.piezasx, (std::array<int, 7>{503, 634, 732, 372, 274, 569, 831}));
  EXPECT_EQ(f2.piezasy, (std::array<int, 7>{258, 390, 357, 390, 357, 126, 390}));
  EXPECT_EQ(f2.rotate, (std::array<int, 7>{135, 315, -45, -45, 45, 0, -225}));
  const FigureRecord& f36 = s_figs[35];
  EXPECT_EQ(f36.piezasx, (std::array<int, 7>{329, 648, 282, 236, 189, 515, 881}));
  EXPECT_EQ(f36.piezasy, (std::array<int, 7>{406, 460, 219, 313, 220, 433, 506}));
  // Angles are kept as written in the table: -2700 stays, though it is the same turn as 180.
  EXPECT_EQ(f36.rotate, (std::array<int, 7>{-180, 180, -90, 90, -270, -2700, 0}));
}

TEST_F(ShippedFigures, PlacesAndAnglesAreInRange) {
  for (size_t n = 0; n < s_figs.size(); ++n) {
    const FigureRecord& f = s_figs[n];
    for (size_t p = 0; p < 7; ++p) {
      EXPECT_GE(f.piezasx[p], 189) << "figure " << n + 1 << " piece " << p + 1;
      EXPECT_LE(f.piezasx[p], 886) << "figure " << n + 1 << " piece " << p + 1;
      EXPECT_GE(f.piezasy[p], 42) << "figure " << n + 1 << " piece " << p + 1;
      EXPECT_LE(f.piezasy[p], 601) << "figure " << n + 1 << " piece " << p + 1;
      // In C++ the remainder takes the sign of the dividend; adding 45 and reducing again brings
      // it into 0..44, so -50 gives 40.
      EXPECT_EQ(((f.rotate[p] % 45) + 45) % 45, 0) << "figure " << n + 1 << " piece " << p + 1;
    }
    for (const Poly& poly : piecesOf(f))
      for (const Vec& v : poly) {
        // Corners may pass the 1136 x 640 area by half a unit, which leaves room for places
        // rounded to whole numbers.
        EXPECT_GE(v.x, -0.5) << "figure " << n + 1;
        EXPECT_LE(v.x, 1136.5) << "figure " << n + 1;
        EXPECT_GE(v.y, -0.5) << "figure " << n + 1;
        EXPECT_LE(v.y, 640.5) << "figure " << n + 1;
      }
  }
}

TEST_F(ShippedFigures, PiecesOverlapByAtMostASliver) {
  for (size_t n = 0; n < s_figs.size(); ++n) {
    const auto ps = piecesOf(s_figs[n]);
    // Figure 2 is kept as given: its pieces 2 and 3, and 4 and 5, share about 84 square units.
    const double allowed = n == 1 ? 85 : 30;
    for (int a = 0; a < 7; ++a)
      for (int b = a + 1; b < 7; ++b)
        EXPECT_LE(overlap(ps[size_t(a)], ps[size_t(b)]), allowed)
            << "figure " << n + 1 << " (" << s_figs[n].name << ") pieces " << a + 1 << " and " << b + 1;
  }
}

TEST_F(ShippedFigures, EachFigureIsOneSilhouette) {
  for (size_t n = 0; n < s_figs.size(); ++n) {
    const auto ps = piecesOf(s_figs[n]);
    // Pieces within 2 units of each other touch; all seven must hang together.
    std::vector<int> seen{0};
    // A flood from the first piece: seen is also the queue and grows while it is walked. Indexing
    // is required, since push_back can invalidate iterators. If a group stands apart, the walk
    // ends with fewer than seven.
    for (size_t i = 0; i < seen.size(); ++i)
      for (int b = 0; b < 7; ++b)
        if (std::find(seen.begin(), seen.end(), b) == seen.end() && gap(ps[size_t(seen[i])], ps[size_t(b)]) <= 2)
          seen.push_back(b);
    EXPECT_EQ(seen.size(), 7u) << "figure " << n + 1 << " (" << s_figs[n].name << ") falls apart";
  }
}

TEST_F(ShippedFigures, NoTwoFiguresAlike) {
  std::vector<std::set<std::pair<int, int>>> shapes;
  for (const auto& f : s_figs) shapes.push_back(silhouette(f));
  for (size_t a = 0; a < shapes.size(); ++a)
    for (size_t b = a + 1; b < shapes.size(); ++b) {
      size_t common = 0;
      for (const auto& c : shapes[a]) common += shapes[b].count(c);
      // Shared cells over the cells of either figure. Two figures of 100 cells sharing 97 score 97
      // / 103 = 0.94 and pass; sharing 98 scores 98 / 102 = 0.96 and fails.
      const size_t all = shapes[a].size() + shapes[b].size() - common;
      EXPECT_LT(double(common) / double(all), 0.95) << "figures " << a + 1 << " and " << b + 1 << " look alike";
    }
  std::set<std::string> names;
  for (const auto& f : s_figs) EXPECT_TRUE(names.insert(f.name).second) << f.name << " twice";
}

TEST(FigureLoader, RefusesBrokenTables) {
  const std::string one = R"({"piezasx":[1,2,3,4,5,6,7],"piezasy":[1,2,3,4,5,6,7],"rotate":[0,0,0,0,0,0,0]})";
  auto many = [&](int n, const std::string& rec) {
    std::string s = "[";
    for (int i = 0; i < n; ++i) s += (i ? "," : "") + rec;
    return s + "]";
  };
  std::string why;
  // The control case: 36 plain records load, even without names and all alike, so each refusal
  // below is due to its one change.
  EXPECT_TRUE(parseFigures(many(36, one), &why).has_value()) << why;
  EXPECT_FALSE(parseFigures(many(35, one), &why).has_value());
  EXPECT_FALSE(parseFigures("not json", &why).has_value());
  EXPECT_FALSE(parseFigures(many(36, R"({"piezasx":[1,2,3,4,5,6],"piezasy":[1,2,3,4,5,6,7],"rotate":[0,0,0,0,0,0,0]})"), &why));
  EXPECT_FALSE(parseFigures(many(36, R"({"piezasx":[1,2,3,4,5,6,7.5],"piezasy":[1,2,3,4,5,6,7],"rotate":[0,0,0,0,0,0,0]})"), &why));
  // why holds the message of the call just before, here the one with the fractional 7.5, so these
  // checks must directly follow their call.
  EXPECT_NE(why.find("figure 1"), std::string::npos) << why;
  EXPECT_FALSE(parseFigures(many(36, R"({"piezasx":[1,2,3,4,5,6,7],"piezasy":[1,2,3,4,5,6,7],"rotate":[0,0,0,0,0,0,0],"extra":1})"), &why));
  EXPECT_NE(why.find("extra"), std::string::npos) << why;
  // Figures become boards with their shadows' angles brought into 0..360.
  auto figs = parseFigures(many(36, R"({"piezasx":[1,2,3,4,5,6,7],"piezasy":[1,2,3,4,5,6,7],"rotate":[-2700,1530,0,0,0,0,-203]})"));
  ASSERT_TRUE(figs.has_value());
  const Board b = boardOf((*figs)[0]);
  // Whole turns are added or removed: -2700 + 8 * 360 = 180, 1530 - 4 * 360 = 90, -203 + 360 =
  // 157.
  EXPECT_DOUBLE_EQ(b.shadow(1).angle, 180);
  EXPECT_DOUBLE_EQ(b.shadow(2).angle, 90);
  EXPECT_DOUBLE_EQ(b.shadow(7).angle, 157);
  // The record holds no shape, so the type comes from the piece's number.
  EXPECT_EQ(b.shadow(4).tipo, Tipo::cuad);
}

}  // namespace
