// The three shipped level packs, loaded through the real loader.
#include <gtest/gtest.h>

#include <set>

#include "games/rush/round_data.h"
#include "games/rush/rules_explore.h"
#include "games/rush/rules_solver.h"
#include "reference_search.h"

namespace {

using namespace games::rush;

// How hard each pack's levels are, in least moves.
struct PackRange {
  int least, most;
};
const PackRange kPackRanges[kPackCount] = {{5, 5}, {8, 31}, {30, 45}};

class RushShippedLevels : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    for (int p = 1; p <= kPackCount; ++p) {
      std::string why;
      auto levels = loadPack(LUMENO_SOURCE_DIR "/games/rush/data/" + packFileName(p), &why);
      ASSERT_TRUE(levels.has_value()) << why;
      s_packs[p - 1] = std::move(*levels);
    }
  }
  static const Level& level(int pack, int n) { return s_packs[pack - 1].at(static_cast<size_t>(n - 1)); }
  static inline std::vector<Level> s_packs[kPackCount];
};

TEST_F(RushShippedLevels, EveryLevelObeysTheRules) {
  for (int p = 1; p <= kPackCount; ++p) {
    ASSERT_EQ(s_packs[p - 1].size(), 30u);
    for (int n = 1; n <= kLevelsPerPack; ++n) {
      const Board& board = level(p, n).start();
      SCOPED_TRACE("pack " + std::to_string(p) + " level " + std::to_string(n));
      // Cell by cell: every used piece on the grid, no cell covered twice.
      int used = 0, covered = 0;
      for (int i = 1; i <= kPieceCount; ++i) {
        const Placement& pl = board.piece(i);
        if (!pl.used) continue;
        ++used;
        covered += pl.length;
        for (int k = 0; k < pl.length; ++k) {
          const int c = pl.col + (pl.vertical ? 0 : k), r = pl.row + (pl.vertical ? k : 0);
          EXPECT_TRUE(c >= 0 && c < kGridSize && r >= 0 && r < kGridSize) << "piece " << i << " off the grid";
          EXPECT_EQ(board.pieceAt(c, r), i) << "piece " << i << " overlaps";
        }
        if (i != kCaterpillar) {
          EXPECT_FALSE(!pl.vertical && pl.row == kExitRow) << "piece " << i << " lies in row 3";
        }
      }
      int occupied = 0;
      for (int c = 0; c < kGridSize; ++c)
        for (int r = 0; r < kGridSize; ++r) occupied += board.pieceAt(c, r) != 0;
      EXPECT_EQ(occupied, covered);
      EXPECT_GE(used, 6);
      EXPECT_LE(used, 14);
      // The caterpillar lies in row 3, its x 388, 478, 568 or 658: off the right wall.
      const Placement& cat = board.piece(kCaterpillar);
      EXPECT_TRUE(cat.used);
      EXPECT_FALSE(cat.vertical);
      EXPECT_EQ(centreOf(cat).y, 275);
      EXPECT_TRUE(std::set<double>({388, 478, 568, 658}).count(centreOf(cat).x)) << centreOf(cat).x;
    }
  }
}

TEST_F(RushShippedLevels, RecordsAreTheLeastMoves) {
  Solver solver;
  for (int p = 1; p <= kPackCount; ++p) {
    for (int n = 1; n <= kLevelsPerPack; ++n) {
      const Level& l = level(p, n);
      SCOPED_TRACE("pack " + std::to_string(p) + " level " + std::to_string(n));
      EXPECT_EQ(solver.leastMoves(l.start()), l.record());
    }
  }
}

TEST_F(RushShippedLevels, EachPackIsHarderThanTheLastAndRisesWithinItself) {
  for (int p = 1; p <= kPackCount; ++p) {
    SCOPED_TRACE("pack " + std::to_string(p));
    int thirds[3] = {};
    for (int n = 1; n <= kLevelsPerPack; ++n) {
      const int record = level(p, n).record();
      EXPECT_GE(record, kPackRanges[p - 1].least) << "level " << n;
      EXPECT_LE(record, kPackRanges[p - 1].most) << "level " << n;
      thirds[(n - 1) / 10] += record;
    }
    if (kPackRanges[p - 1].least < kPackRanges[p - 1].most) {  // roughly rising: each ten harder than the last
      EXPECT_LT(thirds[0], thirds[1]);
      EXPECT_LT(thirds[1], thirds[2]);
    }
  }
  // The hardest of all is the last level of pack 3.
  for (int p = 1; p <= kPackCount; ++p)
    for (int n = 1; n <= kLevelsPerPack; ++n) EXPECT_LE(level(p, n).record(), level(3, 30).record());
}

TEST_F(RushShippedLevels, PlainSearchAgreesOnEveryRecord) {
  for (int p = 1; p <= kPackCount; ++p) {
    for (int n = 1; n <= kLevelsPerPack; ++n) {
      const Level& l = level(p, n);
      EXPECT_EQ(rush_test::referenceLeastMoves(l.start()), l.record())
          << "pack " << p << " level " << n;
    }
  }
}

TEST_F(RushShippedLevels, NoTwoLevelsAlike) {
  // Not the same board, and not two starts of one puzzle either (one reachable
  // from the other, whatever the piece numbers).
  std::set<std::string> keys;
  std::set<std::vector<int>> boards;
  Explorer explorer;
  Component component;
  for (int p = 1; p <= kPackCount; ++p) {
    for (int n = 1; n <= kLevelsPerPack; ++n) {
      const Board& board = level(p, n).start();
      const StateCodec codec(board);
      ASSERT_TRUE(explorer.explore(codec, codec.encode(board), component));
      EXPECT_TRUE(keys.insert(componentKey(codec, component)).second) << "pack " << p << " level " << n;
      std::vector<int> cells;
      for (int i = 1; i <= kPieceCount; ++i) {
        const Placement& pl = board.piece(i);
        cells.insert(cells.end(), {pl.used, pl.vertical, pl.col, pl.row});
      }
      EXPECT_TRUE(boards.insert(cells).second) << "pack " << p << " level " << n;
    }
  }
}

// Cells of the used pieces, columns and rows from 1: piece, standing, column, row.
struct Cells {
  int piece;
  bool vertical;
  int col, row;
};

void expectLayout(const Level& l, std::initializer_list<Cells> used) {
  const Board& board = l.start();
  std::set<int> listed;
  for (const Cells& c : used) {
    listed.insert(c.piece);
    const Placement& p = board.piece(c.piece);
    EXPECT_TRUE(p.used) << "piece " << c.piece;
    EXPECT_EQ(p.vertical, c.vertical) << "piece " << c.piece;
    EXPECT_EQ(p.col + 1, c.col) << "piece " << c.piece;
    EXPECT_EQ(p.row + 1, c.row) << "piece " << c.piece;
  }
  for (int i = 1; i <= kPieceCount; ++i) {
    if (listed.count(i)) continue;
    EXPECT_FALSE(board.piece(i).used) << "piece " << i;
  }
}

TEST_F(RushShippedLevels, FirstLevelOfPackOneIsAsGiven) {
  EXPECT_EQ(level(1, 1).record(), 5);
  expectLayout(level(1, 1), {{1, false, 1, 3},
                             {2, true, 6, 2},
                             {3, false, 3, 1},
                             {4, false, 1, 2},
                             {9, false, 1, 1},
                             {10, true, 1, 4},
                             {11, true, 3, 2},
                             {13, true, 5, 1},
                             {14, true, 4, 2}});
}

TEST_F(RushShippedLevels, FirstLevelOfPackTwoIsAsGiven) {
  EXPECT_EQ(level(2, 1).record(), 8);
  expectLayout(level(2, 1), {{1, false, 2, 3},
                             {9, false, 1, 1},
                             {10, true, 1, 5},
                             {11, false, 5, 5},
                             {13, true, 1, 2},
                             {14, true, 4, 2},
                             {15, false, 3, 6},
                             {16, true, 6, 1}});
}

TEST_F(RushShippedLevels, LastLevelOfPackThreeIsAsGiven) {
  EXPECT_EQ(level(3, 30).record(), 45);
  expectLayout(level(3, 30), {{1, false, 3, 3},
                              {2, true, 6, 4},
                              {3, true, 3, 1},
                              {4, false, 5, 1},
                              {5, false, 5, 6},
                              {9, false, 1, 1},
                              {10, false, 1, 6},
                              {11, true, 4, 5},
                              {12, false, 1, 2},
                              {14, true, 1, 3},
                              {15, false, 2, 4},
                              {16, true, 5, 2}});
}

}  // namespace
