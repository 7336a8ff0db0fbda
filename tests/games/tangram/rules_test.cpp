// The tangram release rule: rounding, angle steps, the nearest shadow, the fit
// rule for each kind of piece, interchange, the rescue, and the board's
// bookkeeping of placed pieces.
#include <gtest/gtest.h>

#include <cmath>

#include "games/tangram/rules.h"

namespace {

using namespace games::tangram;

// Shadows of the first figure (the square), for pieces 1..7.
Board squareFigure() {
  return Board({{{568, 225}, {661, 318}, {568, 365}, {475, 318}, {428, 225}, {429, 458}, {615, 458}}},
               {0, 90, 0, 0, 90, -135, 0});
}

const Edges kWide{.left = 0, .right = 1136, .bottom = 640};

TEST(TangramRules, PiecesCoverTheBigSquare) {
  double total = 0;
  for (int p = 1; p <= kPieceCount; ++p) {
    const auto c = corners(p);
    double a = 0;
    for (size_t i = 0; i < c.size(); ++i) a += c[i].x * c[(i + 1) % c.size()].y - c[(i + 1) % c.size()].x * c[i].y;
    total += std::abs(a) / 2;
  }
  EXPECT_NEAR(total, 138384, 0.5);
}

TEST(TangramRules, TurningMovesCornersClockwise) {
  // Piece 1's apex (0, S/2) turned by 90 goes to (-S/2, 0): left of the reference point.
  const auto p = polygon(1, 100, 200, 90);
  EXPECT_NEAR(p[0].x, 100 - kS / 2, 1e-9);
  EXPECT_NEAR(p[0].y, 200, 1e-9);
}

TEST(TangramRules, AnglesAndRounding) {
  struct Case {
    double in, norm;
  };
  for (const Case& c : {Case{-2700, 180}, Case{1530, 90}, Case{-203, 157}, Case{360, 0}, Case{-0.0, 0}, Case{359, 359}})
    EXPECT_DOUBLE_EQ(normAngle(c.in), c.norm) << c.in;
  for (auto [in, out] : {std::pair{2.5, 2.0}, {-0.5, -1.0}, {1.51, 2.0}, {-2.5, -3.0}, {3.49, 3.0}})
    EXPECT_DOUBLE_EQ(snapRound(in), out) << in;
  // 22.5-degree steps, halves down: 11.25 goes to 0, 11.26 to 22.5; -10 to 0; 350 to 0.
  for (auto [in, out] : {std::pair{11.25, 0.0}, {11.26, 22.5}, {-10.0, 0.0}, {350.0, 0.0}, {100.0, 90.0}, {-170.0, 180.0}})
    EXPECT_DOUBLE_EQ(snapAngle(in), out) << in;
  EXPECT_DOUBLE_EQ(angleGap(350, 0), 10);
  EXPECT_DOUBLE_EQ(angleGap(90, 270), 180);
}

TEST(TangramRules, Rescue) {
  const double m = kS / 3.5;
  struct Case {
    Vec in, out;
  };
  const Edges narrow{.left = 141.33, .right = 994.67, .bottom = 640};
  for (const Case& c : {Case{{1136 + 60, 300}, {1136, 300}}, Case{{1136 + m - 0.01, 300}, {1136 + m - 0.01, 300}},
                        Case{{500, 640 + 54}, {500, 640}}, Case{{-54, -54}, {0, 0}}, Case{{-53, -53}, {-53, -53}}}) {
    const Vec r = rescue(c.in, kWide);
    EXPECT_DOUBLE_EQ(r.x, c.out.x) << c.in.x << "," << c.in.y;
    EXPECT_DOUBLE_EQ(r.y, c.out.y) << c.in.x << "," << c.in.y;
  }
  EXPECT_DOUBLE_EQ(rescue({141.33 - 60, 300}, narrow).x, 141.33);
  EXPECT_DOUBLE_EQ(rescue({994.67 + 60, 300}, narrow).x, 994.67);
  // A screen shorter than the content (21:9): the visible top and bottom.
  const Edges low{.left = 0, .right = 1136, .bottom = 559.6, .top = 80.4};
  EXPECT_DOUBLE_EQ(rescue({500, 80.4 - 60}, low).y, 80.4);
  EXPECT_DOUBLE_EQ(rescue({500, 80.4 - 50}, low).y, 80.4 - 50);
  EXPECT_DOUBLE_EQ(rescue({500, 559.6 + 60}, low).y, 559.6);
}

TEST(TangramRules, NearestShadowTiesGoToTheLowerNumber) {
  Board b({{{100, 100}, {200, 100}, {500, 500}, {600, 500}, {700, 500}, {800, 500}, {900, 500}}},
          {0, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(nearestShadow(b.shadows(), {150, 100}), std::optional<int>{});  // 50 away from both
  EXPECT_EQ(nearestShadow(b.shadows(), {150, 130}), std::optional<int>{});
  Board c({{{100, 100}, {130, 100}, {500, 500}, {600, 500}, {700, 500}, {800, 500}, {900, 500}}},
          {0, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(nearestShadow(c.shadows(), {115, 100}), 1);  // a tie
  EXPECT_EQ(nearestShadow(c.shadows(), {116, 100}), 2);
  EXPECT_EQ(nearestShadow(c.shadows(), {100, 135.9}), 1);
  EXPECT_EQ(nearestShadow(c.shadows(), {100, 64}), std::optional<int>{});  // exactly 36
}

// The release cases, one table: piece, where and how it is let go, and what follows.
TEST(TangramRules, ReleaseTable) {
  struct Case {
    const char* what;
    int piece;
    Vec at;
    double angle;
    int shadow;
    bool fits;
    Vec to;
    double toAngle;
  };
  const Case cases[] = {
      {"large triangle 35 units off and 10 degrees", 1, {568 + 35, 225}, 10, 1, true, {568, 225}, 0},
      {"36 units off stays", 1, {568, 225 + 36}, 0, 0, false, {568, 261}, 0},
      {"12 degrees off stays", 1, {568, 225}, 12, 1, false, {568, 225}, 22.5},
      {"piece 2 on piece 1's shadow", 2, {570.4, 226.6}, -8, 1, true, {568, 225}, 0},
      {"square at 45 degrees takes the shadow's angle", 4, {470, 320}, 45, 4, true, {475, 318}, 0},
      {"parallelogram at s", 7, {615, 458}, 3, 7, true, {615, 458}, 0},
      {"parallelogram at s + 180", 7, {615, 458}, 183, 7, true, {615, 458}, 180},
      {"parallelogram at s + 90", 7, {615, 458}, 90, 7, false, {615, 458}, 90},
      {"small triangle on the medium's shadow", 3, {429, 458}, 225, 6, false, {429, 458}, 225},
      {"medium triangle at -135", 6, {430, 459}, 229, 6, true, {429, 458}, 225},
      {"nowhere near, rounded, halves down", 5, {800.5, 100.5}, 0, 0, false, {800, 100}, 0},
      {"60 past the right edge comes back to RIGHT", 5, {1136 + 60, 100}, 0, 0, false, {1136, 100}, 0},
  };
  for (const Case& c : cases) {
    Board b = squareFigure();
    const Drop d = b.release(c.piece, c.at, c.angle, kWide);
    EXPECT_EQ(d.shadow, c.shadow) << c.what;
    EXPECT_EQ(d.fits, c.fits) << c.what;
    EXPECT_DOUBLE_EQ(d.to.x, c.to.x) << c.what;
    EXPECT_DOUBLE_EQ(d.to.y, c.to.y) << c.what;
    EXPECT_DOUBLE_EQ(d.angle, c.toAngle) << c.what;
    EXPECT_EQ(b.placed(c.piece), c.fits) << c.what;
    EXPECT_EQ(b.sombraocupada(c.piece), c.fits ? c.shadow : 0) << c.what;
  }
}

TEST(TangramRules, OccupiedNearestShadowMeansNoFit) {
  // Shadows 1 and 2 of two large triangles 30 apart; shadow 1 taken.
  Board b({{{500, 300}, {530, 300}, {100, 600}, {300, 600}, {500, 600}, {700, 600}, {900, 600}}},
          {0, 0, 0, 0, 0, 0, 0});
  ASSERT_TRUE(b.release(1, {500, 300}, 0, kWide).fits);
  // Piece 2 lets go nearer to shadow 1 (occupied) though shadow 2 is free and within 36.
  const Drop d = b.release(2, {510, 300}, 0, kWide);
  EXPECT_EQ(d.shadow, 1);
  EXPECT_FALSE(d.fits);
  EXPECT_FALSE(b.placed(2));
  EXPECT_DOUBLE_EQ(d.to.x, 510);
}

TEST(TangramRules, LiftingAPlacedPieceFreesItsShadow) {
  Board b = squareFigure();
  ASSERT_TRUE(b.release(1, {568, 225}, 0, kWide).fits);
  EXPECT_TRUE(b.shadow(1).ocupada);
  b.lift(1);
  EXPECT_FALSE(b.shadow(1).ocupada);
  EXPECT_FALSE(b.placed(1));
  // Now piece 2 may take it.
  EXPECT_TRUE(b.release(2, {568, 225}, 0, kWide).fits);
  // Releasing a placed piece again elsewhere frees what it held.
  EXPECT_FALSE(b.release(2, {900, 600}, 0, kWide).fits);
  EXPECT_FALSE(b.shadow(1).ocupada);
}

TEST(TangramRules, CompleteOnlyWithAllSevenPlaced) {
  Board b = squareFigure();
  const std::array<double, kPieceCount> angle = {0, 90, 0, 0, 90, -135, 0};
  for (int p = 1; p <= kPieceCount; ++p) {
    EXPECT_FALSE(b.complete());
    const Shadow& s = b.shadow(p);
    ASSERT_TRUE(b.release(p, s.at, angle[size_t(p - 1)], kWide).fits) << p;
  }
  EXPECT_TRUE(b.complete());
  b.lift(4);
  EXPECT_FALSE(b.complete());
}

}  // namespace
