/*
 * Works out the game's rules on plain grid values; the only thing remembered between calls is the
 * last kind, held in the draw object. Runs counted from each gem give the lines, and cleared cells
 * become zeros. A plan then says which gems fall and which new ones enter, and the falls must be
 * applied before the new kinds are set. playSwap repeats these steps until no line remains, while
 * the swap finders try neighbours on copies.
 */
#include "games/candy/rules.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace games::candy {

namespace {

// Row 0 is accepted along with rows 1 to 6, so a downward run can count the foot.
bool onBoard(Cell c) { return c.col >= 1 && c.col <= kCols && c.row >= 0 && c.row <= kRows; }

// Same-kind hits from a gem stepping (dc, dr), nearest first. Like a ray, it
// passes over empty cells and stops at the first gem of another kind.
int runFrom(const Board& b, Cell c, int dc, int dr) {
  const int k = b.kind(c);
  int n = 0;
  for (Cell p{c.col + dc, c.row + dr}; onBoard(p); p = Cell{p.col + dc, p.row + dr}) {
    const int pk = b.kind(p);
    if (pk == 0) continue;
    if (pk != k) break;
    ++n;
  }
  return n;
}

}  // namespace

int Board::kind(Cell c) const {
  if (!onBoard(c)) return 0;
  return m_k[size_t(c.col - 1)][size_t(c.row)];
}

void Board::set(Cell c, int kind) {
  if (!onBoard(c)) return;
  m_k[size_t(c.col - 1)][size_t(c.row)] = kind;
}

bool Board::full() const {
  for (int col = 1; col <= kCols; ++col)
    for (int row = 1; row <= kRows; ++row)
      if (kind(col, row) == 0) return false;
  return true;
}

// An off-board cell reads as 0 and ignores writes, so swapping with one empties the other cell.
void Board::swap(Cell a, Cell b) {
  const int ka = kind(a);
  set(a, kind(b));
  set(b, ka);
}

Board Board::fromRows(const std::vector<std::vector<int>>& rows, const std::vector<int>& feet) {
  Board b;
  for (size_t r = 0; r < rows.size() && r < size_t(kRows); ++r)
    for (size_t c = 0; c < rows[r].size() && c < size_t(kCols); ++c) b.set(int(c) + 1, int(r) + 1, rows[r][c]);
  for (size_t c = 0; c < feet.size() && c < size_t(kCols); ++c) b.setFoot(int(c) + 1, feet[c]);
  return b;
}

Runs runsAt(const Board& b, Cell c) {
  // Feet start no run of their own, so they lengthen a column's line but never form one sideways.
  if (b.kind(c) == 0 || c.row < 1) return {};
  return Runs{.left = runFrom(b, c, -1, 0),
              .right = runFrom(b, c, 1, 0),
              .up = runFrom(b, c, 0, 1),
              .down = runFrom(b, c, 0, -1)};
}

std::vector<Cell> findLines(const Board& b) {
  std::vector<Cell> out;
  for (int col = 1; col <= kCols; ++col)
    for (int row = 1; row <= kRows; ++row)
      if (runsAt(b, {col, row}).matched()) out.push_back({col, row});
  return out;
}

std::vector<Cell> cellsOnSegment(const Board& b, Cell from, Cell to) {
  // In cell units a gem is a circle of radius 1/4 around (col, row).
  constexpr double kRadius = 0.25;
  const double ax = from.col, ay = from.row;
  const double dx = to.col - ax, dy = to.row - ay;
  const double len2 = dx * dx + dy * dy;
  std::vector<std::pair<double, Cell>> hits;
  // A gem paired with itself has zero length, which would divide by zero below; the empty result
  // makes canSwap refuse it.
  if (len2 == 0) return {};
  for (int col = 1; col <= kCols; ++col)
    for (int row = 0; row <= kRows; ++row) {
      const Cell c{col, row};
      if (c == from || b.kind(c) == 0) continue;
      // Where the segment enters the circle, as a fraction of its length.
      const double sx = ax - col, sy = ay - row;
      // The circle is met where len2 t² + 2 bq t + cq = 0, and the smaller root is the entry. From
      // (1,1) to (3,1), the gem at (2,1) gives bq = -2, cq = 0.9375, disc = 0.25 and t = 0.375,
      // which is x = 1.75.
      const double bq = sx * dx + sy * dy;
      const double cq = sx * sx + sy * sy - kRadius * kRadius;
      const double disc = bq * bq - len2 * cq;
      if (disc < 0) continue;
      const double t = (-bq - std::sqrt(disc)) / len2;
      if (t >= 0 && t <= 1) hits.push_back({t, c});
    }
  std::stable_sort(hits.begin(), hits.end(), [](const auto& p, const auto& q) { return p.first < q.first; });
  std::vector<Cell> out;
  for (const auto& h : hits) out.push_back(h.second);
  return out;
}

bool canSwap(const Board& b, Cell tapped, Cell selected) {
  const auto hits = cellsOnSegment(b, tapped, selected);
  // The segment from (1,1) to (2,2) passes about 0.71 from the gems beside it, so the hit count
  // alone would allow a diagonal swap.
  const bool diagonal = tapped.col != selected.col && tapped.row != selected.row;
  return hits.size() == 1 && hits[0] == selected && !diagonal;
}

RefillPlan planRefill(const Board& cleared) {
  RefillPlan plan;
  for (int col = 1; col <= kCols; ++col) {
    // With gems left in rows 1, 4 and 6, row 1 stays, 4 falls to 2 in 100 ms and 6 to 3 in 150 ms;
    // new gems then take rows 4, 5 and 6 in 300, 350 and 400 ms.
    int target = 1, moved = 0, count = 0;
    for (int row = 1; row <= kRows; ++row) {
      if (cleared.kind(col, row) == 0) continue;
      ++count;
      if (row > target) {
        plan.falls.push_back({col, row, target, kFallBaseMs + kFallStepMs * moved});
        ++moved;
      }
      ++target;
    }
    for (int i = 1; i <= kRows - count; ++i)
      plan.fresh.push_back({col, i, count + i, kRefillBaseMs + kRefillStepMs * i});
  }
  return plan;
}

void applyFalls(Board& b, const RefillPlan& plan) {
  // Falls go bottom up in each column, so a gem's target is already empty.
  for (const Fall& f : plan.falls) {
    b.set(f.col, f.toRow, b.kind(f.col, f.fromRow));
    b.set(f.col, f.fromRow, 0);
  }
}

int KindDraw::next(common::Rng& rng, int kinds) {
  // With a single kind the loop below could never find one that differs from the last.
  if (kinds < 2) return m_last = 1;
  int k;
  do {
    k = int(rng.range(1, kinds));
  } while (k == m_last);
  return m_last = k;
}

int kindsAfterChain(int kinds, int chain) { return chain >= kBonusChain ? std::min(kinds + 1, kMaxKinds) : kinds; }

// Exactly 40000 ms is still within the limit.
bool idleOver(int64_t nowMs, int64_t lastGemMs) { return nowMs - lastGemMs > kIdleLimitMs; }

Outcome playSwap(Board b, Cell a, Cell c, int kinds, KindDraw& draw, common::Rng& rng) {
  Outcome out;
  b.swap(a, c);
  // The two swapped gems, followed through the chain.
  std::array<Cell, 2> swapped{c, a};
  std::array<bool, 2> present{true, true};
  for (;;) {
    const auto lines = findLines(b);
    if (lines.empty()) break;
    // findLines lists a cell once even where two lines cross, so five gems in an L score 125, not
    // 150.
    out.steps.push_back({lines, kPointsPerGem * int(lines.size())});
    for (const Cell& l : lines) {
      b.set(l, 0);
      for (int g = 0; g < 2; ++g)
        if (present[g] && swapped[g] == l) present[g] = false;
    }
    const RefillPlan plan = planRefill(b);
    // Follow the swapped gems before the falls are applied. Sources rise within a column, so a gem
    // already moved down cannot match a later fall.
    for (const Fall& f : plan.falls)
      for (int g = 0; g < 2; ++g)
        if (present[g] && swapped[g] == Cell{f.col, f.fromRow}) swapped[g].row = f.toRow;
    applyFalls(b, plan);
    for (const NewGem& n : plan.fresh) b.set(n.col, n.row, draw.next(rng, kinds));
  }
  // The extra kind is only reported here; every refill of this chain drew from the old count.
  out.kinds = kindsAfterChain(kinds, int(out.steps.size()));
  // The undo depends on both gems surviving, and uses the cells they have fallen to rather than a
  // and c.
  if (present[0] && present[1]) {
    b.swap(swapped[0], swapped[1]);
    out.undone = true;
  }
  out.board = b;
  return out;
}

// Looking only right and up tries each pair once. The whole board is searched after each trial, so
// a line already present elsewhere also counts.
std::optional<std::pair<Cell, Cell>> findLineSwap(const Board& b) {
  for (int col = 1; col <= kCols; ++col)
    for (int row = 1; row <= kRows; ++row)
      for (const Cell n : {Cell{col + 1, row}, Cell{col, row + 1}}) {
        if (n.col > kCols || n.row > kRows) continue;
        Board t = b;
        t.swap({col, row}, n);
        if (!findLines(t).empty()) return std::pair{Cell{col, row}, n};
      }
  return std::nullopt;
}

std::optional<std::pair<Cell, Cell>> findDudSwap(const Board& b) {
  for (int col = 1; col <= kCols; ++col)
    for (int row = 1; row <= kRows; ++row)
      for (const Cell n : {Cell{col + 1, row}, Cell{col, row + 1}}) {
        if (n.col > kCols || n.row > kRows) continue;
        Board t = b;
        t.swap({col, row}, n);
        if (findLines(t).empty()) return std::pair{Cell{col, row}, n};
      }
  return std::nullopt;
}

}  // namespace games::candy
