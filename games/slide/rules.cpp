#include "games/slide/rules.h"

#include <cmath>
#include <utility>

namespace games::slide {

int Grid::cellAt(int row, int col) const {
  if (row < 1 || row > rows || col < 1 || col > cols) return 0;
  return (row - 1) * cols + col;
}

Point Grid::centre(int cell) const {
  return {kBoardLeft + cellW() * (colOf(cell) - 0.5), kBoardTop + cellH() * (rowOf(cell) - 0.5)};
}

double snapRound(double v) { return std::ceil(v - 0.5); }

Snap snap(const Grid& g, Point p) {
  const Point o = g.origin();
  const double i = snapRound((p.x - o.x) / g.cellW());
  const double j = snapRound((p.y - o.y) / g.cellH());
  Snap s;
  s.target = {o.x + g.cellW() * i, o.y + g.cellH() * j};
  s.col = int(i) + 1;
  s.row = int(j) + 1;
  s.cell = g.cellAt(s.row, s.col);
  return s;
}

std::vector<int> makePermutation(int n, common::Rng& rng) {
  std::vector<int> p(size_t(n > 0 ? n : 0));
  for (;;) {
    for (int i = 0; i < n; ++i) p[size_t(i)] = i + 1;
    for (int i = 0; i < n; ++i) std::swap(p[size_t(i)], p[size_t(rng.range(1, n) - 1)]);
    // A mix that changed nothing would be a puzzle solved before it began.
    bool moved = n < 2;
    for (int i = 0; i < n && !moved; ++i) moved = p[size_t(i)] != i + 1;
    if (moved) return p;
  }
}

int cycleCount(const std::vector<int>& p) {
  std::vector<bool> seen(p.size(), false);
  int cycles = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    if (seen[i]) continue;
    ++cycles;
    for (size_t k = i; !seen[k]; k = size_t(p[k] - 1)) seen[k] = true;
  }
  return cycles;
}

int minimumSwaps(const std::vector<int>& p) { return int(p.size()) - cycleCount(p); }

int starsFor(int moves, int n) {
  if (moves <= n - 4) return 3;
  if (moves <= n + 4) return 2;
  if (moves <= n + 8) return 1;
  return 0;
}

int64_t elapsedSeconds(int64_t startMs, int64_t nowMs) { return nowMs / 1000 - startMs / 1000; }

Board::Board(Grid g, std::vector<int> cellOfTile) : m_grid(g), m_cellOf(std::move(cellOfTile)) {
  m_tileAt.assign(m_cellOf.size(), 0);
  for (size_t t = 0; t < m_cellOf.size(); ++t) m_tileAt[size_t(m_cellOf[t] - 1)] = int(t) + 1;
}

Release Board::release(int tile, Point p) {
  ++m_moves;
  Release r;
  r.snap = snap(m_grid, p);
  r.from = cellOf(tile);
  r.to = r.from;
  if (r.snap.cell == 0) {
    r.back = true;
    return r;
  }
  if (r.snap.cell == r.from) return r;
  r.to = r.snap.cell;
  r.partner = tileAt(r.to);
  m_cellOf[size_t(tile - 1)] = r.to;
  m_cellOf[size_t(r.partner - 1)] = r.from;
  m_tileAt[size_t(r.to - 1)] = tile;
  m_tileAt[size_t(r.from - 1)] = r.partner;
  return r;
}

bool Board::solved() const {
  for (size_t t = 0; t < m_cellOf.size(); ++t)
    if (m_cellOf[t] != int(t) + 1) return false;
  return true;
}

}  // namespace games::slide
