#include "games/memory/rules.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

namespace games::memory {

LevelShape levelShape(int L, GridSize grid) {
  L = std::clamp(L, 1, kLevelCount);
  return {.R = grid.R, .C = grid.C, .K = (L + 3) / 2, .T = 1000 - 20 * L};
}

int ringHoldMs(const LevelShape& s) { return int(std::lround(1.6 * s.T * s.K)); }

double figureScale(int R, int C, double LEFT) {
  return 1.96 * (1 - R / 20.0) * (1 - C / 22.0) * (1136 - LEFT / 2) / 1136;
}

Point cellCentre(int i, int R, int C, double ANCHOt, double ALTO, double LEFT) {
  const int r = (i - 1) / C + 1;
  const int c = (i - 1) % C + 1;
  return {(c - 0.5) * ANCHOt / C + LEFT, (r - 0.5) * ALTO / R};
}

Point ringPosition(int i, int K, double ANCHO, double ALTO) {
  // The angles use 3.14 and 1.57 as the ring was laid out with them.
  const double theta = (i - 1) * 2 * 3.14 / K - 1.57;
  return {ANCHO / 2 + (200 + 12 * K) * std::sin(theta), ALTO / 2 + (120 + 10 * K) * std::cos(theta)};
}

int starsFor(int taps, int K) {
  if (taps <= K) return 3;
  if (taps <= K + 1) return 2;
  if (taps <= K + 2) return 1;
  return 0;
}

void mixPrefix(std::vector<int>& v, int n, common::Rng& rng) {
  n = std::clamp(n, 0, int(v.size()));
  for (int i = 0; i < n; ++i) {
    const auto j = size_t(rng.range(1, n) - 1);
    std::swap(v[size_t(i)], v[j]);
  }
}

Round::Round(int level, GridSize grid, common::Rng& rng)
    : m_level(level), m_shape(levelShape(level, grid)), m_deck(kFigureCount) {
  std::iota(m_deck.begin(), m_deck.end(), 1);
  mixPrefix(m_deck, kFigureCount, rng);
  m_targets.assign(m_deck.begin(), m_deck.begin() + m_shape.K);
}

void Round::deal(common::Rng& rng) {
  const int n = m_shape.N();
  mixPrefix(m_deck, n, rng);
  m_cells.clear();
  m_cells.reserve(size_t(n));
  for (int i = 0; i < n; ++i) {
    const int f = m_deck[size_t(i)];
    const bool target = std::find(m_targets.begin(), m_targets.end(), f) != m_targets.end();
    m_cells.push_back({.figure = f, .target = target, .found = false});
  }
  m_found = 0;
  m_input = true;
}

TapOutcome Round::tap(int i) {
  if (i < 1 || i > int(m_cells.size())) return {};
  Cell& c = m_cells[size_t(i - 1)];
  if (c.found || !m_input) return {};
  ++m_taps;
  if (!c.target) {
    m_input = false;
    return {.kind = TapKind::Wrong};
  }
  c.found = true;
  ++m_found;
  if (complete()) m_input = false;
  return {.kind = TapKind::Right, .complete = complete()};
}

}  // namespace games::memory
