// Candy's rules: the line rule with the feet, the swap rule, the collapse and
// refill plan, the kind draw, the chain bonus, the idle limit and whole swaps
// played out.
#include "games/candy/rules.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace games::candy {
namespace {

// A board written as it looks: rows top (row 6) first, one digit a gem
// ('.' empty), and the feet under them.
Board parse(const std::vector<std::string>& topFirst, const std::string& feet) {
  Board b;
  for (size_t r = 0; r < topFirst.size(); ++r)
    for (size_t c = 0; c < topFirst[r].size(); ++c) {
      const char ch = topFirst[r][c];
      b.set(int(c) + 1, kRows - int(r), ch == '.' ? 0 : ch - '0');
    }
  for (size_t c = 0; c < feet.size(); ++c) b.setFoot(int(c) + 1, feet[c] - '0');
  return b;
}

std::string show(const Board& b) {
  std::string s;
  for (int row = kRows; row >= 0; --row) {
    for (int col = 1; col <= kCols; ++col) s += char('0' + b.kind(col, row));
    s += row == 1 ? "\n---------\n" : "\n";
  }
  return s;
}

// No line anywhere: neighbours across differ by 1 and up by 2 (mod 4), and
// each foot differs from the gem on it.
const std::vector<std::string> kQuiet = {
    "341234123",  // row 6
    "123412341",  // row 5
    "341234123",  // row 4
    "123412341",  // row 3
    "341234123",  // row 2
    "123412341",  // row 1
};
const std::string kQuietFeet = "234123412";

TEST(CandyRules, TheQuietBoardHasNoLine) {
  const Board b = parse(kQuiet, kQuietFeet);
  ASSERT_TRUE(b.full());
  EXPECT_TRUE(findLines(b).empty()) << show(b);
}

struct LineCase {
  const char* what;
  std::vector<std::string> rows;
  std::string feet;
  std::vector<Cell> cleared;
};

TEST(CandyRules, LinesAndWhatTheyClear) {
  const std::vector<LineCase> cases = {
      {"a row of three",
       {"341234123", "123412341", "341234123", "123555341", "341234123", "123412341"}, kQuietFeet,
       {{4, 3}, {5, 3}, {6, 3}}},
      {"a row of four",
       {"341234123", "123412341", "341234123", "123412341", "341234123", "166662341"}, kQuietFeet,
       {{2, 1}, {3, 1}, {4, 1}, {5, 1}}},
      {"a column of three",
       {"341234123", "123472341", "341274123", "123472341", "341234123", "123412341"}, kQuietFeet,
       {{5, 3}, {5, 4}, {5, 5}}},
      {"a cross of five",
       {"341234123", "123462341", "341666123", "123462341", "341234123", "123412341"}, kQuietFeet,
       {{4, 4}, {5, 3}, {5, 4}, {5, 5}, {6, 4}}},
      {"two at the bottom on a foot of their kind",
       {"341234123", "123412341", "341234123", "123412341", "341734123", "123712341"}, "234723412",
       {{4, 1}, {4, 2}}},
      {"one on a foot of its kind is no line",
       {"341234123", "123412341", "341234123", "123412341", "341234123", "123712341"}, "234723412", {}},
      {"two at the bottom on a foot of another kind",
       {"341234123", "123412341", "341234123", "123412341", "341734123", "123712341"}, "234123412", {}},
      {"two in a row beside a foot: feet only count up their column",
       {"341234123", "123412341", "341234123", "123412341", "341234123", "771412341"}, "734123412", {}},
      {"two apart with another kind between",
       {"341234123", "123412341", "341234123", "123412341", "341234123", "121412341"}, kQuietFeet, {}},
      {"a column of three on a foot of its kind: the foot stays",
       {"341234123", "123412341", "341234123", "523412341", "541234123", "523412341"}, "534123412",
       {{1, 1}, {1, 2}, {1, 3}}},
  };
  for (const auto& c : cases) {
    const Board b = parse(c.rows, c.feet);
    EXPECT_EQ(findLines(b), c.cleared) << c.what << "\n" << show(b);
  }
}

TEST(CandyRules, RunsCountIntoTheFootOnlyFromAnUnbrokenColumn) {
  const Board b = parse({"341234123", "123412341", "341234123", "623412341", "641234123", "623412341"}, "634123412");
  const Runs bottom = runsAt(b, {1, 1});
  EXPECT_EQ(bottom.down, 1);
  EXPECT_EQ(bottom.up, 2);
  const Runs top = runsAt(b, {1, 3});
  EXPECT_EQ(top.down, 3);  // rows 2, 1 and the foot
  EXPECT_EQ(top.up, 0);
  EXPECT_EQ(top.across(), 0);
}

TEST(CandyRules, RaysPassOverEmptyCells) {
  Board b = parse(kQuiet, kQuietFeet);
  b.set(1, 1, 5);
  b.set(2, 1, 0);
  b.set(3, 1, 5);
  b.set(4, 1, 5);
  EXPECT_EQ(findLines(b), (std::vector<Cell>{{1, 1}, {3, 1}, {4, 1}}));
}

TEST(CandyRules, ScoresOfSwapsThatMakeLines) {
  struct ScoreCase {
    const char* what;
    std::vector<std::string> rows;
    Cell a, b;
    int firstStep;
  };
  // Each swap lines up a shape of 6s on the quiet board; the first clearing
  // step is that shape alone.
  const std::vector<ScoreCase> cases = {
      {"three across", {"341234123", "123412341", "341234123", "123412341", "341664123", "123416341"}, {6, 1}, {6, 2}, 75},
      {"a row of three and a column of three sharing a gem",
       {"341634123", "123612341", "341266123", "123612341", "341234123", "123412341"}, {4, 4}, {4, 3}, 125},
  };
  for (const auto& c : cases) {
    KindDraw draw;
    common::Rng rng(7);
    const Board b = parse(c.rows, kQuietFeet);
    const Outcome o = playSwap(b, c.a, c.b, kStartKinds, draw, rng);
    ASSERT_FALSE(o.steps.empty()) << c.what << "\n" << show(b);
    EXPECT_EQ(o.steps[0].points, c.firstStep) << c.what;
    EXPECT_EQ(o.steps[0].points, kPointsPerGem * int(o.steps[0].cells.size()));
    EXPECT_FALSE(o.undone) << c.what;
    EXPECT_TRUE(o.board.full());
  }
}

TEST(CandyRules, ASwapWithNoLineIsUndone) {
  const Board b = parse(kQuiet, kQuietFeet);
  KindDraw draw;
  common::Rng rng(3);
  for (int col = 1; col < kCols; ++col) {
    const Outcome o = playSwap(b, {col, 2}, {col + 1, 2}, kStartKinds, draw, rng);
    EXPECT_TRUE(o.steps.empty());
    EXPECT_TRUE(o.undone);
    EXPECT_EQ(o.board, b) << show(o.board);
    EXPECT_EQ(o.kinds, kStartKinds);
  }
}

TEST(CandyRules, OnAFullBoardOnlyTheFourNeighboursSwap) {
  const Board b = parse(kQuiet, kQuietFeet);
  for (int c1 = 1; c1 <= kCols; ++c1)
    for (int r1 = 1; r1 <= kRows; ++r1)
      for (int c2 = 1; c2 <= kCols; ++c2)
        for (int r2 = 1; r2 <= kRows; ++r2) {
          if (c1 == c2 && r1 == r2) continue;
          const bool neighbours = std::abs(c1 - c2) + std::abs(r1 - r2) == 1;
          EXPECT_EQ(canSwap(b, {c1, r1}, {c2, r2}), neighbours) << c1 << "," << r1 << " -> " << c2 << "," << r2;
        }
}

TEST(CandyRules, WhatTheSwapRayMeets) {
  const Board b = parse(kQuiet, kQuietFeet);
  // Two cells along a row: the gem between, then the selected one.
  EXPECT_EQ(cellsOnSegment(b, {2, 3}, {4, 3}), (std::vector<Cell>{{3, 3}, {4, 3}}));
  // A knight's move passes between the gems beside it.
  EXPECT_EQ(cellsOnSegment(b, {2, 3}, {4, 4}), (std::vector<Cell>{{4, 4}}));
  EXPECT_FALSE(canSwap(b, {2, 3}, {4, 4}));
  // Four across and one up grazes the first gem beside the start.
  EXPECT_EQ(cellsOnSegment(b, {1, 1}, {5, 2}), (std::vector<Cell>{{2, 1}, {4, 2}, {5, 2}}));
  // Over an empty cell the ray meets only the gem beyond it (the board is
  // always full when it takes taps, so this never comes up in play).
  Board gap = b;
  gap.set(3, 3, 0);
  EXPECT_TRUE(canSwap(gap, {2, 3}, {4, 3}));
  EXPECT_FALSE(canSwap(gap, {2, 3}, {3, 4}));
}

TEST(CandyRules, CollapseAndRefillPlan) {
  Board b = parse(kQuiet, kQuietFeet);
  // Column 2: rows 2 and 4 cleared. Column 5: all cleared. Column 9: row 6 only.
  b.set(2, 2, 0);
  b.set(2, 4, 0);
  for (int r = 1; r <= kRows; ++r) b.set(5, r, 0);
  b.set(9, 6, 0);
  const RefillPlan p = planRefill(b);
  EXPECT_EQ(p.falls, (std::vector<Fall>{{2, 3, 2, 100}, {2, 5, 3, 150}, {2, 6, 4, 200}}));
  EXPECT_EQ(p.fresh, (std::vector<NewGem>{{2, 1, 5, 300},
                                          {2, 2, 6, 350},
                                          {5, 1, 1, 300},
                                          {5, 2, 2, 350},
                                          {5, 3, 3, 400},
                                          {5, 4, 4, 450},
                                          {5, 5, 5, 500},
                                          {5, 6, 6, 550},
                                          {9, 1, 6, 300}}));
  Board after = b;
  applyFalls(after, p);
  EXPECT_EQ(after.kind(2, 2), b.kind(2, 3));
  EXPECT_EQ(after.kind(2, 3), b.kind(2, 5));
  EXPECT_EQ(after.kind(2, 4), b.kind(2, 6));
  EXPECT_EQ(after.kind(2, 5), 0);
  EXPECT_EQ(after.kind(2, 1), b.kind(2, 1));
  EXPECT_EQ(after.foot(2), b.foot(2));
}

TEST(CandyRules, AnEmptyBoardFillsBottomUpWithSixFreshGemsAColumn) {
  const RefillPlan p = planRefill(Board{});
  EXPECT_TRUE(p.falls.empty());
  ASSERT_EQ(p.fresh.size(), size_t(kCols * kRows));
  for (size_t n = 0; n < p.fresh.size(); ++n) {
    EXPECT_EQ(p.fresh[n].col, int(n) / kRows + 1);
    EXPECT_EQ(p.fresh[n].row, p.fresh[n].i);
  }
}

TEST(CandyRules, ConsecutiveKindsNeverRepeat) {
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    common::Rng rng(seed);
    KindDraw draw;
    int prev = 0;
    for (int kinds = kStartKinds; kinds <= kMaxKinds; ++kinds) {
      std::set<int> seen;
      for (int n = 0; n < 2000; ++n) {
        const int k = draw.next(rng, kinds);
        ASSERT_GE(k, 1);
        ASSERT_LE(k, kinds);
        ASSERT_NE(k, prev) << "seed " << seed << " draw " << n;
        EXPECT_EQ(draw.last(), k);
        seen.insert(k);
        prev = k;
      }
      EXPECT_EQ(int(seen.size()), kinds);
    }
    // A new game goes back to 4 kinds and still does not repeat the last one.
    for (int n = 0; n < 200; ++n) {
      const int k = draw.next(rng, kStartKinds);
      ASSERT_NE(k, prev);
      prev = k;
    }
  }
}

TEST(CandyRules, KindsGrowByOnePerBonusToSeven) {
  struct Case {
    int kinds, chain, after;
  };
  for (const Case& c : std::vector<Case>{
           {4, 0, 4}, {4, 1, 4}, {4, 2, 5}, {5, 3, 6}, {6, 9, 7}, {7, 2, 7}, {7, 1, 7}}) {
    EXPECT_EQ(kindsAfterChain(c.kinds, c.chain), c.after) << c.kinds << " kinds, chain " << c.chain;
  }
  int kinds = kStartKinds;
  for (int bonus = 0; bonus < 10; ++bonus) kinds = kindsAfterChain(kinds, kBonusChain);
  EXPECT_EQ(kinds, kMaxKinds);
}

TEST(CandyRules, IdleLimitIsFortySeconds) {
  const int64_t made = 1620;
  EXPECT_FALSE(idleOver(made + 39000, made));
  EXPECT_FALSE(idleOver(made + 40000, made));
  EXPECT_TRUE(idleOver(made + 40001, made));
  EXPECT_TRUE(idleOver(made + 41000, made));
}

TEST(CandyRules, PlayedOutSwapsKeepTheBoardFullAndStackedNewGemsApart) {
  // Random boards: every swap that makes a line is played out; the board is
  // full after it, its fresh gems never repeat a kind one after another, the
  // steps score 25 a gem, and only a chain of two or more raises the kinds.
  for (uint64_t seed = 1; seed <= 200; ++seed) {
    common::Rng rng(seed);
    KindDraw draw;
    Board b;
    for (int col = 1; col <= kCols; ++col) {
      b.setFoot(col, draw.next(rng, kStartKinds));
      for (int row = 1; row <= kRows; ++row) b.set(col, row, draw.next(rng, kStartKinds));
    }
    // Vertical neighbours made one after another never match.
    for (int col = 1; col <= kCols; ++col)
      for (int row = 1; row <= kRows; ++row) ASSERT_NE(b.kind(col, row), b.kind(col, row - 1));
    const auto swap = findLineSwap(b);
    if (!swap) continue;
    const Outcome o = playSwap(b, swap->first, swap->second, kStartKinds, draw, rng);
    ASSERT_FALSE(o.steps.empty());
    EXPECT_TRUE(o.board.full());
    for (const auto& s : o.steps) EXPECT_EQ(s.points, kPointsPerGem * int(s.cells.size()));
    EXPECT_EQ(o.kinds, o.steps.size() >= 2 ? kStartKinds + 1 : kStartKinds);
    EXPECT_TRUE(findLines(o.board).empty() || o.undone) << show(o.board);
  }
}

}  // namespace
}  // namespace games::candy
