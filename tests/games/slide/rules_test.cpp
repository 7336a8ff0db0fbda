// The slide puzzle's rules: grid geometry, snapping, the mix, the board of
// swaps, the star rating and the clock in whole seconds.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <set>

#include "games/slide/rules.h"

namespace {

using namespace games::slide;

const Grid k3x4{3, 4}, k4x4{4, 4}, k4x5{4, 5};

TEST(SlideGrid, CellsAndCentres) {
  struct Case { Grid g; double w, h; int cell; Point centre; };
  const Case cases[] = {
      {k3x4, 160, 160, 1, {328, 160}},  {k3x4, 160, 160, 12, {808, 480}}, {k3x4, 160, 160, 6, {488, 320}},
      {k4x4, 160, 120, 1, {328, 140}},  {k4x4, 160, 120, 16, {808, 500}}, {k4x5, 128, 120, 1, {312, 140}},
      {k4x5, 128, 120, 20, {824, 500}}, {k4x5, 128, 120, 7, {440, 260}},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(c.g.cellW(), c.w);
    EXPECT_DOUBLE_EQ(c.g.cellH(), c.h);
    EXPECT_EQ(c.g.centre(c.cell), c.centre) << "cell " << c.cell << " of " << c.g.rows << "x" << c.g.cols
                                            << " at " << c.g.centre(c.cell).x << "," << c.g.centre(c.cell).y;
  }
  // Numbered row by row.
  EXPECT_EQ(k4x5.cellAt(2, 1), 6);
  EXPECT_EQ(k4x5.rowOf(6), 2);
  EXPECT_EQ(k4x5.colOf(6), 1);
  EXPECT_EQ(k4x5.cellAt(0, 1), 0);
  EXPECT_EQ(k4x5.cellAt(1, 6), 0);
  EXPECT_EQ(k4x5.cellAt(5, 5), 0);
}

TEST(SlideSnap, RoundsHalvesDown) {
  struct Case { double v, want; };
  const Case cases[] = {{2.5, 2}, {-0.5, -1}, {1.5, 1}, {1.51, 2}, {0.49, 0}, {-0.51, -1}, {-1.5, -2}, {3, 3}};
  for (const auto& c : cases) EXPECT_EQ(snapRound(c.v), c.want) << c.v;
}

TEST(SlideSnap, ReleasePointsGoToTheNearestCellOrOutside) {
  // 3 x 4: X0 = 328, Y0 = 160, cells 160 x 160.
  struct Case { Point p; int cell; Point target; };
  const Case cases[] = {
      {{330, 170}, 1, {328, 160}},
      {{408, 160}, 1, {328, 160}},   // halfway between columns 1 and 2: the lower one
      {{409, 160}, 2, {488, 160}},
      {{328, 240}, 1, {328, 160}},   // halfway between rows 1 and 2
      {{328, 241}, 5, {328, 320}},
      {{888, 560}, 12, {808, 480}},  // the bottom-right corner of the picture, on the halves
      {{889, 480}, 0, {968, 480}},   // right of the board
      {{500, 50}, 0, {488, 0}},      // above it
      {{700, 700}, 0, {648, 640}},   // below it
  };
  for (const auto& c : cases) {
    const Snap s = snap(k3x4, c.p);
    EXPECT_EQ(s.cell, c.cell) << c.p.x << "," << c.p.y;
    EXPECT_EQ(s.target, c.target) << c.p.x << "," << c.p.y << " -> " << s.target.x << "," << s.target.y;
  }
}

TEST(SlideSnap, TheStripLeftOfTheFirstColumnEndsOnACellOrOutside) {
  // The board's left edge is x = 248; the first column's centre X0 = 328 (3 x 4, 4 x 4) or 312 (4 x 5).
  for (const Grid& g : {k3x4, k4x4, k4x5}) {
    const double edge = kBoardLeft;
    for (double x = edge - g.cellW() + 1; x <= edge + 1; x += 0.5) {
      const Snap s = snap(g, {x, g.origin().y});
      if (x > edge) {
        EXPECT_EQ(s.cell, 1) << "x " << x;
        EXPECT_EQ(s.target, g.origin());
      } else {
        EXPECT_EQ(s.cell, 0) << "x " << x;  // on or left of the edge: outside, back to the mark
        EXPECT_EQ(s.col, 0);
      }
    }
  }
}

TEST(SlideMix, FollowsTheSwapRule) {
  // The same draws, replayed by hand: swap entry i with entry j for i = 1..n.
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    common::Rng a(seed), b(seed);
    const auto p = makePermutation(12, a);
    std::vector<int> want(12);
    bool moved = false;
    while (!moved) {
      std::iota(want.begin(), want.end(), 1);
      for (int i = 0; i < 12; ++i) std::swap(want[size_t(i)], want[size_t(b.range(1, 12) - 1)]);
      for (int i = 0; i < 12; ++i) moved = moved || want[size_t(i)] != i + 1;
    }
    EXPECT_EQ(p, want) << "seed " << seed;
  }
}

TEST(SlideMix, IsAPermutationAndNeverTheUnmixedOrder) {
  common::Rng rng(7);
  for (int n : {12, 16, 20}) {
    std::vector<int> id(static_cast<size_t>(n));
    std::iota(id.begin(), id.end(), 1);
    for (int k = 0; k < 500; ++k) {
      auto p = makePermutation(n, rng);
      EXPECT_NE(p, id);
      std::sort(p.begin(), p.end());
      EXPECT_EQ(p, id);
    }
  }
  // Two tiles: the only mixed order is the swap.
  common::Rng r2(3);
  for (int k = 0; k < 50; ++k) EXPECT_EQ(makePermutation(2, r2), (std::vector<int>{2, 1}));
}

TEST(SlideMix, MinimumSwapsIsTilesMinusCycles) {
  struct Case { std::vector<int> p; int cycles, swaps; };
  const Case cases[] = {
      {{1, 2, 3, 4}, 4, 0},
      {{2, 1, 3, 4}, 3, 1},
      {{2, 3, 4, 1}, 1, 3},
      {{2, 1, 4, 3}, 2, 2},
      {{3, 1, 2, 5, 4, 6}, 3, 3},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cycleCount(c.p), c.cycles);
    EXPECT_EQ(minimumSwaps(c.p), c.swaps);
  }
}

TEST(SlideStars, LimitsPerClass) {
  // For each size: the last move count of 3, 2 and 1 stars.
  struct Case { int n, three, two, one; };
  const Case cases[] = {{12, 8, 16, 20}, {16, 12, 20, 24}, {20, 16, 24, 28}};
  for (const auto& c : cases) {
    EXPECT_EQ(starsFor(0, c.n), 3);
    EXPECT_EQ(starsFor(c.three, c.n), 3);
    EXPECT_EQ(starsFor(c.three + 1, c.n), 2);
    EXPECT_EQ(starsFor(c.two, c.n), 2);
    EXPECT_EQ(starsFor(c.two + 1, c.n), 1);
    EXPECT_EQ(starsFor(c.one, c.n), 1);
    EXPECT_EQ(starsFor(c.one + 1, c.n), 0);
    EXPECT_EQ(starsFor(200, c.n), 0);
  }
}

TEST(SlideClock, WholeSeconds) {
  EXPECT_EQ(elapsedSeconds(0, 999), 0);
  EXPECT_EQ(elapsedSeconds(0, 1000), 1);
  EXPECT_EQ(elapsedSeconds(1999, 2000), 1);  // both ends are cut to whole seconds first
  EXPECT_EQ(elapsedSeconds(4300, 16250), 12);
}

// A board of 3 x 4 with tiles 1 and 2 changed over, the rest at home.
Board nearlySolved() {
  std::vector<int> cells(12);
  std::iota(cells.begin(), cells.end(), 1);
  std::swap(cells[0], cells[1]);
  return Board(k3x4, cells);
}

TEST(SlideBoard, KnowsWhoLiesWhere) {
  const Board b(k3x4, {3, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  EXPECT_EQ(b.cellOf(1), 3);
  EXPECT_EQ(b.tileAt(3), 1);
  EXPECT_EQ(b.tileAt(1), 2);
  EXPECT_EQ(b.layout(), (std::vector<int>{2, 3, 1, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  EXPECT_FALSE(b.solved());
}

TEST(SlideBoard, ASwapPutsTilesHome) {
  Board b = nearlySolved();
  // Tile 1 lies in cell 2 (488, 160): drag it onto cell 1.
  const Release r = b.release(1, {335, 150});
  EXPECT_FALSE(r.back);
  EXPECT_EQ(r.from, 2);
  EXPECT_EQ(r.to, 1);
  EXPECT_EQ(r.partner, 2);
  EXPECT_EQ(r.snap.target, k3x4.centre(1));
  EXPECT_EQ(b.moves(), 1);
  EXPECT_TRUE(b.solved());
}

TEST(SlideBoard, EveryReleaseCounts) {
  Board b = nearlySolved();
  // Outside the board: back to the mark, counted.
  Release r = b.release(5, {100, 320});
  EXPECT_TRUE(r.back);
  EXPECT_EQ(r.to, 5);
  EXPECT_EQ(r.partner, 0);
  EXPECT_EQ(b.moves(), 1);
  // On its own cell: stays, counted.
  r = b.release(5, {340, 330});
  EXPECT_FALSE(r.back);
  EXPECT_EQ(r.to, 5);
  EXPECT_EQ(r.partner, 0);
  EXPECT_EQ(b.moves(), 2);
  // In the strip left of the first column: back to the mark, counted.
  r = b.release(5, {247, 320});
  EXPECT_TRUE(r.back);
  EXPECT_EQ(b.moves(), 3);
  EXPECT_EQ(b.layout(), nearlySolved().layout());
  // Halfway between cells 5 and 6 (x 408): the lower cell, its own.
  r = b.release(5, {408, 320});
  EXPECT_EQ(r.to, 5);
  EXPECT_EQ(r.partner, 0);
  // Halfway between cells 6 and 7 (x 568): cell 6.
  r = b.release(5, {568, 320});
  EXPECT_EQ(r.to, 6);
  EXPECT_EQ(r.partner, 6);
  EXPECT_EQ(b.tileAt(6), 5);
  EXPECT_EQ(b.tileAt(5), 6);
  EXPECT_EQ(b.moves(), 5);
}

TEST(SlideBoard, SolvingAMixTakesItsMinimumSwaps) {
  // Putting each cell's rightful tile in place, cell by cell, takes n - cycles swaps.
  common::Rng rng(11);
  for (const Grid& g : {k3x4, k4x4, k4x5}) {
    for (int k = 0; k < 50; ++k) {
      const auto p = makePermutation(g.count(), rng);
      Board b(g, p);
      for (int cell = 1; cell <= g.count(); ++cell) {
        if (b.tileAt(cell) == cell) continue;
        const Point c = g.centre(cell);
        b.release(cell, {c.x + 3, c.y - 3});  // tile `cell` dropped onto its home
      }
      EXPECT_TRUE(b.solved());
      EXPECT_EQ(b.moves(), minimumSwaps(p));
    }
  }
}

}  // namespace
