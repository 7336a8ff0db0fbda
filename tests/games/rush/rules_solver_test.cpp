#include "games/rush/rules_solver.h"

#include <gtest/gtest.h>

#include <set>

#include "games/rush/round_data.h"
#include "games/rush/rules_explore.h"
#include "games/rush/rules_state.h"
#include "reference_search.h"

namespace {

using namespace games::rush;

std::vector<Level> pack(int number) {
  std::string why;
  auto levels = loadPack(LUMENO_SOURCE_DIR "/games/rush/data/" + packFileName(number), &why);
  EXPECT_TRUE(levels.has_value()) << why;
  return levels.value_or(std::vector<Level>{});
}

// Pack 1 level 1 as a board: five moves.
Board firstLevel() { return pack(1).at(0).start(); }

// Every move of a board, found through Board's own rules.
std::set<std::vector<int>> movesByBoard(const Board& b) {
  std::set<std::vector<int>> out;
  for (int n = 1; n <= kPieceCount; ++n) {
    if (!b.piece(n).used) continue;
    const auto reach = b.reach(n);
    for (int cells = reach.back; cells <= reach.ahead; ++cells) {
      if (cells == 0) continue;
      Board next = b;
      EXPECT_TRUE(next.slide(n, cells));
      out.insert(rush_test::positionsOf(next));
    }
  }
  return out;
}

TEST(RushStateCodec, SuccessorsAreExactlyTheBoardsMoves) {
  // Along every level's solution, the packed moves must equal the board's moves.
  Solver solver;
  for (int p = 1; p <= kPackCount; ++p) {
    for (const Level& level : pack(p)) {
      Board b = level.start();
      const StateCodec codec(b);
      const auto solution = solver.solve(b);
      ASSERT_TRUE(solution.has_value());
      for (const SolverMove& m : solution->path) {
        const uint64_t state = codec.encode(b);
        EXPECT_EQ(codec.decode(state), b);
        EXPECT_EQ(codec.canEscape(state), b.canEscape());
        StateCodec::Successor next[StateCodec::kMaxSuccessors];
        const int count = codec.successors(state, next);
        std::set<std::vector<int>> packed;
        for (int k = 0; k < count; ++k) {
          const Board nb = codec.decode(next[k].state);
          EXPECT_EQ(next[k].occupancy, codec.occupancy(next[k].state));
          packed.insert(rush_test::positionsOf(nb));
        }
        EXPECT_EQ(static_cast<size_t>(count), packed.size()) << "a move listed twice";
        ASSERT_EQ(packed, movesByBoard(b));
        if (!m.escape) {
          ASSERT_TRUE(b.slide(m.piece, m.cells));
        }
      }
    }
  }
}

TEST(RushSolver, PathReplaysToTheEscape) {
  Board b = firstLevel();
  Solver solver;
  const auto solution = solver.solve(b);
  ASSERT_TRUE(solution.has_value());
  EXPECT_EQ(solution->moves, 5);
  ASSERT_EQ(solution->path.size(), 5u);
  EXPECT_EQ(solver.leastMoves(b), 5);
  for (size_t i = 0; i + 1 < solution->path.size(); ++i) {
    const SolverMove& m = solution->path[i];
    EXPECT_FALSE(m.escape);
    EXPECT_FALSE(b.canEscape()) << "a shorter way out was missed at move " << i + 1;
    ASSERT_TRUE(b.slide(m.piece, m.cells)) << "move " << i + 1 << " is not legal";
  }
  const SolverMove& last = solution->path.back();
  EXPECT_TRUE(last.escape);
  EXPECT_EQ(last.piece, kCaterpillar);
  EXPECT_TRUE(b.canEscape());
  EXPECT_EQ(b.piece(kCaterpillar).col + last.cells, kGridSize);
}

TEST(RushSolver, MatchesThePlainSearchOnOddBoards) {
  Board clear;
  ASSERT_TRUE(clear.place(1, {.vertical = false, .col = 0, .row = 2}));
  Board walled = clear;  // column 5 filled by two long pieces: never solvable
  ASSERT_TRUE(walled.place(13, {.vertical = true, .col = 5, .row = 0}));
  ASSERT_TRUE(walled.place(14, {.vertical = true, .col = 5, .row = 3}));
  Board one = clear;  // one short piece to lift out of the way, then out
  ASSERT_TRUE(one.place(2, {.vertical = true, .col = 3, .row = 1}));
  ASSERT_TRUE(one.place(3, {.vertical = false, .col = 2, .row = 0}));
  Board empty;
  const struct {
    const char* what;
    Board board;
    std::optional<int> moves;
  } cases[] = {{"way already clear", clear, 1},
               {"column 5 walled off", walled, std::nullopt},
               {"one piece to move down", one, 2},
               {"no caterpillar", empty, std::nullopt}};
  Solver solver;
  for (const auto& c : cases) {
    EXPECT_EQ(solver.leastMoves(c.board), c.moves) << c.what;
    EXPECT_EQ(solver.solve(c.board).has_value(), c.moves.has_value()) << c.what;
    if (c.board.piece(kCaterpillar).used) {
      EXPECT_EQ(rush_test::referenceLeastMoves(c.board), c.moves) << c.what;
    }
  }
}

TEST(RushExplorer, EveryStateKnowsItsLeastMoves) {
  const Board b = firstLevel();
  const StateCodec codec(b);
  Explorer explorer;
  Component component;
  ASSERT_TRUE(explorer.explore(codec, codec.encode(b), component));
  ASSERT_EQ(component.states.size(), component.moves.size());
  EXPECT_EQ(component.moves.front(), 5);
  std::set<uint64_t> unique(component.states.begin(), component.states.end());
  EXPECT_EQ(unique.size(), component.states.size());
  Solver solver;
  int checked = 0;
  for (size_t i = 0; i < component.states.size(); i += 97, ++checked) {
    const Board at = codec.decode(component.states[i]);
    EXPECT_EQ(solver.leastMoves(at), component.moves[i]) << "state " << i;
  }
  EXPECT_GT(checked, 100);
  EXPECT_EQ(component.maxMoves, *std::max_element(component.moves.begin(), component.moves.end()));
  EXPECT_FALSE(explorer.explore(codec, codec.encode(b), component, 100));  // over the limit
}

TEST(RushExplorer, KeyIgnoresNumberingButNotLayout) {
  const Board b = firstLevel();
  auto keyOf = [](const Board& board) {
    const StateCodec codec(board);
    Explorer explorer;
    Component component;
    EXPECT_TRUE(explorer.explore(codec, codec.encode(board), component));
    return componentKey(codec, component);
  };
  const std::string key = keyOf(b);
  Board moved = b;  // reachable from the start: the same set
  ASSERT_TRUE(moved.slide(2, -1));
  ASSERT_TRUE(moved.slide(11, 2));
  EXPECT_EQ(keyOf(moved), key);
  Board renumbered = b;  // piece 4 carried as piece 7 instead
  const Placement four = b.piece(4);
  renumbered.remove(4);
  ASSERT_TRUE(renumbered.place(7, four));
  EXPECT_EQ(keyOf(renumbered), key);
  Board changed = b;  // piece 10 taken away: another puzzle
  changed.remove(10);
  EXPECT_NE(keyOf(changed), key);
}

TEST(RushStateTable, KeepsEntriesAcrossGrowthAndClear) {
  StateTable table;
  StateSet set;
  for (uint64_t s = 0; s < 20000; ++s) {
    const uint64_t state = s * 0x10001ull;
    ASSERT_TRUE(table.insert(state, static_cast<uint32_t>(s)));
    ASSERT_TRUE(set.insert(state));
  }
  EXPECT_FALSE(table.insert(0x10001ull * 77, 5));
  EXPECT_FALSE(set.insert(0x10001ull * 77));
  EXPECT_EQ(table.findOrInsert(0x10001ull * 77, 9), 77u);
  ASSERT_NE(table.find(0x10001ull * 19999), nullptr);
  EXPECT_EQ(*table.find(0x10001ull * 19999), 19999u);
  EXPECT_EQ(table.find(3), nullptr);
  EXPECT_EQ(table.size(), 20000u);
  EXPECT_EQ(set.size(), 20000u);
  table.clear();
  set.clear();
  EXPECT_EQ(table.size(), 0u);
  EXPECT_EQ(table.find(0x10001ull * 77), nullptr);
  EXPECT_TRUE(set.insert(0x10001ull * 77));
  EXPECT_EQ(table.findOrInsert(42, 9), 9u);
}

}  // namespace
