// Candy rules: the board as a grid of gem kinds standing on nine column feet,
// the line rule, the swap rule, the collapse and refill plan, the kind draw,
// the chain bonus and the idle limit. Plain model without the engine: the
// scene finds its lines by ray casts through its physics world, and these
// rules give the same answers for gems at rest on their cells.
//
// Cells are (col, row), col 1..9 from the left, row 1..6 from the bottom; row
// 0 is the row of the feet, one invisible gem under each column that is never
// cleared or moved but counts in a column's line like any gem of its kind.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "common/rng.h"

namespace games::candy {

inline constexpr int kCols = 9;
inline constexpr int kRows = 6;
inline constexpr int kStartKinds = 4;
inline constexpr int kMaxKinds = 7;
inline constexpr int kPointsPerGem = 25;
/// A game ends when more than this has passed since the last gem was made.
inline constexpr int64_t kIdleLimitMs = 40 * 1000;
/// Collapse: the m-th gem of a column to move (from 0, bottom up) falls over
/// kFallBaseMs + kFallStepMs x m.
inline constexpr int64_t kFallBaseMs = 100, kFallStepMs = 50;
/// Refill: new gem i of a column (from 1, bottom up) falls over
/// kRefillBaseMs + kRefillStepMs x i.
inline constexpr int64_t kRefillBaseMs = 250, kRefillStepMs = 50;

struct Cell {
  int col = 0, row = 0;
  bool operator==(const Cell&) const = default;
  auto operator<=>(const Cell&) const = default;
};

/// Gem kinds on the board: 0 for an empty cell, 1..7 for a gem.
class Board {
public:
  /// Kind at a cell (row 0: the column's foot); 0 outside the board.
  int kind(Cell c) const;
  int kind(int col, int row) const { return kind(Cell{col, row}); }
  void set(Cell c, int kind);
  void set(int col, int row, int kind) { set(Cell{col, row}, kind); }
  int foot(int col) const { return kind(col, 0); }
  void setFoot(int col, int kind) { set(col, 0, kind); }
  /// True when every cell of rows 1..6 holds a gem.
  bool full() const;
  /// Swaps the kinds of two cells.
  void swap(Cell a, Cell b);
  /// Rows bottom first (rows[0] is row 1), each of 9 kinds; feet of 9 kinds.
  static Board fromRows(const std::vector<std::vector<int>>& rows, const std::vector<int>& feet);
  bool operator==(const Board&) const = default;

private:
  std::array<std::array<int, kRows + 1>, kCols> m_k{};  // [col - 1][row], row 0 the foot
};

/// Same-kind neighbours counted from a gem in each direction, nearest first,
/// up to the first gem of another kind (or an empty cell, or the edge). The
/// downward count goes on into the foot when the run reaches row 1.
struct Runs {
  int left = 0, right = 0, up = 0, down = 0;
  int across() const { return left + right; }
  int upright() const { return up + down; }
  bool matched() const { return across() > 1 || upright() > 1; }
};
Runs runsAt(const Board& b, Cell c);

/// Every gem of rows 1..6 in a line of three or more across or up (feet
/// count in their column's lines but are never in the result); column by
/// column, bottom up.
std::vector<Cell> findLines(const Board& b);

/// The swap rule for a tapped gem and the selected one: the segment between
/// their centres must pass through no other gem (nor foot), where a gem is a
/// circle of a quarter cell, and they must not be diagonal. On a full board
/// this allows exactly the four orthogonal neighbours.
bool canSwap(const Board& b, Cell tapped, Cell selected);
/// Gems and feet other than `from` whose circle of a quarter cell the segment
/// from the centre of `from` to the centre of `to` meets, nearest first.
std::vector<Cell> cellsOnSegment(const Board& b, Cell from, Cell to);

/// One gem's move in a collapse.
struct Fall {
  int col = 0, fromRow = 0, toRow = 0;
  int64_t ms = 0;
  bool operator==(const Fall&) const = default;
};
/// One new gem of a refill: the i-th of its column (from 1), which starts
/// at height -i x c above the board (board units) and falls to `row`.
struct NewGem {
  int col = 0, i = 0, row = 0;
  int64_t ms = 0;
  bool operator==(const NewGem&) const = default;
};
/// The columns closed up onto their feet (falls, bottom up per column), and
/// the new gems that fill each column to six (bottom up per column).
struct RefillPlan {
  std::vector<Fall> falls;
  std::vector<NewGem> fresh;
};
/// Plans the collapse and refill of a board whose cleared cells are empty.
RefillPlan planRefill(const Board& cleared);
/// Applies the falls of a plan (new gems are set by the caller as they are drawn).
void applyFalls(Board& b, const RefillPlan& plan);

/// Draws gem kinds: uniform in 1..kinds, never the kind drawn last. The last
/// kind is kept from one game to the next.
class KindDraw {
public:
  int next(common::Rng& rng, int kinds);
  int last() const { return m_last; }

private:
  int m_last = 0;
};

/// Kinds in play after a chain of `chain` clearing steps: one more from a
/// chain of two, at most kMaxKinds.
int kindsAfterChain(int kinds, int chain);
inline constexpr int kBonusChain = 2;

/// The idle limit: more than kIdleLimitMs since the last gem was made.
bool idleOver(int64_t nowMs, int64_t lastGemMs);

/// One clearing step of a chain.
struct ClearStep {
  std::vector<Cell> cells;
  int points = 0;
};
/// What a swap leads to when played out: the clearing steps, the board after
/// them (with the swap undone when nothing cleared) and the kinds in play.
struct Outcome {
  std::vector<ClearStep> steps;
  Board board;
  int kinds = kStartKinds;
  bool undone = false;
};
/// Plays a swap out as the scene does: clear, collapse, refill with kinds from
/// `draw`, repeat while lines are found; then the chain bonus or the undo.
Outcome playSwap(Board b, Cell a, Cell c, int kinds, KindDraw& draw, common::Rng& rng);

/// The first swap (column by column, then the gem to the right before the
/// one above) that makes a line, if any.
std::optional<std::pair<Cell, Cell>> findLineSwap(const Board& b);
/// The first orthogonal swap that makes no line, if any.
std::optional<std::pair<Cell, Cell>> findDudSwap(const Board& b);

}  // namespace games::candy
