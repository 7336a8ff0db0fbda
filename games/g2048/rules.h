// 2048: the 4 x 4 board, its tiles, the move and merge rule, doublings that
// wait for a slide to end, the score, the won flag and where a new tile comes up.
// Plain model without the engine: the scene passes swipes and the ends of
// slides in and animates what comes back.
//
// Rows 1..4 run from top to bottom, columns 1..4 from left to right. A tile
// keeps its id for its whole life; the scene keys its pictures by it.
#pragma once
#include <array>
#include <optional>
#include <vector>

#include "common/rng.h"

namespace games::g2048 {

inline constexpr int kSize = 4;         ///< rows, and columns
inline constexpr int kWinValue = 2048;  ///< a doubling to this value sets the won flag

enum class Dir { Left, Right, Up, Down };

/// "left", "right", "up", "down".
const char* dirName(Dir d);

/// One tile on the board.
struct Tile {
  int id = 0;
  int value = 2;        ///< 2 to the power of level; the old value while a doubling waits
  int level = 1;
  int row = 1, col = 1;  ///< its cell, given at once when it moves
  bool sliding = false;        ///< its slide is still being drawn
  bool merged = false;         ///< took part in a merge during the present move
  bool doublingWaits = false;  ///< doubles when its slide ends
};

/// A tile given a new cell: the scene slides it there.
struct Slide {
  int tileId = 0;
  int row = 1, col = 1;
};

/// A merge: `goneId` left the board at once; `intoId` doubled now or waits for its slide.
struct Merge {
  int goneId = 0;
  int intoId = 0;
  bool waits = false;  ///< the receiver was sliding: its doubling comes with slideEnded()
};

/// A tile that doubled: its new value and level, and the score after it.
struct Doubling {
  int tileId = 0;
  int value = 0;
  int level = 0;
  int score = 0;
  bool reachedWin = false;  ///< the new value is kWinValue (the won flag was set)
};

/// What one move did, in the order it happened.
struct MoveResult {
  bool moved = false;
  std::vector<Slide> slides;
  std::vector<Merge> merges;
  std::vector<Doubling> doublings;  ///< the doublings done at once, in order
  std::optional<Tile> spawned;      ///< swipe() only: the new tile
};

/// The value of a new tile from a draw of 1..10: 1 to 8 give 2, 9 and 10 give 4.
int spawnValue(int draw);

/// The board with its tiles, the score and the won flag.
class Board {
public:
  /// An empty board, score 0, won flag clear.
  Board() = default;

  /// Puts a tile of a value (a power of two, at least 2) on an empty cell; its id.
  /// For setting up boards; play uses spawn().
  int place(int row, int col, int value);
  /// A new tile (2 at 8/10, 4 at 2/10) on an empty cell picked uniformly in
  /// reading order: first the cell, then the value, from `rng`. Nothing if full.
  std::optional<Tile> spawn(common::Rng& rng);

  /// Slides every tile toward a wall and merges equal ones (wall side first,
  /// one merge per tile per move). Changes the board at once.
  MoveResult move(Dir d);
  /// move(), then one spawn() if anything moved.
  MoveResult swipe(Dir d, common::Rng& rng);
  /// The slide of a tile has been drawn: it stops sliding and, if a doubling
  /// waits, doubles now. A tile that merged away while its own doubling still
  /// waited is off the board, but that doubling still counts (score, won flag)
  /// when its slide ends. Nothing for any other gone tile or one not sliding.
  std::optional<Doubling> slideEnded(int tileId);

  /// The tile on a cell, or null.
  const Tile* at(int row, int col) const;
  /// A tile by id, or null once it has left the board.
  const Tile* tile(int id) const;
  /// Every tile, in reading order.
  std::vector<Tile> tiles() const;
  /// The 16 values in reading order, 0 for an empty cell.
  std::array<int, kSize * kSize> values() const;
  int emptyCount() const;

  int score() const { return m_score; }
  bool won() const { return m_won; }
  /// The touch that dismisses the win overlay clears the flag.
  void clearWon() { m_won = false; }

private:
  Tile* find(int id);
  Doubling doubleNow(Tile& t);

  std::array<std::array<int, kSize>, kSize> m_cells{};  ///< [row-1][col-1]: tile id, 0 empty
  std::vector<Tile> m_tiles;
  std::vector<Tile> m_goneWaiting;  ///< merged away with a doubling still waiting for its slide
  int m_nextId = 1;
  int m_score = 0;
  bool m_won = false;
};

}  // namespace games::g2048
