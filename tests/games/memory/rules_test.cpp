/*
 * Checks the memory game's rules without any drawing: the shape of each level, the placing of
 * cells and ring figures, the stars, the mixing, and a round from deck to last tap. Level shapes
 * combine a level number with its grid from the shipped file, so a change to that file can fail
 * tests here. A round is built with a generator, dealt with the same one, and only then takes
 * taps. A wrong tap shuts input until the caller opens it again, and the tests play that caller's
 * part.
 */
#include "games/memory/rules.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "games/memory/round_data.h"

namespace games::memory {
namespace {

// The shipped level file, read through the game's own loader.
const std::vector<GridSize>& shipped() {
  // Read once and shared. If loading fails, the failure is recorded and 24 grids of 5 x 6 stand
  // in, so that indexing by level stays within bounds.
  static const std::vector<GridSize> levels = [] {
    std::string why;
    auto l = loadLevels(std::string(LUMENO_SOURCE_DIR) + "/games/memory/data/levels.json", &why);
    EXPECT_TRUE(l) << why;
    return l ? *l : std::vector<GridSize>(kLevelCount, GridSize{5, 6});
  }();
  return levels;
}

// Levels count from 1 and the vector from 0. L must be 1 to 24 here, as the index is not clamped;
// the test for levels outside that range calls levelShape directly.
LevelShape shapeOf(int L) { return levelShape(L, shipped()[size_t(L - 1)]); }
GridSize gridOf(int L) { return shipped()[size_t(L - 1)]; }

// The level table as the game is tuned: L, R, C, N, K, T.
struct LevelRow {
  int L, R, C, N, K, T;
};
// Regularities to keep when editing: N is R times C, K starts at 2 and grows by one every second
// level, and T is 1000 - 20 L. Level 13 gives K = 2 + 12 / 2 = 8 and T = 1000 - 260 = 740.
const std::vector<LevelRow> kTable = {
    {1, 3, 3, 9, 2, 980},    {2, 3, 3, 9, 2, 960},    {3, 3, 4, 12, 3, 940},   {4, 3, 4, 12, 3, 920},
    {5, 3, 4, 12, 4, 900},   {6, 4, 4, 16, 4, 880},   {7, 4, 4, 16, 5, 860},   {8, 4, 4, 16, 5, 840},
    {9, 3, 6, 18, 6, 820},   {10, 3, 6, 18, 6, 800},  {11, 3, 6, 18, 7, 780},  {12, 4, 5, 20, 7, 760},
    {13, 4, 5, 20, 8, 740},  {14, 4, 5, 20, 8, 720},  {15, 4, 6, 24, 9, 700},  {16, 4, 6, 24, 9, 680},
    {17, 4, 6, 24, 10, 660}, {18, 5, 5, 25, 10, 640}, {19, 5, 5, 25, 11, 620}, {20, 4, 7, 28, 11, 600},
    {21, 4, 7, 28, 12, 580}, {22, 5, 6, 30, 12, 560}, {23, 5, 6, 30, 13, 540}, {24, 5, 6, 30, 13, 520},
};

TEST(LevelTable, EveryLevelHasItsRowsColumnsTargetsAndInterval) {
  ASSERT_EQ(int(kTable.size()), kLevelCount);
  ASSERT_EQ(int(shipped().size()), kLevelCount);
  for (const auto& w : kTable) {
    const LevelShape s = shapeOf(w.L);
    EXPECT_EQ(s.R, w.R) << "level " << w.L;
    EXPECT_EQ(s.C, w.C) << "level " << w.L;
    EXPECT_EQ(s.N(), w.N) << "level " << w.L;
    EXPECT_EQ(s.K, w.K) << "level " << w.L;
    EXPECT_EQ(s.T, w.T) << "level " << w.L;
    // Every grid has room for the targets and at least as many others.
    EXPECT_GE(s.N(), 2 * s.K) << "level " << w.L;
  }
}

// Only the level number is clamped; the grid is used as passed, which is why level 25 still has 4
// rows and 5 columns.
TEST(LevelTable, OutOfRangeLevelsUseTheNearest) {
  const GridSize g{4, 5};
  EXPECT_EQ(levelShape(0, g), levelShape(1, g));
  EXPECT_EQ(levelShape(25, g), levelShape(24, g));
  EXPECT_EQ(levelShape(25, g).R, 4);
  EXPECT_EQ(levelShape(25, g).C, 5);
}

// For level 5, 1.6 x 900 x 4 = 5760. T is a multiple of 20 in each level, so the products are
// whole and no rounding is put to the test.
TEST(LevelTable, RingHoldIsOnePointSixTimesTK) {
  struct Case {
    int L, ms;
  };
  for (const Case c : {Case{1, 3136}, Case{5, 5760}, Case{13, 9472}, Case{24, 10816}})
    EXPECT_EQ(ringHoldMs(shapeOf(c.L)), c.ms) << "level " << c.L;
}

// 4 x 7 and 5 x 6 come out at the same scale though they have 28 and 30 cells, so the scale does
// not follow the cell count alone.
TEST(Scale, ExamplesAtLeftZeroAndOnAFourByThreeScreen) {
  struct Case {
    int R, C;
    double LEFT, want;
  };
  const Case cases[] = {
      {3, 3, 0, 1.439}, {4, 4, 0, 1.283}, {4, 7, 0, 1.069}, {5, 6, 0, 1.069},
      // 1024 x 768: LEFT 141.33 takes 6.2 % off.
      {3, 3, 141.333, 1.3493},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(figureScale(c.R, c.C, c.LEFT), c.want, 0.0006) << c.R << "x" << c.C << " LEFT " << c.LEFT;
}

TEST(Cells, CentresSpanTheVisibleWidthAndFullHeight) {
  struct Case {
    int i, R, C;
    double ANCHOt, LEFT, x, y;
  };
  // Cells are numbered from 1, row by row from the top. With row and column counted from 0, x is
  // LEFT + ANCHOt (column + 0.5) / C and y is 640 (row + 0.5) / R. Cell 30 of 5 x 6 is row 4,
  // column 5, so x = 1136 x 5.5 / 6 and y = 640 x 4.5 / 5. In the last two cases LEFT shifts x
  // only.
  const Case cases[] = {
      {1, 3, 3, 1136, 0, 1136.0 / 6, 640.0 / 6},
      {5, 3, 3, 1136, 0, 568, 320},
      {9, 3, 3, 1136, 0, 1136 * 5.0 / 6, 640 * 5.0 / 6},
      {7, 4, 6, 1136, 0, 1136 / 12.0, 640 * 1.5 / 4},  // row 2, column 1
      {30, 5, 6, 1136, 0, 1136 * 11.0 / 12, 640 * 9.0 / 10},
      {1, 3, 3, 853.333, 141.333, 141.333 + 853.333 / 6, 640.0 / 6},
      {3, 3, 3, 853.333, 141.333, 141.333 + 853.333 * 5 / 6, 640.0 / 6},
  };
  for (const auto& c : cases) {
    const Point p = cellCentre(c.i, c.R, c.C, c.ANCHOt, 640, c.LEFT);
    EXPECT_NEAR(p.x, c.x, 1e-6) << "cell " << c.i << " of " << c.R << "x" << c.C;
    EXPECT_NEAR(p.y, c.y, 1e-6) << "cell " << c.i << " of " << c.R << "x" << c.C;
  }
}

TEST(Ring, FirstAtTheLeftThenBottomRightTop) {
  // K = 4: radii 248 across and 160 down.
  const Point a = ringPosition(1, 4, 1136, 640), b = ringPosition(2, 4, 1136, 640);
  const Point c = ringPosition(3, 4, 1136, 640), d = ringPosition(4, 4, 1136, 640);
  // At each of these four points one coordinate is at its extreme and hardly reacts to a small
  // error in the angle, while the other takes it in full. Hence the uneven tolerances: 1.5 off in
  // x at the top is about 0.006 radians, which moves y by only 0.003.
  EXPECT_NEAR(a.x, 568 - 248, 0.01);
  EXPECT_NEAR(a.y, 320, 0.2);
  EXPECT_NEAR(b.x, 568, 0.5);
  EXPECT_NEAR(b.y, 320 + 160, 0.01);
  EXPECT_NEAR(c.x, 568 + 248, 0.01);
  EXPECT_NEAR(c.y, 320, 0.5);
  EXPECT_NEAR(d.x, 568, 1.5);
  EXPECT_NEAR(d.y, 320 - 160, 0.01);
}

TEST(Ring, StaysOnItsEllipseForEveryLevel) {
  for (int L = 1; L <= kLevelCount; ++L) {
    const int K = shapeOf(L).K;
    // Both radii grow with K, so more figures get a longer ring. At K = 13 they are 356 and 250,
    // which still keeps the figures' centres inside 1136 x 640.
    const double rx = 200 + 12 * K, ry = 120 + 10 * K;
    for (int i = 1; i <= K; ++i) {
      const Point p = ringPosition(i, K, 1136, 640);
      // The ellipse equation gives 1 at any angle, so this checks the radii and the centre but not
      // the spacing of the figures.
      const double e = std::pow((p.x - 568) / rx, 2) + std::pow((p.y - 320) / ry, 2);
      EXPECT_NEAR(e, 1, 1e-9) << "level " << L << " figure " << i;
    }
  }
}

TEST(Stars, BandsByWrongTaps) {
  struct Case {
    int taps, K, stars;
  };
  // Right taps count too, so a faultless level takes K taps. Each tap beyond that costs one star,
  // down to none: 15 taps at K 13 are two wrong ones and leave 1 star.
  const Case cases[] = {{2, 2, 3}, {3, 2, 2}, {4, 2, 1}, {5, 2, 0},   {9, 2, 0},
                        {13, 13, 3}, {14, 13, 2}, {15, 13, 1}, {16, 13, 0}};
  for (const auto& c : cases) EXPECT_EQ(starsFor(c.taps, c.K), c.stars) << c.taps << " taps, K " << c.K;
}

TEST(Mix, SwapsEachOfTheFirstNWithADrawFromOneToN) {
  // The mix replayed by hand with a twin generator.
  std::vector<int> v = {1, 2, 3, 4, 5, 6, 7, 8};
  // Equal seeds give equal draws, so the comparison holds only while mixPrefix makes exactly one
  // draw per position, in order. An added or reordered draw changes the result.
  common::Rng a(42), b(42);
  mixPrefix(v, 5, a);
  std::vector<int> want = {1, 2, 3, 4, 5, 6, 7, 8};
  // Each draw covers the whole prefix, not just the positions still to come, and may pick the
  // element itself. Draws count from 1, hence the - 1.
  for (int i = 0; i < 5; ++i) std::swap(want[size_t(i)], want[size_t(b.range(1, 5) - 1)]);
  EXPECT_EQ(v, want);
  EXPECT_EQ(std::vector<int>(v.begin() + 5, v.end()), (std::vector<int>{6, 7, 8}));
}

TEST(Round, DeckIsAPermutationAndTargetsAreItsFirstK) {
  common::Rng rng(7);
  const Round r(13, gridOf(13), rng);
  std::vector<int> sorted = r.deck();
  std::sort(sorted.begin(), sorted.end());
  for (int f = 1; f <= kFigureCount; ++f) ASSERT_EQ(sorted[size_t(f - 1)], f);
  ASSERT_EQ(r.targets().size(), 8u);
  EXPECT_TRUE(std::equal(r.targets().begin(), r.targets().end(), r.deck().begin()));
  // A new round only has its deck and targets; input stays shut until deal().
  EXPECT_FALSE(r.input());
  EXPECT_FALSE(r.dealt());
}

TEST(Round, GridHoldsEveryTargetAndNoFigureTwiceOverManySeeds) {
  for (int L = 1; L <= kLevelCount; ++L) {
    for (uint64_t seed = 1; seed <= 200; ++seed) {
      // Levels stay far below 1009, so no two pairs of level and seed share a generator seed.
      common::Rng rng(seed * 1009 + uint64_t(L));
      Round r(L, gridOf(L), rng);
      r.deal(rng);
      const LevelShape s = r.shape();
      ASSERT_EQ(int(r.cells().size()), s.N());
      std::set<int> seen;
      int targets = 0;
      for (const Cell& c : r.cells()) {
        ASSERT_GE(c.figure, 1);
        ASSERT_LE(c.figure, kFigureCount);
        ASSERT_TRUE(seen.insert(c.figure).second) << "figure " << c.figure << " twice, level " << L;
        const bool isTarget = std::count(r.targets().begin(), r.targets().end(), c.figure) > 0;
        ASSERT_EQ(c.target, isTarget);
        targets += c.target;
      }
      // As no figure comes twice and the flags match the target list, a count of K means that each
      // target is in the grid exactly once.
      ASSERT_EQ(targets, s.K) << "level " << L << " seed " << seed;
      EXPECT_TRUE(r.input());
    }
  }
}

TEST(Round, TargetsLandInEveryCellOverSeeds) {
  // The second mix really moves the targets: over seeds each cell of a 3 x 3
  // grid sometimes holds one.
  std::vector<int> hits(9, 0);
  // 300 rounds with two targets each make 600 hits, about 67 per cell if spread evenly. The bound
  // of 20 leaves ample room for chance, while a cell that targets never reach would count 0.
  for (uint64_t seed = 1; seed <= 300; ++seed) {
    common::Rng rng(seed);
    Round r(1, gridOf(1), rng);
    r.deal(rng);
    for (int i = 1; i <= 9; ++i) hits[size_t(i - 1)] += r.cell(i).target;
  }
  for (int i = 0; i < 9; ++i) EXPECT_GT(hits[size_t(i)], 20) << "cell " << i + 1;
}

// Gives the first cell of the wanted kind after passing over skip others, or 0 if there are too
// few. The skip count drops only on cells of that kind, because && stops before it otherwise.
// Targets already found are still counted.
int cellOf(const Round& r, bool target, int skip = 0) {
  for (int i = 1; i <= r.shape().N(); ++i)
    if (r.cell(i).target == target && skip-- == 0) return i;
  return 0;
}

TEST(Round, TapJudgement) {
  common::Rng rng(3);
  Round r(1, gridOf(1), rng);
  EXPECT_EQ(r.tap(1).kind, TapKind::Ignored);  // nothing dealt yet
  r.deal(rng);
  // Level 1 has two targets, so t1 and t2 are all of them and t2 is sure to be the last.
  const int t1 = cellOf(r, true), t2 = cellOf(r, true, 1), w = cellOf(r, false);

  // A wrong tap counts and shuts input; taps then count nothing.
  EXPECT_EQ(r.tap(w).kind, TapKind::Wrong);
  // The round does not open input again by itself; until setInput(true) even a right cell is
  // ignored and leaves the count alone.
  EXPECT_FALSE(r.input());
  EXPECT_EQ(r.taps(), 1);
  EXPECT_EQ(r.tap(t1).kind, TapKind::Ignored);
  EXPECT_EQ(r.taps(), 1);
  EXPECT_EQ(r.found(), 0);

  // Input back: a right tap finds; tapping it again is ignored.
  r.setInput(true);
  EXPECT_EQ(r.tap(t1).kind, TapKind::Right);
  EXPECT_TRUE(r.cell(t1).found);
  EXPECT_EQ(r.tap(t1).kind, TapKind::Ignored);
  // One wrong and one right tap; the ignored ones added nothing.
  EXPECT_EQ(r.taps(), 2);

  // The same wrong figure counts again.
  EXPECT_EQ(r.tap(w).kind, TapKind::Wrong);
  r.setInput(true);
  EXPECT_EQ(r.taps(), 3);

  // The last target completes the level and shuts input for good.
  const TapOutcome last = r.tap(t2);
  // The outcome itself reports completion, so the caller learns it from the tap that caused it.
  EXPECT_EQ(last.kind, TapKind::Right);
  EXPECT_TRUE(last.complete);
  EXPECT_TRUE(r.complete());
  EXPECT_FALSE(r.input());
  EXPECT_EQ(r.taps(), 4);
  EXPECT_EQ(r.stars(), 1);  // K 2, two wrong taps
  EXPECT_EQ(r.tap(w).kind, TapKind::Ignored);
  EXPECT_EQ(r.tap(0).kind, TapKind::Ignored);
  EXPECT_EQ(r.tap(10).kind, TapKind::Ignored);
  EXPECT_EQ(r.taps(), 4);
}

TEST(Round, TapCountIsKPlusWrongTaps) {
  for (int wrong = 0; wrong <= 4; ++wrong) {
    common::Rng rng(uint64_t(100 + wrong));
    Round r(7, gridOf(7), rng);
    r.deal(rng);
    const int w = cellOf(r, false);
    for (int k = 0; k < wrong; ++k) {
      ASSERT_EQ(r.tap(w).kind, TapKind::Wrong);
      // Without this the next wrong tap, or the first right one, would be ignored.
      r.setInput(true);
    }
    // Found targets still count in cellOf, so skipping k of them reaches the next one not yet
    // tapped.
    for (int k = 0; k < r.shape().K; ++k) ASSERT_EQ(r.tap(cellOf(r, true, k)).kind, TapKind::Right);
    EXPECT_TRUE(r.complete());
    EXPECT_EQ(r.taps(), r.shape().K + wrong);
    // Four wrong taps would give -1, so the expected value is held at 0.
    EXPECT_EQ(r.stars(), std::max(0, 3 - wrong));
  }
}

}  // namespace
}  // namespace games::memory
