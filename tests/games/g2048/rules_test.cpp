// The 2048 board: moves and merges line by line and on whole boards, waiting
// doublings, the score, the won flag and where new tiles come up.
#include "games/g2048/rules.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace games::g2048 {
namespace {

using Grid = std::array<int, kSize * kSize>;  // reading order, 0 = empty
using Line = std::array<int, kSize>;

Board boardOf(const Grid& g) {
  Board b;
  for (int i = 0; i < kSize * kSize; ++i)
    if (g[size_t(i)]) b.place(i / kSize + 1, i % kSize + 1, g[size_t(i)]);
  return b;
}

// Ends every slide still being drawn, as the scene does when its tweens end.
void settle(Board& b) {
  for (const Tile& t : b.tiles())
    if (t.sliding) b.slideEnded(t.id);
}

std::string show(const Grid& g) {
  std::string s;
  for (int i = 0; i < kSize * kSize; ++i) s += std::to_string(g[size_t(i)]) + (i % kSize == kSize - 1 ? " | " : " ");
  return s;
}

// --- one line, in row 2 (left and right) or column 3 (up and down) ---

struct LineCase {
  Dir dir;
  Line before;  // left to right, or top to bottom
  Line after;   // once every slide has ended
  int gained;
  bool moved;
};

Grid gridWithLine(Dir d, const Line& l) {
  Grid g{};
  for (int k = 0; k < kSize; ++k) {
    if (d == Dir::Left || d == Dir::Right)
      g[size_t(1 * kSize + k)] = l[size_t(k)];
    else
      g[size_t(k * kSize + 2)] = l[size_t(k)];
  }
  return g;
}

TEST(G2048Rules, LinesMoveAndMergeFromTheWallSide) {
  const std::vector<LineCase> cases = {
      {Dir::Left, {2, 2, 2, 2}, {4, 4, 0, 0}, 8, true},
      {Dir::Right, {2, 2, 2, 2}, {0, 0, 4, 4}, 8, true},
      {Dir::Left, {2, 2, 4, 0}, {4, 4, 0, 0}, 4, true},  // the new 4 does not merge again
      {Dir::Right, {4, 0, 0, 4}, {0, 0, 0, 8}, 8, true},
      {Dir::Left, {4, 2, 2, 0}, {4, 4, 0, 0}, 4, true},  // not 8
      {Dir::Left, {2, 0, 0, 2}, {4, 0, 0, 0}, 4, true},
      {Dir::Left, {0, 0, 0, 2}, {2, 0, 0, 0}, 0, true},
      {Dir::Right, {2, 2, 4, 4}, {0, 0, 4, 8}, 12, true},
      {Dir::Left, {8, 8, 8, 0}, {16, 8, 0, 0}, 16, true},
      {Dir::Left, {2, 4, 8, 16}, {2, 4, 8, 16}, 0, false},
      {Dir::Right, {2, 4, 2, 4}, {2, 4, 2, 4}, 0, false},
      {Dir::Up, {2, 2, 2, 2}, {4, 4, 0, 0}, 8, true},
      {Dir::Down, {2, 2, 2, 2}, {0, 0, 4, 4}, 8, true},
      {Dir::Up, {0, 4, 0, 4}, {8, 0, 0, 0}, 8, true},
      {Dir::Down, {4, 2, 2, 0}, {0, 0, 4, 4}, 4, true},
      {Dir::Down, {0, 0, 0, 2}, {0, 0, 0, 2}, 0, false},
  };
  for (const auto& c : cases) {
    Board b = boardOf(gridWithLine(c.dir, c.before));
    const MoveResult r = b.move(c.dir);
    settle(b);
    const Grid want = gridWithLine(c.dir, c.after);
    EXPECT_EQ(r.moved, c.moved) << dirName(c.dir) << " " << show(gridWithLine(c.dir, c.before));
    EXPECT_EQ(b.values(), want) << dirName(c.dir) << " " << show(gridWithLine(c.dir, c.before)) << "-> "
                                << show(b.values()) << "want " << show(want);
    EXPECT_EQ(b.score(), c.gained) << dirName(c.dir) << " " << show(gridWithLine(c.dir, c.before));
  }
}

// --- whole boards, each direction ---

struct BoardCase {
  Dir dir;
  Grid before, after;
  int gained;
};

TEST(G2048Rules, WholeBoardsInEachDirection) {
  const Grid upDown = {2, 0, 4, 2,  //
                       2, 4, 4, 0,  //
                       0, 4, 8, 2,  //
                       4, 0, 8, 2};
  const Grid leftRight = {2, 2, 0, 0,  //
                          0, 4, 0, 4,  //
                          8, 8, 8, 8,  //
                          2, 4, 2, 4};
  const std::vector<BoardCase> cases = {
      {Dir::Up, upDown, {4, 8, 8, 4, 4, 0, 16, 2, 0, 0, 0, 0, 0, 0, 0, 0}, 40},
      {Dir::Down, upDown, {0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 8, 2, 4, 8, 16, 4}, 40},
      {Dir::Left, leftRight, {4, 0, 0, 0, 8, 0, 0, 0, 16, 16, 0, 0, 2, 4, 2, 4}, 44},
      {Dir::Right, leftRight, {0, 0, 0, 4, 0, 0, 0, 8, 0, 0, 16, 16, 2, 4, 2, 4}, 44},
  };
  for (const auto& c : cases) {
    Board b = boardOf(c.before);
    EXPECT_TRUE(b.move(c.dir).moved) << dirName(c.dir);
    settle(b);
    EXPECT_EQ(b.values(), c.after) << dirName(c.dir) << ": " << show(b.values()) << "want " << show(c.after);
    EXPECT_EQ(b.score(), c.gained) << dirName(c.dir);
  }
}

TEST(G2048Rules, TilesGetTheirNewCellAtOnceAndKeepTheirIds) {
  Board b;
  const int a = b.place(1, 4, 2);
  const int c = b.place(3, 4, 8);
  const MoveResult r = b.move(Dir::Left);
  ASSERT_EQ(r.slides.size(), 2u);
  EXPECT_EQ(r.slides[0].tileId, a);
  EXPECT_EQ(r.slides[1].tileId, c);
  ASSERT_NE(b.tile(a), nullptr);
  EXPECT_EQ(b.tile(a)->col, 1);
  EXPECT_TRUE(b.tile(a)->sliding);
  EXPECT_EQ(b.at(3, 1)->id, c);
  EXPECT_EQ(b.at(3, 4), nullptr);
  EXPECT_FALSE(b.tile(c)->merged);  // marks are cleared once the move is done
}

TEST(G2048Rules, AMergedTileLeavesAtOnce) {
  Board b;
  const int keep = b.place(2, 1, 4);
  const int gone = b.place(2, 3, 4);
  const MoveResult r = b.move(Dir::Left);
  ASSERT_EQ(r.merges.size(), 1u);
  EXPECT_EQ(r.merges[0].goneId, gone);
  EXPECT_EQ(r.merges[0].intoId, keep);
  EXPECT_FALSE(r.merges[0].waits);
  EXPECT_EQ(b.tile(gone), nullptr);
  EXPECT_TRUE(r.slides.empty());  // the merged tile does not slide over
  ASSERT_EQ(r.doublings.size(), 1u);
  EXPECT_EQ(r.doublings[0].value, 8);
  EXPECT_EQ(r.doublings[0].level, 3);
  EXPECT_EQ(r.doublings[0].score, 8);
  EXPECT_EQ(b.tile(keep)->value, 8);
}

// --- doublings that wait for a slide ---

TEST(G2048Rules, ASlidingReceiverDoublesWhenItsSlideEnds) {
  Board b = boardOf(gridWithLine(Dir::Left, {0, 2, 2, 0}));
  const MoveResult r = b.move(Dir::Left);
  ASSERT_EQ(r.merges.size(), 1u);
  EXPECT_TRUE(r.merges[0].waits);
  EXPECT_TRUE(r.doublings.empty());
  const Tile* t = b.at(2, 1);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->value, 2);  // shows its old value until the slide ends
  EXPECT_TRUE(t->doublingWaits);
  EXPECT_EQ(b.score(), 0);
  const auto d = b.slideEnded(t->id);
  ASSERT_TRUE(d.has_value());
  EXPECT_EQ(d->value, 4);
  EXPECT_EQ(d->score, 4);
  EXPECT_EQ(b.at(2, 1)->value, 4);
  EXPECT_EQ(b.score(), 4);
  EXPECT_FALSE(b.slideEnded(t->id).has_value());  // once only
}

TEST(G2048Rules, AWaitingTileComparesWithItsOldValue) {
  Board b = boardOf(gridWithLine(Dir::Left, {0, 2, 2, 0}));
  b.move(Dir::Left);  // (2 waiting to be 4) at column 1
  b.place(2, 3, 2);
  // Before the slide ends the waiting tile still counts as a 2.
  const MoveResult r = b.move(Dir::Left);
  ASSERT_EQ(r.merges.size(), 1u);
  EXPECT_TRUE(r.merges[0].waits);
  settle(b);
  EXPECT_EQ(b.at(2, 1)->value, 4);  // one doubling: waiting is a mark, not a count
  EXPECT_EQ(b.score(), 4);
}

TEST(G2048Rules, SlideEndedForAGoneTileDoesNothing) {
  Board b = boardOf(gridWithLine(Dir::Left, {0, 2, 0, 0}));
  b.move(Dir::Left);
  const int id = b.at(2, 1)->id;
  b.place(2, 4, 2);
  b.move(Dir::Right);  // the sliding 2 merges into the new 2 and leaves
  EXPECT_EQ(b.tile(id), nullptr);
  EXPECT_FALSE(b.slideEnded(id).has_value());
  EXPECT_FALSE(b.slideEnded(12345).has_value());
}

TEST(G2048Rules, ATileThatMergesAwayWhileItsDoublingWaitsStillScoresIt) {
  struct Case {
    Line first;       // row 2, moved left: the 2nd tile slides to column 1 and the 3rd joins it
    int placed;       // then put at column 4 and the row moved right at once
    int score;        // after every slide has ended
    Line after;
    bool won;
  };
  const std::vector<Case> cases = {
      {{0, 2, 2, 0}, 2, 4 + 4, {0, 0, 0, 4}, false},
      {{0, 1024, 1024, 0}, 1024, 2048 + 2048, {0, 0, 0, 2048}, true},
  };
  for (const auto& c : cases) {
    Board b = boardOf(gridWithLine(Dir::Left, c.first));
    b.move(Dir::Left);
    const int waiting = b.at(2, 1)->id;
    ASSERT_TRUE(b.at(2, 1)->doublingWaits);
    b.place(2, 4, c.placed);
    const MoveResult r = b.move(Dir::Right);  // the waiting tile, still at its old value, joins the new one
    ASSERT_EQ(r.merges.size(), 1u);
    EXPECT_EQ(r.merges[0].goneId, waiting);
    EXPECT_EQ(b.tile(waiting), nullptr);
    EXPECT_EQ(b.score(), c.placed * 2);  // the receiver doubled at once
    b.clearWon();
    const auto late = b.slideEnded(waiting);  // the gone tile's slide ends: its doubling counts
    ASSERT_TRUE(late.has_value()) << c.placed;
    EXPECT_EQ(late->value, c.placed * 2);
    EXPECT_EQ(late->score, c.score);
    EXPECT_EQ(late->reachedWin, c.won);
    EXPECT_EQ(b.won(), c.won);
    EXPECT_EQ(b.score(), c.score);
    EXPECT_EQ(b.values(), gridWithLine(Dir::Right, c.after));  // the board is not changed by it
    EXPECT_FALSE(b.slideEnded(waiting).has_value());          // once only
  }
}

// --- the won flag ---

TEST(G2048Rules, Reaching2048SetsTheWonFlag) {
  Board b = boardOf(gridWithLine(Dir::Left, {1024, 1024, 0, 0}));
  const MoveResult r = b.move(Dir::Left);
  ASSERT_EQ(r.doublings.size(), 1u);
  EXPECT_TRUE(r.doublings[0].reachedWin);
  EXPECT_TRUE(b.won());
  EXPECT_EQ(b.score(), 2048);
  b.clearWon();
  EXPECT_FALSE(b.won());
  // Play goes on, above 2048 too; only 2048 itself sets the flag.
  b.place(2, 2, 2048);
  b.move(Dir::Left);
  EXPECT_EQ(b.at(2, 1)->value, 4096);
  EXPECT_EQ(b.at(2, 1)->level, 12);
  EXPECT_FALSE(b.won());
}

TEST(G2048Rules, ASlidingReceiverSetsTheWonFlagWhenItDoubles) {
  Board b = boardOf(gridWithLine(Dir::Right, {0, 1024, 1024, 0}));
  b.move(Dir::Right);
  EXPECT_FALSE(b.won());
  const Tile* t = b.at(2, 4);
  ASSERT_NE(t, nullptr);
  const auto d = b.slideEnded(t->id);
  ASSERT_TRUE(d.has_value());
  EXPECT_TRUE(d->reachedWin);
  EXPECT_TRUE(b.won());
}

// --- swipes and spawns ---

TEST(G2048Rules, ASwipeThatMovesNothingSpawnsNothing) {
  const Grid stuckLeft = {2, 4, 0, 0,  //
                          8, 0, 0, 0,  //
                          0, 0, 0, 0,  //
                          2, 0, 0, 0};
  Board b = boardOf(stuckLeft);
  common::Rng rng(7);
  const MoveResult none = b.swipe(Dir::Left, rng);
  EXPECT_FALSE(none.moved);
  EXPECT_FALSE(none.spawned.has_value());
  EXPECT_EQ(b.values(), stuckLeft);
  EXPECT_EQ(b.score(), 0);
  // The next swipe that moves spawns exactly one tile.
  const MoveResult one = b.swipe(Dir::Right, rng);
  EXPECT_TRUE(one.moved);
  ASSERT_TRUE(one.spawned.has_value());
  EXPECT_EQ(int(b.tiles().size()), 5);
  EXPECT_EQ(b.at(one.spawned->row, one.spawned->col)->id, one.spawned->id);
}

TEST(G2048Rules, AFullBoardWithoutEqualNeighboursIsStuck) {
  const Grid stuck = {2, 4, 2, 4, 4, 2, 4, 2, 2, 4, 2, 4, 4, 2, 4, 2};
  Board b = boardOf(stuck);
  common::Rng rng(3);
  for (Dir d : {Dir::Left, Dir::Right, Dir::Up, Dir::Down}) {
    EXPECT_FALSE(b.swipe(d, rng).moved) << dirName(d);
    EXPECT_EQ(b.values(), stuck);
  }
  EXPECT_FALSE(b.spawn(rng).has_value());
}

TEST(G2048Rules, SpawnValueFromADrawOfOneToTen) {
  const std::vector<std::pair<int, int>> cases = {{1, 2}, {4, 2}, {8, 2}, {9, 4}, {10, 4}};
  for (auto [draw, value] : cases) EXPECT_EQ(spawnValue(draw), value) << "draw " << draw;
}

TEST(G2048Rules, SpawnPicksAnEmptyCellInReadingOrderThenTheValue) {
  const Grid g = {2, 0, 4, 0,  //
                  0, 8, 8, 8,  //
                  2, 2, 0, 2,  //
                  0, 0, 0, 4};
  std::vector<std::pair<int, int>> empty;  // reading order
  for (int i = 0; i < kSize * kSize; ++i)
    if (!g[size_t(i)]) empty.push_back({i / kSize + 1, i % kSize + 1});
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    Board b = boardOf(g);
    common::Rng rng(seed), twin(seed);
    const auto t = b.spawn(rng);
    ASSERT_TRUE(t.has_value());
    const auto cell = empty[size_t(twin.range(0, int64_t(empty.size()) - 1))];
    const int value = twin.range(1, 10) < 9 ? 2 : 4;
    EXPECT_EQ(t->row, cell.first) << "seed " << seed;
    EXPECT_EQ(t->col, cell.second) << "seed " << seed;
    EXPECT_EQ(t->value, value) << "seed " << seed;
    EXPECT_EQ(t->level, value == 2 ? 1 : 2);
  }
}

TEST(G2048Rules, AboutOneNewTileInFiveIsAFour) {
  common::Rng rng(2048);
  int fours = 0, total = 0;
  std::array<int, kSize * kSize> perCell{};
  for (int i = 0; i < 20000; ++i) {
    Board b;
    const auto t = b.spawn(rng);
    ASSERT_TRUE(t.has_value());
    ASSERT_TRUE(t->value == 2 || t->value == 4);
    fours += t->value == 4;
    ++total;
    ++perCell[size_t((t->row - 1) * kSize + (t->col - 1))];
  }
  const double share = double(fours) / total;
  // 2/10 expected; a 1/10 split would give about 0.10.
  EXPECT_GT(share, 0.18);
  EXPECT_LT(share, 0.22);
  for (int n : perCell) {  // 1250 each on average
    EXPECT_GT(n, 1050);
    EXPECT_LT(n, 1450);
  }
}

TEST(G2048Rules, StartOfAGameIsTwoTilesOnAnEmptyBoard) {
  Board b;
  common::Rng rng(11);
  EXPECT_EQ(b.emptyCount(), 16);
  const auto first = b.spawn(rng), second = b.spawn(rng);
  ASSERT_TRUE(first && second);
  EXPECT_FALSE(first->row == second->row && first->col == second->col);
  EXPECT_EQ(b.emptyCount(), 14);
  EXPECT_EQ(b.score(), 0);
  EXPECT_FALSE(b.won());
}

}  // namespace
}  // namespace games::g2048
