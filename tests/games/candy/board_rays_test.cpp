// The scene's ray casts against the plain rules: on many seeded boards (full,
// and with cleared cells) the four rays of every gem count the same runs as
// the line rule, the swap ray allows the same pairs as the swap rule, and the
// column walks give the collapse and refill plan.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "engine/core/rng.h"
#include "engine/physics/physics.h"
#include "games/candy/board_rays.h"
#include "games/candy/rules.h"
#include "games/candy/tuning.h"

namespace games::candy {
namespace {

namespace tn = tuning;
using eng::Vec2;

Vec2 centre(Cell c) { return {tn::columnX(c.col), c.row == 0 ? tn::kFootY : tn::rowY(c.row)}; }

// A physics world holding a board's gems and feet at their cells, as the
// scene places them at rest. A body's tag is its cell: 100 x col + row.
struct World {
  eng::Physics physics;
  Board board;
  std::map<Cell, eng::BodyId> bodies;

  explicit World(const Board& b) : board(b) {
    physics.setGravity({0, 0});
    for (int col = 1; col <= kCols; ++col)
      for (int row = 0; row <= kRows; ++row)
        if (b.kind(col, row)) bodies[{col, row}] = makeGemBody(physics, centre({col, row}), row == 0, 100 * col + row, nullptr);
  }
  BoardRays rays() {
    return BoardRays(physics, [this](int tag) { return board.kind(tag / 100, tag % 100); });
  }
};

Board randomBoard(eng::Rng& rng, int kinds, double holes) {
  Board b;
  for (int col = 1; col <= kCols; ++col) {
    b.setFoot(col, int(rng.range(1, kinds)));
    for (int row = 1; row <= kRows; ++row)
      if (rng.unit() >= holes) b.set(col, row, int(rng.range(1, kinds)));
  }
  return b;
}

TEST(CandyRays, FourRaysCountTheRunsOfTheLineRule) {
  int lines = 0, footLines = 0;
  for (uint64_t seed = 1; seed <= 150; ++seed) {
    eng::Rng rng(seed);
    // Few kinds make many lines; every fifth board has cleared cells.
    const Board b = randomBoard(rng, seed % 2 ? 3 : 4, seed % 5 == 0 ? 0.25 : 0);
    World w(b);
    const BoardRays rays = w.rays();
    std::vector<Cell> matched;
    for (int col = 1; col <= kCols; ++col)
      for (int row = 1; row <= kRows; ++row) {
        const Cell c{col, row};
        if (!b.kind(c)) continue;
        const Runs byRay = rays.runs(centre(c), b.kind(c));
        const Runs byRule = runsAt(b, c);
        ASSERT_EQ(byRay.left, byRule.left) << "seed " << seed << " at " << col << "," << row;
        ASSERT_EQ(byRay.right, byRule.right) << "seed " << seed << " at " << col << "," << row;
        ASSERT_EQ(byRay.up, byRule.up) << "seed " << seed << " at " << col << "," << row;
        ASSERT_EQ(byRay.down, byRule.down) << "seed " << seed << " at " << col << "," << row;
        if (byRay.matched()) matched.push_back(c);
        if (byRay.matched() && byRay.upright() > 1 && row <= 2 && byRule.down == row) ++footLines;
      }
    EXPECT_EQ(matched, findLines(b)) << "seed " << seed;
    lines += int(matched.size());
  }
  // The boards did exercise the rule, feet included.
  EXPECT_GT(lines, 1000);
  EXPECT_GT(footLines, 20);
}

TEST(CandyRays, TheSwapRayAllowsWhatTheSwapRuleAllows) {
  int allowed = 0, refused = 0;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    eng::Rng rng(seed);
    const Board b = randomBoard(rng, 4, seed % 3 == 0 ? 0.2 : 0);
    World w(b);
    const BoardRays rays = w.rays();
    for (int c1 = 1; c1 <= kCols; ++c1)
      for (int r1 = 1; r1 <= kRows; ++r1)
        for (int c2 = 1; c2 <= kCols; ++c2)
          for (int r2 = 1; r2 <= kRows; ++r2) {
            const Cell tapped{c1, r1}, selected{c2, r2};
            if (tapped == selected || !b.kind(tapped) || !b.kind(selected)) continue;
            const bool byRay = rays.swapAllowed(centre(tapped), centre(selected), w.bodies.at(selected));
            ASSERT_EQ(byRay, canSwap(b, tapped, selected))
                << "seed " << seed << ": " << c1 << "," << r1 << " -> " << c2 << "," << r2;
            (byRay ? allowed : refused)++;
          }
  }
  EXPECT_GT(allowed, 1000);
  EXPECT_GT(refused, 20000);
}

TEST(CandyRays, ColumnWalksGiveTheCollapseAndRefillPlan) {
  for (uint64_t seed = 1; seed <= 200; ++seed) {
    eng::Rng rng(seed);
    const Board b = randomBoard(rng, 5, 0.1 + 0.6 * rng.unit());
    World w(b);
    const BoardRays rays = w.rays();
    const RefillPlan plan = planRefill(b);
    std::vector<Fall> falls;
    std::vector<int> counts;
    for (int col = 1; col <= kCols; ++col) {
      // The collapse, walked up the column as the scene does.
      double target = tn::kFootY - tn::kCell;
      int moved = 0;
      for (int tag : rays.columnUp(centre({col, 0}))) {
        const Cell at{tag / 100, tag % 100};
        ASSERT_EQ(at.col, col);
        if (centre(at).y < target - 0.5) {
          const int toRow = int(std::lround((tn::rowY(1) - target) / tn::kCell)) + 1;
          falls.push_back({col, at.row, toRow, kFallBaseMs + kFallStepMs * moved});
          ++moved;
        }
        target -= tn::kCell;
      }
      counts.push_back(rays.columnCount(centre({col, 0})));
    }
    EXPECT_EQ(falls, plan.falls) << "seed " << seed;
    for (int col = 1; col <= kCols; ++col) {
      int fresh = 0;
      for (const NewGem& n : plan.fresh) fresh += n.col == col;
      EXPECT_EQ(kRows - counts[size_t(col - 1)], fresh) << "seed " << seed << " column " << col;
    }
  }
}

}  // namespace
}  // namespace games::candy
