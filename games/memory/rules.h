// Memory game rules: the 24 levels (grid size, how many figures to remember,
// how fast they come), where things stand (figure scale, grid cells, the
// ring), the deck of 68 figures and its two mixes, the judgement of a tap and
// the stars a level earns. The grid of each level comes from the level file
// (round_data.h); everything else follows from the level's number. Plain model without the engine: the scene passes
// taps in and animates what comes back.
//
// Lists are counted from 1 where the game counts from 1: figures 1..68,
// cells 1..N (row by row, top left first), targets 1..K, levels 1..24.
#pragma once
#include <cstddef>
#include <vector>

#include "common/rng.h"

namespace games::memory {

inline constexpr int kLevelCount = 24;
inline constexpr int kFigureCount = 68;
inline constexpr int kMaxRows = 6, kMaxColumns = 8;

/// A level's grid: R rows of C columns (from the level file, round_data.h).
struct GridSize {
  int R = 3, C = 3;
  bool operator==(const GridSize&) const = default;
};

/// One level's shape: R rows, C columns, K figures to remember, T ms apart.
struct LevelShape {
  int R = 3, C = 3, K = 2, T = 980;
  int N() const { return R * C; }
  bool operator==(const LevelShape&) const = default;
};

/// Level L (1..24; outside that range the nearest level) on its grid:
/// K = (L + 3) / 2 with the half dropped, T = 1000 - 20 L.
LevelShape levelShape(int L, GridSize grid);

/// How long the ring stays after its first figure starts: 1.6 x T x K ms.
int ringHoldMs(const LevelShape& s);

/// Figure scale: 1.96 (1 - R/20) (1 - C/22) (1136 - LEFT/2) / 1136.
double figureScale(int R, int C, double LEFT);

struct Point {
  double x = 0, y = 0;
};

/// Centre of cell i (1..R*C, row by row): x = (c - 0.5) ANCHOt / C + LEFT,
/// y = (r - 0.5) ALTO / R. The grid spans the visible width and full height.
Point cellCentre(int i, int R, int C, double ANCHOt, double ALTO, double LEFT);

/// Centre of ring figure i (1..K) on an ellipse about the content centre,
/// the first at the left, the others through the bottom, right and top.
Point ringPosition(int i, int K, double ANCHO, double ALTO);

/// Stars for a completed level: 3 with no wrong tap (taps <= K), 2 with one,
/// 1 with two, else 0.
int starsFor(int taps, int K);

/// Mixes entries 1..n of `v` (n <= size): for each i from 1 to n, swaps entry
/// i with entry j drawn uniformly from 1..n.
void mixPrefix(std::vector<int>& v, int n, common::Rng& rng);

/// What a tap on a grid figure did.
enum class TapKind {
  Ignored,  ///< input off, or the figure was found already: only the spring
  Right,    ///< a target found
  Wrong,    ///< not a target: input goes off until the scene turns it on
};

struct TapOutcome {
  TapKind kind = TapKind::Ignored;
  bool complete = false;  ///< this tap found the last target
};

/// One dealt figure.
struct Cell {
  int figure = 0;
  bool target = false;
  bool found = false;
};

/// The level in play: the deck, its targets, the dealt grid, the tap and
/// found counts and the input flag (off until the deal).
class Round {
public:
  /// Level start: the deck 1..68 mixed over all 68 places; the targets are
  /// its first K entries.
  Round(int level, GridSize grid, common::Rng& rng);

  int level() const { return m_level; }
  const LevelShape& shape() const { return m_shape; }
  const std::vector<int>& deck() const { return m_deck; }
  /// Deck entries 1..K, as chosen at the level start.
  const std::vector<int>& targets() const { return m_targets; }

  /// The deal: mixes deck entries 1..N among themselves, lays figure deck[i]
  /// into cell i, zeroes the found count and turns input on.
  void deal(common::Rng& rng);
  bool dealt() const { return !m_cells.empty(); }
  const std::vector<Cell>& cells() const { return m_cells; }
  /// Cell i (1..N).
  const Cell& cell(int i) const { return m_cells[std::size_t(i - 1)]; }

  bool input() const { return m_input; }
  void setInput(bool on) { m_input = on; }

  /// Judges a tap on cell i (1..N). Counts only with input on and the figure
  /// not found yet. A wrong tap turns input off; the last target turns it
  /// off for good (complete() from then on).
  TapOutcome tap(int i);

  int taps() const { return m_taps; }
  int found() const { return m_found; }
  bool complete() const { return m_found == m_shape.K; }
  /// Stars earned so far by the tap count (final once complete()).
  int stars() const { return starsFor(m_taps, m_shape.K); }

private:
  int m_level;
  LevelShape m_shape;
  std::vector<int> m_deck;
  std::vector<int> m_targets;
  std::vector<Cell> m_cells;
  int m_taps = 0;
  int m_found = 0;
  bool m_input = false;
};

}  // namespace games::memory
