// The slide puzzle's rules in board units (the picture is 640 x 480 with its
// top-left corner at (248, 80)): the grid of cells, snapping a released tile,
// the mix of the tiles, the board of who lies where, and the star rating.
// Cells and tiles are numbered from 1, row by row; tile k's home is cell k.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/rng.h"

namespace games::slide {

inline constexpr double kPictureW = 640, kPictureH = 480;
/// Top-left corner of the picture on the board: ((1136 - 640) / 2, (640 - 480) / 2).
inline constexpr double kBoardLeft = 248, kBoardTop = 80;

struct Point {
  double x = 0, y = 0;
  bool operator==(const Point&) const = default;
};

/// R rows by C columns over the picture.
struct Grid {
  int rows = 3, cols = 4;
  int count() const { return rows * cols; }
  double cellW() const { return kPictureW / cols; }
  double cellH() const { return kPictureH / rows; }
  int rowOf(int cell) const { return (cell - 1) / cols + 1; }
  int colOf(int cell) const { return (cell - 1) % cols + 1; }
  /// The cell at (row, col), or 0 outside the grid.
  int cellAt(int row, int col) const;
  /// Centre of a cell in board units.
  Point centre(int cell) const;
  /// Centre of the top-left cell (X0, Y0).
  Point origin() const { return centre(1); }
};

/// Nearest whole number, an exact half going down (1.5 -> 1, -0.5 -> -1).
double snapRound(double v);

/// Where a tile released with its centre at a point goes.
struct Snap {
  Point target;   ///< the lattice point X0 + w ρ((x - X0) / w), Y0 + h ρ((y - Y0) / h)
  int row = 0, col = 0;  ///< its lattice row and column (may lie outside 1..R, 1..C)
  int cell = 0;          ///< the cell there, 0 when outside the grid
};
Snap snap(const Grid& g, Point p);

/// The mix of n tiles: start from 1..n and for each position i from 1 to n
/// swap entries i and j, j drawn uniformly from 1..n. Entry i (from 1, at
/// index i - 1) is the cell tile i moves to. Never the unmixed order: a draw
/// that leaves every tile at home is made again.
std::vector<int> makePermutation(int n, common::Rng& rng);
/// Number of cycles of a permutation of 1..n (fixed points count as cycles).
int cycleCount(const std::vector<int>& p);
/// Fewest swaps that put every tile home: n - cycles.
int minimumSwaps(const std::vector<int>& p);

/// Stars for a solved board of n tiles: 3 up to n - 4 moves, 2 up to n + 4,
/// 1 up to n + 8, else 0.
int starsFor(int moves, int n);

/// Whole seconds from a start to now, both taken in whole seconds of engine time.
int64_t elapsedSeconds(int64_t startMs, int64_t nowMs);

/// What a release did.
struct Release {
  Snap snap;
  bool back = false;  ///< the target lay outside the grid: the tile goes back to its mark
  int from = 0;       ///< the tile's cell when it was picked up (its mark)
  int to = 0;         ///< the cell it ends on (== from when it went back or stayed)
  int partner = 0;    ///< the tile that changes places with it (0: none)
};

/// The tiles of a puzzle in play: which tile lies in which cell, and the moves.
class Board {
public:
  /// Tile i lies in cell cellOfTile[i - 1] (a permutation of 1..N).
  Board(Grid g, std::vector<int> cellOfTile);
  const Grid& grid() const { return m_grid; }
  int tileAt(int cell) const { return m_tileAt[size_t(cell - 1)]; }
  int cellOf(int tile) const { return m_cellOf[size_t(tile - 1)]; }
  /// Tile `tile`, picked up from its cell, released with its centre at p:
  /// counts a move and swaps it with the tile of the target cell.
  Release release(int tile, Point p);
  bool solved() const;
  int moves() const { return m_moves; }
  /// The home of the tile in each cell, cell 1 first.
  std::vector<int> layout() const { return m_tileAt; }

private:
  Grid m_grid;
  std::vector<int> m_cellOf, m_tileAt;
  int m_moves = 0;
};

}  // namespace games::slide
